// JPEG decoding through libjpeg-turbo, refusing pictures over 8192 pixels a side; data that cannot be
// decoded raises EAppError.
#pragma once

#include <QImage>
#include <string>

// Skin pictures are small; a picture claiming more pixels a side than this is treated as damage, not
// allocated.
constexpr int kMaxPictureSide = 8192;

QImage DecodeJpeg(const unsigned char* data, size_t size, const std::string& nameForErrors);

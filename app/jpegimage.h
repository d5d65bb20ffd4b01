// JPEG decoding through libjpeg-turbo, refusing pictures over 8192 pixels a side; data that cannot be
// decoded raises EAppError.
#pragma once

#include <QImage>
#include <string>

QImage DecodeJpeg(const unsigned char* data, size_t size, const std::string& nameForErrors);

// Skin picture files named in the ini file: read with a size bound and decoded by their extension through
// the program's own decoders (JPEG by libjpeg-turbo, BMP, ICO, PNG and GIF by the toolkit's readers), each
// with a bound on the picture's size. Every failure raises EAppError naming the file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

// Files beyond this are refused unread; skin pictures are a few hundred kilobytes.
constexpr qint64 kMaxPictureFileBytes = 64 << 20;

QImage ReadPictureFile(const std::string& path);
// The picture in `bytes` by its file extension (lower case, no dot); `nameForErrors` names it in messages.
QImage DecodePicture(const QByteArray& bytes, const QString& extension, const std::string& nameForErrors);

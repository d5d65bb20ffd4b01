#include "app/picturefile.h"

#include "app/jpegimage.h"
#include "platform/application.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
// The toolkit's readers refuse a picture that would need more memory than this (megabytes): the same 8192 by
// 8192 pixels at four bytes that the JPEG decoder allows.
constexpr int kAllocationLimitMb = 256;

bool SideOutOfRange(const QSize& size) {
    return size.width() > kMaxPictureSide || size.height() > kMaxPictureSide;
}
} // namespace

QImage DecodePicture(const QByteArray& bytes, const QString& extension, const std::string& nameForErrors) {
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<size_t>(bytes.size()), nameForErrors);
    if (extension == QLatin1String("bmp") || extension == QLatin1String("ico") ||
        extension == QLatin1String("png") || extension == QLatin1String("gif")) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, extension.toLatin1());
        reader.setAllocationLimit(kAllocationLimitMb);
        // The memory bound alone lets a damaged header through as a picture millions of pixels wide and a few
        // high; the side bound refuses it before decoding where the header tells the size, and after.
        if (SideOutOfRange(reader.size())) throw EAppError("Picture size out of range: " + nameForErrors);
        QImage img = reader.read();
        if (img.isNull())
            throw EAppError("Cannot read picture " + nameForErrors + ": " +
                            reader.errorString().toStdString());
        if (SideOutOfRange(img.size())) throw EAppError("Picture size out of range: " + nameForErrors);
        return img;
    }
    throw EAppError("Unsupported picture file type: " + nameForErrors);
}

QImage ReadPictureFile(const std::string& path) {
    const QString name = QString::fromUtf8(path);
    const QString extension = QFileInfo(name).suffix().toLower();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) throw EAppError("Cannot open picture file " + path);
    if (file.size() > kMaxPictureFileBytes) throw EAppError("Picture file too large: " + path);
    return DecodePicture(file.read(kMaxPictureFileBytes), extension, path);
}

/*
 * Checks that DecodePicture turns small JPEG, BMP and PNG pictures into images of the original
 * size. It also checks that DecodePicture throws EAppError for a damaged header, a side one pixel
 * over kMaxPictureSide, bytes that are no picture and an unknown extension. Encoded builds every
 * test picture in memory.
 */
#include "app/jpegimage.h"
#include "app/picturefile.h"
#include "platform/application.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Saves through a QBuffer so no file is needed; a failed save counts as a test failure here.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A damaged BMP header the toolkit's reader decodes as 2490378 by 10 pixels (within its memory bound).
const char kWideBmp[] =
    "Qk12AQAAAAAAAAAANgAoAAAACgAmAAoAAAABABgAAAAAAEABAADEDgAAxA4AAAAAAAAAAAAA8PDw8PDw8PDw8FhEM1hE8PDw8PDw"
    "8PDw8PDw8PDwAADw8PDw8PDw8PDw8PDw8PDw8PDw8AQECAYGBQYJCAoKCQgJCQoMDwwKCw4LCQkNEQ0ODxAQERAKDBITEhATDxAQ"
    "EP/bAEMBAwMDBAMECAQE";
} // namespace

TEST(DecodePicture, SmallPicturesOfEachKindDecode) {
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 200));
    for (const char* format : {"jpg", "bmp", "png"}) {
        const QImage decoded = DecodePicture(Encoded(image, format), QString::fromLatin1(format), "face");
        EXPECT_EQ(decoded.size(), image.size()) << format;
    }
}

TEST(DecodePicture, RefusesDamageAndPicturesBeyondTheSideBound) {
    // One pixel over the bound in width and a single pixel high, so only the side check can reject
    // it; the same image is encoded as both PNG and JPEG.
    const QImage tooWide(kMaxPictureSide + 1, 1, QImage::Format_RGB32);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* extension;
    } cases[] = {
        {"a header millions of pixels wide", QByteArray::fromBase64(kWideBmp), "bmp"},
        {"a PNG one pixel over the side bound", Encoded(tooWide, "png"), "png"},
        {"a JPEG one pixel over the side bound", Encoded(tooWide, "jpg"), "jpg"},
        {"no picture at all", QByteArray("not a picture"), "png"},
        {"an unknown kind", QByteArray("GIF89a"), "tif"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(DecodePicture(c.bytes, QString::fromLatin1(c.extension), "face"), EAppError) << c.what;
}

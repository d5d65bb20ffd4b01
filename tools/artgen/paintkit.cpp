/*
 * Shared helpers for every picture: font setup and text drawing, canvases and painters with
 * antialiasing, keying of shaped faces, wireless arcs, step badges, and file output. initFonts
 * must run before drawing, because uiFont asks for the family that registration provides.
 * drawLabel and labelWidth both build their font through uiFont, so a measured width matches the
 * drawn text. The three savers each convert the image to the pixel format its file type stores,
 * then write through QImageWriter, returning false on failure so the caller can count it.
 */
#include "tools/artgen/paintkit.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>

namespace art {

void initFonts() {
    RegisterAppFont();
}

QFont uiFont(int pixelSize, bool bold) {
    QFont f(AppFontFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // Full hinting snaps glyphs to the pixel grid, keeping small labels sharp in the saved
    // bitmaps.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

qreal labelWidth(const QString& text, int pixelSize, bool bold) {
    return QFontMetricsF(uiFont(pixelSize, bold)).horizontalAdvance(text);
}

void drawLabel(QPainter& p, const QRectF& box, int align, const QString& text, int pixelSize, bool bold,
               const QColor& colour) {
    // save()/restore() keep the label's font and pen from leaking into whatever the caller draws
    // next.
    p.save();
    p.setFont(uiFont(pixelSize, bold));
    p.setPen(colour);
    p.drawText(box, align, text);
    p.restore();
}

QImage canvas(int width, int height, const QColor& fill) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void beginPainter(QPainter& p, QImage& img) {
    // The hints are set after begin() because begin() resets the painter's settings.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage keyOutside(const QImage& painted, const QPainterPath& shape) {
    // RGB32 drops any alpha, so keyed pixels and painted pixels are all opaque.
    QImage out = painted.convertToFormat(QImage::Format_RGB32);
    const QRgb key = pal::Key.rgb();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Each pixel is tested at its centre: pixel (0, 0) is tested at (0.5, 0.5), so a pixel
            // half covered by the rounded corner is keyed only if its centre falls outside.
            if (!shape.contains(QPointF(x + 0.5, y + 0.5))) row[x] = key;
        }
    }
    return out;
}

QPainterPath faceShape(int width, int height, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), radius, radius);
    return path;
}

void drawWaves(QPainter& p, QPointF centre, qreal firstRadius, qreal step, int count, const QColor& colour,
               qreal penWidth, qreal spanDegrees) {
    p.save();
    QPen pen(colour, penWidth, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const qreal r = firstRadius + i * step;
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        // Qt angles are sixteenths of a degree from three o'clock; starting at 90 - span / 2
        // centres the arc on straight up, so a span of 90 covers 45 to 135 degrees.
        const int start = static_cast<int>((90 - spanDegrees / 2) * 16);
        p.drawArc(box, start, static_cast<int>(spanDegrees * 16));
    }
    p.restore();
}

void drawStepBadge(QPainter& p, QPointF centre, int number) {
    p.save();
    // The gradient's centre sits 3 left and 4 above the badge's centre, giving a highlight toward
    // the top left.
    QRadialGradient g(centre - QPointF(3, 4), 14);
    g.setColorAt(0, pal::BlueLight);
    g.setColorAt(1, pal::Blue);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, 11, 11);
    drawLabel(p, QRectF(centre.x() - 11, centre.y() - 11, 22, 22), Qt::AlignCenter, QString::number(number),
              13, true, Qt::white);
    p.restore();
}

namespace {
bool write(const QImage& img, const QString& path, const char* format, int quality) {
    QImageWriter w(path, format);
    // A negative quality leaves the writer's own default; only the JPEG saver passes a value.
    if (quality >= 0) w.setQuality(quality);
    return w.write(img);
}
} // namespace

bool saveJpeg(const QImage& img, const QString& path) {
    // RGB32 drops alpha before encoding, since JPEG stores none.
    return write(img.convertToFormat(QImage::Format_RGB32), path, "jpg", 92);
}

bool saveBmp24(const QImage& img, const QString& path) {
    // RGB888 holds three bytes per pixel, which gives a 24-bit BMP.
    return write(img.convertToFormat(QImage::Format_RGB888), path, "bmp", -1);
}

bool savePng(const QImage& img, const QString& path) {
    // Converted to straight (not premultiplied) ARGB before writing the PNG.
    return write(img.convertToFormat(QImage::Format_ARGB32), path, "png", -1);
}

} // namespace art

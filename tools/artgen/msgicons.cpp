/*
 * Draws the four message box icons on a 32-unit grid. messageIcon makes a transparent square
 * image, scales the painter by size / 32 so one set of coordinates serves every size, and calls
 * exactly one drawer chosen by the kind. Information, question and error share drawBadge, a
 * gradient disc with a darker rim and a faint inner light ring, and add a white or dark mark on
 * top; warning instead draws its own rounded amber triangle. The drawers set pen and brush without
 * saving them, which is fine because each icon uses one painter that is ended straight after.
 */
#include "tools/artgen/msgicons.h"

#include "tools/artgen/paintkit.h"

#include <QPainter>
#include <QPainterPath>

namespace art {

namespace {

// A round badge with a soft top-to-bottom gradient and a darker rim, like the product mark.
void drawBadge(QPainter& p, const QColor& top, const QColor& bottom, const QColor& rim) {
    // The gradient runs from y 2 to 30, close to the disc's extent of 16 ± 14.5, so both colours
    // show fully.
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1));
    p.setBrush(g);
    // Radius 14.5 plus half the 1-unit pen reaches 31, keeping the rim inside the 32-unit square.
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    // A faint inner light ring lifts the badge off white and grey grounds alike.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 13.2, 13.2);
}

void drawInformation(QPainter& p) {
    drawBadge(p, pal::BlueLight, pal::Blue, pal::Navy);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.2), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14.1, 13, 3.8, 11.5), 1.2, 1.2);
}

void drawQuestion(QPainter& p) {
    drawBadge(p, pal::BlueLight, pal::Blue, pal::Navy);
    QPainterPath hook;
    // Three cubic segments: up and over the top, round the right side, then back in and down to
    // the stem at x 16.2.
    hook.moveTo(11.6, 12.2);
    hook.cubicTo(11.6, 8.6, 14, 7.2, 16.2, 7.2);
    hook.cubicTo(19, 7.2, 20.8, 9, 20.8, 11.4);
    hook.cubicTo(20.8, 14.2, 16.4, 15, 16.2, 18.6);
    p.setPen(QPen(Qt::white, 3.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16.2, 23.6), 2.1, 2.1);
}

void drawWarning(QPainter& p) {
    // A triangle with rounded corners, amber, with a dark exclamation mark.
    QPainterPath tri;
    // Each corner is a quadratic curve whose control point is the sharp corner, which rounds the
    // triangle's tips.
    tri.moveTo(13.4, 4.4);
    tri.quadTo(16, 0.4, 18.6, 4.4);
    tri.lineTo(30, 25.2);
    tri.quadTo(32, 29.5, 27.4, 29.5);
    tri.lineTo(4.6, 29.5);
    tri.quadTo(0, 29.5, 2, 25.2);
    tri.closeSubpath();
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, QColor(0xff, 0xd8, 0x5c));
    g.setColorAt(1, QColor(0xf0, 0xa8, 0x10));
    p.setPen(QPen(QColor(0xb0, 0x76, 0x00), 1));
    p.setBrush(g);
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Ink);
    // The bar and dot of the exclamation mark are centred on x 16, the same as the triangle's
    // apex.
    p.drawRoundedRect(QRectF(14.2, 9.5, 3.6, 11.5), 1.3, 1.3);
    p.drawEllipse(QPointF(16, 24.8), 2.1, 2.1);
}

void drawError(QPainter& p) {
    drawBadge(p, QColor(0xee, 0x5a, 0x52), QColor(0xc2, 0x24, 0x24), QColor(0x8a, 0x14, 0x14));
    p.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

} // namespace

QImage messageIcon(MessageIcon kind, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p;
    beginPainter(p, img);
    // Example: size 64 gives a scale of 2, so the badge's radius 14.5 draws as 29 pixels.
    p.scale(size / 32.0, size / 32.0);
    // The switch has no default, so a kind outside these four leaves the image fully transparent.
    switch (kind) {
    case MessageIcon::Information:
        drawInformation(p);
        break;
    case MessageIcon::Question:
        drawQuestion(p);
        break;
    case MessageIcon::Warning:
        drawWarning(p);
        break;
    case MessageIcon::Error:
        drawError(p);
        break;
    }
    p.end();
    return img;
}

} // namespace art

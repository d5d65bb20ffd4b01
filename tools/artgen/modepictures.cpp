/*
 * Draws the two 120 x 84 pictures of the device mode page: an access point serving a laptop and a
 * phone, and a client joined by radio to a distant access point and cabled to a game console. Both
 * builders follow the same order: a canvas, beginPainter, the framed gradient card, the scene,
 * then a centred bold caption in the band at rows 70 to 82, and end(). The local gadget drawers
 * wrap their work in save()/restore() so their pens and brushes do not leak into later steps,
 * while paintFrame leaves its pen and brush set on the painter. Shared scenery helpers draw the
 * device, cable and product mark; paintkit supplies the waves and the caption.
 */
#include "tools/artgen/modepictures.h"

#include "tools/artgen/paintkit.h"
#include "tools/artgen/scenery.h"

#include <QPainter>
#include <QPainterPath>

namespace art {

namespace {

// Thin rounded frame on white, like the cards of the tutorial pictures.
void paintFrame(QPainter& p, const QImage& img) {
    // Vertical gradient over the whole height: white at the top to a pale blue at the bottom.
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xee, 0xf3, 0xf9));
    p.setPen(QPen(pal::Line, 1));
    p.setBrush(g);
    // The 0.5 offset puts the one-pixel pen on pixel centres, and width - 1 keeps the right and
    // bottom edges inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, img.width() - 1, img.height() - 1), 5, 5);
}

void drawLaptop(QPainter& p, const QRectF& screen) {
    p.save();
    p.setPen(QPen(QColor(0x2b, 0x31, 0x3a), 1));
    p.setBrush(QColor(0x3a, 0x41, 0x4b));
    p.drawRoundedRect(screen, 2, 2);
    QLinearGradient sg(screen.topLeft(), screen.bottomRight());
    sg.setColorAt(0, QColor(0x4f, 0x9c, 0xec));
    sg.setColorAt(1, QColor(0x1c, 0x4f, 0x8f));
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    p.drawRect(screen.adjusted(2, 2, -2, -2));
    // A trapezoid under the screen, 4 pixels wider on each side at its bottom, forms the keyboard
    // deck seen in perspective.
    QPainterPath base;
    base.moveTo(screen.left() - 4, screen.bottom() + 4);
    base.lineTo(screen.right() + 4, screen.bottom() + 4);
    base.lineTo(screen.right(), screen.bottom());
    base.lineTo(screen.left(), screen.bottom());
    base.closeSubpath();
    p.setPen(QPen(QColor(0x7f, 0x8c, 0x9c), 1));
    p.setBrush(QColor(0xd2, 0xd9, 0xe2));
    p.drawPath(base);
    p.restore();
}

void drawPhone(QPainter& p, const QRectF& body) {
    p.save();
    p.setPen(QPen(QColor(0x2b, 0x31, 0x3a), 1));
    p.setBrush(QColor(0x3a, 0x41, 0x4b));
    p.drawRoundedRect(body, 2.5, 2.5);
    QLinearGradient sg(body.topLeft(), body.bottomRight());
    sg.setColorAt(0, QColor(0x5c, 0xa8, 0xf0));
    sg.setColorAt(1, QColor(0x26, 0x6d, 0xc0));
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    // The screen is inset 1.5 at the sides and 3 at top and bottom, leaving a thicker bezel above
    // and below.
    p.drawRect(body.adjusted(1.5, 3, -1.5, -3));
    p.restore();
}

// A game console lying flat, with its controller in front.
void drawConsole(QPainter& p, const QRectF& body) {
    p.save();
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(0x4a, 0x53, 0x60));
    g.setColorAt(1, QColor(0x23, 0x29, 0x31));
    p.setPen(QPen(QColor(0x1a, 0x1f, 0x26), 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 3, 3);
    p.setPen(QPen(QColor(0x6b, 0x76, 0x85), 1));
    // A light seam across the case at 45% of its height.
    p.drawLine(QPointF(body.left() + 4, body.top() + body.height() * 0.45),
               QPointF(body.right() - 4, body.top() + body.height() * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0xd0, 0x5a));
    p.drawEllipse(QPointF(body.right() - 6, body.bottom() - 5), 1.6, 1.6);
    // Controller.
    const QRectF pad(body.left() + 4, body.bottom() + 5, 22, 10);
    p.setBrush(QColor(0x3a, 0x41, 0x4b));
    p.drawRoundedRect(pad, 5, 5);
    p.setBrush(QColor(0xd2, 0xd9, 0xe2));
    // A cross of two 1.6-wide bars, both centred at pad.left() + 6.5: the horizontal one spans +4
    // to +9, the vertical one +5.7 to +7.3.
    p.drawRect(QRectF(pad.left() + 4, pad.center().y() - 0.8, 5, 1.6));
    p.drawRect(QRectF(pad.left() + 5.7, pad.center().y() - 2.5, 1.6, 5));
    p.setBrush(QColor(0xff, 0xb0, 0x2e));
    p.drawEllipse(QPointF(pad.right() - 5, pad.center().y()), 1.5, 1.5);
    p.restore();
}

// Waves toward a point: a few short arcs opening in direction `degrees` (0 right, 90 up).
void drawSignal(QPainter& p, QPointF from, qreal degrees, const QColor& colour) {
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // Radii 5, 9.5 and 14.
        const qreal r = 5 + i * 4.5;
        p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock;
        // starting at degrees - 35 and spanning 70 centres each arc on `degrees`, so 160 covers
        // 125 to 195, opening to the left.
        p.drawArc(QRectF(from.x() - r, from.y() - r, 2 * r, 2 * r), static_cast<int>((degrees - 35) * 16),
                  70 * 16);
    }
    p.restore();
}

} // namespace

QImage accessPointModePicture() {
    QImage img = canvas(kModePictureWidth, kModePictureHeight, Qt::white);
    QPainter p;
    beginPainter(p, img);
    paintFrame(p, img);
    // The scene stands a little higher than the other picture's: its device is bigger, and the caption
    // needs a clear line under it.
    const QRectF device(38, 47, 44, 18);
    // Arcs of radius 6, 12 and 18 over 110 degrees centred on straight up, their centre x of 60
    // matching the device's middle (38 + 44 / 2).
    drawWaves(p, QPointF(60, 25), 6, 6, 3, pal::BlueLight, 2, 110);
    drawDevice(p, device, true, true);
    drawLaptop(p, QRectF(9, 43, 22, 15));
    drawPhone(p, QRectF(97, 39, 12, 22));
    // Arcs at 160 degrees open left toward the laptop; the next ones, at 20, open right toward the
    // phone.
    drawSignal(p, QPointF(34, 43), 160, pal::Sky.darker(110));
    drawSignal(p, QPointF(86, 43), 20, pal::Sky.darker(110));
    drawLabel(p, QRectF(4, 70, 112, 12), Qt::AlignCenter, QStringLiteral("Access Point"), 10, true,
              pal::Navy);
    p.end();
    return img;
}

QImage bridgeModePicture() {
    QImage img = canvas(kModePictureWidth, kModePictureHeight, Qt::white);
    QPainter p;
    beginPainter(p, img);
    paintFrame(p, img);
    // The upstream access point, far off to the left, reached by radio.
    drawProductMark(p, QRectF(8, 12, 18, 18));
    // Arcs opening to the right, from the mark toward the device.
    drawSignal(p, QPointF(30, 22), 0, pal::Sky.darker(110));
    const QRectF device(44, 30, 36, 15);
    drawDevice(p, device, true, true);
    const QRectF console(84, 44, 28, 12);
    // The cable leaves near the device's lower right corner and curves down to the console's left
    // side.
    drawCable(p, QPointF(device.right() - 4, device.bottom() - 3),
              QPointF(device.right() + 8, device.bottom() + 10),
              QPointF(console.left() - 8, console.top() + 4), QPointF(console.left() + 1, console.top() + 6),
              QColor(0x2f, 0x7b, 0xd6), 2);
    // Drawn after the cable so the console's case covers the cable's end.
    drawConsole(p, console);
    drawLabel(p, QRectF(4, 70, 112, 12), Qt::AlignCenter, QStringLiteral("AP Client"), 10, true, pal::Navy);
    p.end();
    return img;
}

} // namespace art

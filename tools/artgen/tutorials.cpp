/*
 * Draws the two numbered tutorial pictures: cabling the device to a router (516 x 270) and
 * connecting its power adapter (553 x 240). Each builder calls paintCard first, which fills the
 * background, the caption band from `captionTop` down, a hairline border, the step badge with
 * title, and the word-wrapped caption, so everything after it draws over the card. The scene is
 * then layered in a fixed order: cables first, the hardware cases over them, plugs on top of the
 * cases, and labels or callouts last. Layout comes from a few rectangles; port, outlet and LED
 * positions are taken from the shared scenery helpers so plugs and callouts land on the drawn
 * parts.
 */
#include "tools/artgen/tutorials.h"

#include "tools/artgen/paintkit.h"
#include "tools/artgen/scenery.h"

#include <QPainter>

namespace art {

namespace {

// White card with a hairline border, a numbered title and a caption band at the bottom.
void paintCard(QPainter& p, const QImage& img, int step, const QString& title, const QString& caption,
               qreal captionTop) {
    // The gradient covers the whole card; the caption band and its one-pixel separator are painted
    // over it from `captionTop` down.
    const QRectF all(0, 0, img.width(), img.height());
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(1, QColor(0xf3, 0xf6, 0xfa));
    p.fillRect(all, g);
    p.fillRect(QRectF(0, captionTop, img.width(), img.height() - captionTop), QColor(0xec, 0xf1, 0xf7));
    p.fillRect(QRectF(0, captionTop, img.width(), 1), QColor(0xd9, 0xe1, 0xea));
    p.save();
    // Antialiasing is off so the one-pixel border lands on whole pixels; width - 1 and height - 1
    // put it on the last column and row, and restore() turns antialiasing back on.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xc9, 0xd4, 0xe1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    p.restore();

    // The badge at (26, 24) with radius 11 spans x 15 to 37, leaving a gap before the title box at
    // x 45; its rows 13 to 35 sit inside the title box's rows 12 to 36.
    drawStepBadge(p, QPointF(26, 24), step);
    drawLabel(p, QRectF(45, 12, img.width() - 60, 24), Qt::AlignLeft | Qt::AlignVCenter, title, 16, true,
              pal::Navy);
    // The caption is inset 16 on each side and 2 from the band's top and bottom, and wraps to fit
    // the band.
    drawLabel(p, QRectF(16, captionTop + 2, img.width() - 32, img.height() - captionTop - 4),
              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption, 12, false, pal::Slate);
}

} // namespace

QImage cablingTutorial() {
    constexpr int w = 516, h = 270;
    QImage img = canvas(w, h, Qt::white);
    QPainter p;
    beginPainter(p, img);
    paintCard(
        p, img, 1, QStringLiteral("Connect the device to your router"),
        QStringLiteral("Plug one end of an Ethernet cable into a free LAN port (1-4) of your router and the "
                       "other end into the LAN port of the wireless device."),
        226);

    // The computer is split into monitor and tower; the router sits in the middle and the device
    // on the right, lower than the router.
    const QRectF router(176, 112, 196, 56);
    const QRectF monitor(16, 84, 82, 58);
    const QRectF tower(106, 94, 30, 66);
    const QRectF device(404, 142, 100, 36);

    // Cables first, so the cases sit on top of them.
    const QRectF lan1 = routerPort(router, 1);
    // Port 1 feeds the computer and port 4 the device, matching the caption's "LAN port (1-4)".
    const QRectF lan4 = routerPort(router, 4);
    const QPointF pcEnd(tower.right() - 2, tower.bottom() - 20);
    // The jack point sits 8 pixels left of the device's case, 11 above its bottom edge.
    const QPointF devJack(device.left() - 8, device.bottom() - 11);
    // The grey cable drops from below port 1 to row 205, then bends left to end 8 pixels inside
    // the tower's right side.
    drawCable(p, QPointF(lan1.center().x(), lan1.bottom() + 10), QPointF(lan1.center().x(), 205),
              QPointF(pcEnd.x() + 60, pcEnd.y() + 36), pcEnd + QPointF(8, 0), QColor(0x9a, 0xa6, 0xb4), 3.5);
    // The cable to the device is blue and thicker than the grey one, marking it as the cable this
    // step is about.
    drawCable(p, QPointF(lan4.center().x(), lan4.bottom() + 10), QPointF(lan4.center().x(), 210),
              QPointF(devJack.x() - 36, devJack.y() + 26), devJack, QColor(0x2f, 0x7b, 0xd6), 4.5);

    drawComputer(p, monitor, tower);
    drawRouter(p, router);
    // Each port's plug takes its cable's colour: grey for port 1, blue for port 4.
    drawPlugInPort(p, lan1, QColor(0xa9, 0xb4, 0xc1));
    drawPlugInPort(p, lan4, QColor(0x3d, 0x8b, 0xe0));
    drawDevice(p, device, true, true);
    // The device's plug, seated in its LAN port on the left side.
    p.setPen(QPen(QColor(0x1a, 0x4d, 0x8a), 1));
    p.setBrush(QColor(0x3d, 0x8b, 0xe0));
    // The plug spans from devJack.x - 1 to devJack.x + 10, so its right 2 pixels overlap the
    // device's left edge; it is drawn after the device to sit on top.
    p.drawRoundedRect(QRectF(devJack.x() - 1, devJack.y() - 4.5, 11, 9), 2, 2);

    // Names: the router's between its antennas, the others under the hardware.
    drawLabel(p, QRectF(router.left() + 30, router.top() - 34, router.width() - 60, 16), Qt::AlignCenter,
              QStringLiteral("Router (back)"), 12, true, pal::Ink);
    drawLabel(p, QRectF(10, tower.bottom() + 12, 140, 16), Qt::AlignCenter, QStringLiteral("Computer"), 12,
              true, pal::Ink);
    drawLabel(p, QRectF(device.left() - 14, device.bottom() + 10, device.width() + 24, 16), Qt::AlignCenter,
              QStringLiteral("Wireless device"), 12, true, pal::Ink);
    // The cable label at row 205 lies beside the bend points at rows 205 and 210.
    drawLabel(p, QRectF(lan4.center().x() - 40, 205, 110, 16), Qt::AlignCenter,
              QStringLiteral("Ethernet cable"), 12, true, QColor(0x1f, 0x5e, 0xa8));
    p.end();
    return img;
}

QImage powerTutorial() {
    constexpr int w = 553, h = 240;
    QImage img = canvas(w, h, Qt::white);
    QPainter p;
    beginPainter(p, img);
    paintCard(
        p, img, 2, QStringLiteral("Connect the power adapter"),
        QStringLiteral("Plug the adapter's cable into the power jack of the device, then plug the adapter "
                       "into a wall socket. The Power LED lights up."),
        196);

    // A strip of wall on the right carries the socket.
    // Wide enough to hold the adapter's caption, which is centred over the adapter.
    const QRectF wall(386, 44, 154, 144);
    QLinearGradient wg(wall.topLeft(), wall.topRight());
    wg.setColorAt(0, QColor(0xe9, 0xee, 0xf3));
    wg.setColorAt(1, QColor(0xdf, 0xe5, 0xec));
    p.setPen(Qt::NoPen);
    p.setBrush(wg);
    p.drawRoundedRect(wall, 6, 6);

    const QRectF device(64, 118, 168, 48);
    const QRectF plate(405, 86, 124, 62);
    // The adapter is centred on the plate's first outlet, its 48 x 56 body reaching 30 above the
    // outlet and 26 below it.
    const QPointF outlet = wallOutlet(plate, 0);
    const QRectF brick(outlet.x() - 24, outlet.y() - 30, 48, 56);
    // The jack point is 6 pixels right of the device's case, 14 above its bottom edge.
    const QPointF jack(device.right() + 6, device.bottom() - 14);
    // The cable runs from below the adapter down to row 196, the caption band's top, then curves
    // left to end 6 pixels past the jack; it is drawn before socket, adapter and device so they
    // cover its ends.
    drawCable(p, QPointF(brick.center().x(), brick.bottom() + 7), QPointF(brick.center().x(), 196),
              QPointF(jack.x() + 90, jack.y() + 36), jack + QPointF(6, 0), QColor(0x3a, 0x42, 0x4d), 3.2);
    drawWallSocket(p, plate);
    drawPowerAdapter(p, brick);
    drawDevice(p, device, true, false);
    // Barrel plug in the power jack on the right side of the case.
    p.setPen(QPen(QColor(0x18, 0x1c, 0x22), 1));
    p.setBrush(QColor(0x2b, 0x31, 0x3a));
    p.drawRoundedRect(QRectF(jack.x() - 4, jack.y() - 4, 14, 8), 2, 2);
    p.setBrush(QColor(0xb4, 0xbc, 0xc6));
    // A small light metal tip sticks out of the plug's left end, toward the device.
    p.drawRect(QRectF(jack.x() - 7, jack.y() - 2, 4, 4));

    // The first LED position on the device, where the "Power LED" callout points.
    const QPointF led = deviceLed(device, 0);
    // Both left-side callouts place their text at x 250, so "Power LED lights up" and "Power jack"
    // line up in a column.
    drawCallout(p, led + QPointF(0, -5), QPointF(250, 78), QStringLiteral("Power LED lights up"),
                Qt::AlignLeft);
    drawCallout(p, jack + QPointF(2, -5), QPointF(250, 124), QStringLiteral("Power jack"), Qt::AlignLeft);
    drawCallout(p, QPointF(brick.center().x(), brick.top() + 4), QPointF(brick.center().x(), brick.top() - 6),
                QStringLiteral("Power adapter"), Qt::AlignHCenter);
    // The second outlet is left free, and its callout sets the "Wall socket" label 26 pixels below
    // the plate.
    const QPointF spare = wallOutlet(plate, 1);
    drawCallout(p, spare + QPointF(0, 14), QPointF(spare.x(), plate.bottom() + 26),
                QStringLiteral("Wall socket"), Qt::AlignBottom);

    // The device's name sits 8 pixels under its case, centred across its full width.
    drawLabel(p, QRectF(device.left(), device.bottom() + 8, device.width(), 16), Qt::AlignCenter,
              QStringLiteral("Wireless device"), 12, true, pal::Ink);
    p.end();
    return img;
}

} // namespace art

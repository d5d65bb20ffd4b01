/*
 * Draws the program's desktop icon at a given pixel size and writes one PNG per size into an
 * hicolor icon-theme tree. appIcon paints a rounded tile with a top-to-bottom gradient, a pale box
 * low in the tile, and arcs with a dot rising from above the box, drawn by drawWaves. Sizes of 24
 * or less use a half-pixel margin, no dots on the box, and two thicker arcs instead of three.
 * writeAppIcons renders each size in kAppIconSizes, creates its folder and saves it, counting
 * failures rather than stopping at the first.
 */
#include "tools/artgen/appicon.h"

#include "tools/artgen/paintkit.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>

namespace art {

QImage appIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Of kAppIconSizes, 16, 22 and 24 count as small.
    const bool small = size <= 24;

    // The tile: the product's blue, lighter at the top.
    const qreal margin = small ? 0.5 : s * 0.06;
    const QRectF tile(margin, margin, s - 2 * margin, s - 2 * margin);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, pal::BlueLight);
    fill.setColorAt(1, pal::Navy);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, s * 0.2, s * 0.2);
    p.fillPath(tilePath, fill);

    // The device: a flat box with two feet, low in the tile.
    const QRectF box(s * 0.24, s * 0.62, s * 0.52, s * 0.16);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Paper);
    p.drawRoundedRect(box, s * 0.04, s * 0.04);
    if (!small) {
        p.setBrush(pal::Sky);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(box.left() + s * (0.09 + 0.07 * i), box.center().y()), s * 0.022,
                          s * 0.022);
    }

    // Its waves, rising from the top of the box.
    const QPointF source(s * 0.5, s * 0.58);
    const int arcs = small ? 2 : 3;
    // The small pen has a 1.5 px floor: at 16 px, 16 × 0.09 = 1.44, so 1.5 is used, while at 24 px
    // it is 2.16.
    const qreal pen = small ? std::max(1.5, s * 0.09) : s * 0.06;
    drawWaves(p, source, s * 0.13, small ? s * 0.16 : s * 0.11, arcs, Qt::white, pen, 100);
    p.setBrush(Qt::white);
    // The dot scales with the pen, so it stays as bold as the arcs at every size.
    p.drawEllipse(source, pen * 0.7, pen * 0.7);
    p.end();
    return img;
}

int writeAppIcons(const QString& folder, const QString& name) {
    int failures = 0;
    for (int size : kAppIconSizes) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        // If mkpath fails, the short-circuit skips rendering and saving; either failure counts
        // once for that size.
        if (!QDir().mkpath(dir) || !savePng(appIcon(size), path)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures;
}

} // namespace art

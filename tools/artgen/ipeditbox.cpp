#include "tools/artgen/ipeditbox.h"

#include "tools/artgen/paintkit.h"

#include <QColor>

namespace art {

namespace {
// The control's geometry: its size and the gaps between its fields (fields 22 wide, a step of 28 from 6).
constexpr int kWidth = 116;
constexpr int kHeight = 21;
constexpr int kFirstGap = 28;
constexpr int kFieldStep = 28;
constexpr int kGapWidth = 6;
// The dots end on the baseline of the text in the 14 pixel high fields that start at row 4.
constexpr int kDotTop = 13;

void fillRect(QImage& img, int x, int y, int w, int h, const QColor& colour) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            img.setPixelColor(col, row, colour);
}
} // namespace

QImage ipEditBox(bool enabled) {
    // Drawn pixel by pixel: an antialiased edge would leave the inside off the fields' exact colour.
    const QColor inside = enabled ? QColor(0xff, 0xff, 0xff) : QColor(0xc0, 0xc0, 0xc0);
    const QColor dot = enabled ? pal::Ink : QColor(0x80, 0x80, 0x80);
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(inside);

    // Two-pixel sunken edge: shadow above and to the left, light below and to the right.
    fillRect(img, 0, 0, kWidth, 1, pal::Slate);
    fillRect(img, 0, 0, 1, kHeight, pal::Slate);
    fillRect(img, 1, 1, kWidth - 2, 1, pal::Ink);
    fillRect(img, 1, 1, 1, kHeight - 2, pal::Ink);
    fillRect(img, 0, kHeight - 1, kWidth, 1, pal::Line);
    fillRect(img, kWidth - 1, 0, 1, kHeight, pal::Line);
    fillRect(img, 1, kHeight - 2, kWidth - 2, 1, pal::Paper);
    fillRect(img, kWidth - 2, 1, 1, kHeight - 2, pal::Paper);

    for (int gap = 0; gap < 3; ++gap) {
        const int left = kFirstGap + gap * kFieldStep + (kGapWidth - 2) / 2;
        fillRect(img, left, kDotTop, 2, 2, dot);
    }
    return img;
}

} // namespace art

#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

TEST(AppFont, TahomaCompatibleFaceIsRegisteredWhenTheSystemHasOne) {
    const QString family = RegisterAppFont();
    EXPECT_EQ(RegisterAppFont(), family); // registering twice changes nothing
    EXPECT_EQ(AppFontFamily(), family);
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        EXPECT_EQ(family, QStringLiteral("Tahoma"));
    } else {
        EXPECT_EQ(family, QStringLiteral("DejaVu Sans"));
    }
    EXPECT_TRUE(QFontDatabase::families().contains(family));
}

namespace {
// How much ink a line of text leaves (sum of darkness over its pixels) and how wide its ink is.
struct Ink {
    double Amount = 0;
    int Width = 0;
};

Ink Render(const QString& text, int pixelSize, bool bold) {
    QFont font(AppFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    QImage img(40 * pixelSize, 3 * pixelSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(pixelSize, 2 * pixelSize), text);
    p.end();
    Ink ink;
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const int dark = 255 - qGray(img.pixel(x, y));
            ink.Amount += dark;
            if (dark > 64) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ink.Width = right - left + 1;
    return ink;
}
} // namespace

// Bold has to read as bold: clearly more ink than regular text of the same size, but no wider face (a bold
// that only spreads the regular strokes apart looks letter-spaced, not heavy).
TEST(AppFont, BoldIsHeavierThanRegularAtAboutTheSameWidth) {
    RegisterAppFont();
    const QString word = QStringLiteral("I accept the terms in the License Agreement.");
    // The sizes the windows use: 8 point (11 pixels), the confirmation's 13 pixels, the welcome text's 18.
    for (int px : {11, 13, 18}) {
        SCOPED_TRACE(px);
        const Ink regular = Render(word, px, false), bold = Render(word, px, true);
        ASSERT_GT(regular.Amount, 0);
        EXPECT_GE(bold.Amount / regular.Amount, 1.3);
        EXPECT_GE(bold.Width, regular.Width);
        EXPECT_LE(bold.Width, regular.Width * 1.15);
    }
}

// Checks the built-in skin pictures in assets/skin: names, sizes, formats and the fuchsia shaping key.
#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every picture path is this folder joined to the file name with a slash, by pathOf and by the IP
// box test alike.
const QString kSkinDir = QStringLiteral(CORVANA_SKIN_DIR);
// Opaque fuchsia in QRgb's 0xAARRGGBB order. The checked images are converted to Format_RGB32,
// whose pixels always read with alpha 0xff, so only an exact fuchsia pixel compares equal.
constexpr QRgb kKey = 0xffff00ff;

struct Picture {
    const char* name;
    int width;
    int height;
    bool shaped; // face button: fuchsia outside the shape
};

// Every suite draws from this one table, so a picture is checked only once it has a row here. The
// bitmap, shaped and icon suites pick their rows by file name or by the flag.
const std::vector<Picture> kPictures = {
    {"ImgBGMain.jpg", 600, 450, false},
    {"ImgFrameBG.jpg", 600, 323, false},
    {"ImgBGProgress.jpg", 190, 50, false},
    {"ImgBGAutorun.jpg", 600, 450, false},
    {"ImgBtnN.bmp", 85, 21, true},
    {"ImgBtnH.bmp", 85, 21, true},
    {"ImgBtnD.bmp", 85, 21, true},
    {"ImgBtnSetupWizardN.bmp", 197, 32, true},
    {"ImgBtnSetupWizardD.bmp", 197, 32, true},
    {"ImgBtnUGN.bmp", 197, 31, true},
    {"ImgBtnUGD.bmp", 197, 31, true},
    {"ImgBtnProductRegN.bmp", 197, 30, true},
    {"ImgBtnProductRegD.bmp", 197, 30, true},
    {"ImgBtnExitN.bmp", 197, 31, true},
    {"ImgBtnExitD.bmp", 197, 31, true},
    {"ImgBtnUG_UGN.jpg", 190, 30, false},
    {"ImgBtnUG_UGD.jpg", 190, 30, false},
    {"ImgBtnUG_QIGN.jpg", 190, 21, false},
    {"ImgBtnUG_QIGD.jpg", 190, 21, false},
    {"ImgTutorial.jpg", 516, 270, false},
    {"ImgTutorial2.jpg", 553, 240, false},
    {"ImgsType0.png", 16, 16, false},
    {"ImgsType1.png", 16, 16, false},
    {"ImgsType2.png", 16, 16, false},
    {"ImgsType3.png", 16, 16, false},
    {"ImgsType4.png", 16, 16, false},
    {"ImgsType5.png", 16, 16, false},
    {"ImgsType6.png", 16, 16, false},
    {"ImgsType7.png", 16, 16, false},
    {"ImgsType8.png", 16, 16, false},
    {"MsgInformation.png", 32, 32, false},
    {"MsgInformation@2x.png", 64, 64, false},
    {"MsgQuestion.png", 32, 32, false},
    {"MsgQuestion@2x.png", 64, 64, false},
    {"MsgWarning.png", 32, 32, false},
    {"MsgWarning@2x.png", 64, 64, false},
    {"MsgError.png", 32, 32, false},
    {"MsgError@2x.png", 64, 64, false},
    {"IncBMP.bmp", 10, 10, false},
    {"DecBMP.bmp", 10, 10, false},
    {"IPEditEnableBG.bmp", 116, 21, false},
    {"IPEditDisableBG.bmp", 116, 21, false},
    {"WlModeAP.png", 120, 84, false},
    {"WlModeBridge.png", 120, 84, false},
};

QString pathOf(const Picture& pic) {
    return kSkinDir + QLatin1Char('/') + QLatin1String(pic.name);
}

// Gtest prints parameters in failure messages and test lists; the file name says it all.
void PrintTo(const Picture& pic, std::ostream* os) {
    *os << pic.name;
}

std::string caseName(const ::testing::TestParamInfo<Picture>& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == '.' || ch == '@') ch = '_';
    return n;
}

// Keeps table order, so each suite runs over a subset without a second list to keep in step.
template <typename Pred> std::vector<Picture> picturesWhere(Pred pred) {
    std::vector<Picture> out;
    for (const Picture& p : kPictures)
        if (pred(p)) out.push_back(p);
    return out;
}

// Within 30 of fuchsia on every channel: for example 0xfff010f0 (green 16, blue 240) counts as
// near, and ShapedFace then reports it.
bool nearKey(QRgb c) {
    return std::abs(qRed(c) - 0xff) <= 30 && qGreen(c) <= 30 && std::abs(qBlue(c) - 0xff) <= 30;
}

class SkinPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(SkinPicture, LoadsWithItsExactSize) {
    const Picture& pic = GetParam();
    QImage img(pathOf(pic));
    // ASSERT stops here, so a missing file gives one failure instead of two further size
    // mismatches on a 0x0 image.
    ASSERT_FALSE(img.isNull()) << pic.name << " missing or unreadable";
    EXPECT_EQ(img.width(), pic.width) << pic.name;
    EXPECT_EQ(img.height(), pic.height) << pic.name;
}

INSTANTIATE_TEST_SUITE_P(All, SkinPicture, ::testing::ValuesIn(kPictures), caseName);

class SkinBitmap : public ::testing::TestWithParam<Picture> {};

// The header is read raw because QImage would load other bit depths just as well. In the BMP
// layout the file starts with "BM", and bytes 28 and 29 hold the bits per pixel, little-endian.
TEST_P(SkinBitmap, IsTwentyFourBit) {
    const Picture& pic = GetParam();
    QFile f(pathOf(pic));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pic.name;
    const QByteArray head = f.read(30);
    ASSERT_EQ(head.size(), 30);
    EXPECT_EQ(head.left(2), QByteArray("BM")) << pic.name;
    EXPECT_EQ(static_cast<unsigned char>(head[28]) | (static_cast<unsigned char>(head[29]) << 8), 24)
        << pic.name;
}

INSTANTIATE_TEST_SUITE_P(All, SkinBitmap, ::testing::ValuesIn(picturesWhere([](const Picture& p) {
                             return QLatin1String(p.name).endsWith(QLatin1String(".bmp"));
                         })),
                         caseName);

// The shaping takes every exactly-fuchsia pixel out of the button; a pixel that is almost fuchsia would
// stay in and show as a pink fringe, and a row with more than one opaque run would leave holes.
class ShapedFace : public ::testing::TestWithParam<Picture> {};

TEST_P(ShapedFace, KeysExactFuchsiaOutsideOneRunPerRow) {
    const Picture& pic = GetParam();
    const QImage img = QImage(pathOf(pic)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull()) << pic.name;
    const int w = img.width(), h = img.height();
    // All four corners must be the key.
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(img.pixel(corner), kKey) << pic.name << " corner " << corner.x() << "," << corner.y();
    // runs counts each step from a key pixel (or the row start) into a face pixel:
    // key,face,face,key gives 1, key,face,key,face gives 2, and a row of key pixels gives 0, which
    // fails too.
    for (int y = 0; y < h; ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            const bool key = c == kKey;
            EXPECT_TRUE(key || !nearKey(c)) << pic.name << " near-fuchsia pixel at " << x << "," << y;
            if (!key && !inside) ++runs;
            inside = !key;
        }
        EXPECT_EQ(runs, 1) << pic.name << " row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ShapedFace,
                         ::testing::ValuesIn(picturesWhere([](const Picture& p) { return p.shaped; })),
                         caseName);

// The survey lists' type icons and the message boxes' icons lie on whatever ground the list or box has.
class TypeIcon : public ::testing::TestWithParam<Picture> {};

TEST_P(TypeIcon, HasTransparentBackground) {
    const Picture& pic = GetParam();
    const QImage img(pathOf(pic));
    // Partly transparent edge pixels count as neither clear nor solid, so an icon made only of
    // them fails.
    ASSERT_TRUE(img.hasAlphaChannel()) << pic.name;
    int clear = 0, solid = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            clear += a == 0;
            solid += a == 255;
        }
    EXPECT_GT(clear, 0) << pic.name;
    EXPECT_GT(solid, 0) << pic.name;
}

// The ImgsType list icons and every Msg box icon, the @2x ones included.
INSTANTIATE_TEST_SUITE_P(All, TypeIcon, ::testing::ValuesIn(picturesWhere([](const Picture& p) {
                             const QLatin1String name(p.name);
                             return name.startsWith(QLatin1String("ImgsType")) ||
                                    name.startsWith(QLatin1String("Msg"));
                         })),
                         caseName);

// The IP address control lays its four fields, filled white or silver, on these boxes: under the fields the
// box must be exactly that colour or a seam shows, and each gap between two fields holds its dot.
TEST(IPEditBox, InsideMatchesTheFieldsAndTheGapsHoldDots) {
    const struct {
        const char* name;
        QRgb inside;
    } boxes[] = {{"IPEditEnableBG.bmp", 0xffffffff}, {"IPEditDisableBG.bmp", 0xffc0c0c0}};
    for (const auto& box : boxes) {
        const QImage img = QImage(kSkinDir + QLatin1Char('/') + QLatin1String(box.name))
                               .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull()) << box.name;
        // Fields lie 28 pixels apart, each checked over x 6+28*field to 27+28*field and y 4 to 17:
        // field 0 covers x 6..27, field 3 covers 90..111. ASSERT stops at the first wrong pixel,
        // so a bad box yields one line, not hundreds.
        for (int field = 0; field < 4; ++field)
            for (int y = 4; y < 18; ++y)
                for (int x = 6 + 28 * field; x < 28 + 28 * field; ++x)
                    ASSERT_EQ(img.pixel(x, y), box.inside) << box.name << " at " << x << "," << y;
        // Gap g sits between fields g and g+1, at x 28+28*g to 33+28*g. A pixel is dark when its
        // grey is more than 40 below the fill: below 215 on white, below 152 on silver.
        for (int gap = 0; gap < 3; ++gap) {
            int dark = 0;
            for (int y = 4; y < 18; ++y)
                for (int x = 28 + 28 * gap; x < 34 + 28 * gap; ++x)
                    dark += qGray(img.pixel(x, y)) < qGray(box.inside) - 40;
            EXPECT_GT(dark, 0) << box.name << " has no dot in gap " << gap;
        }
        // Pixel (1,1) must be darker by the same margin.
        EXPECT_LT(qGray(img.pixel(1, 1)), qGray(box.inside) - 40) << box.name << " sunken edge";
    }
}

} // namespace

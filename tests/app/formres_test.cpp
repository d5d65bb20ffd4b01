/*
 * Checks where TFormRes takes each picture from: a replacement file named in the ini's
 * FormRes_TImage section and looked up in the Res_Path folder, or else the built-in image, with
 * start-menu pictures possibly decoded ahead by CEarlyPictures. Disc writes Setup.ini into a
 * temporary folder and loads g_Var from it, so TFormRes reads that configuration when it is
 * constructed.
 */
#include "app/earlypictures.h"
#include "app/formres.h"
#include "app/globalvar.h"
#include "platform/application.h"
#include "support/scriptedprompt.h"
#include "support/tempdir.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
QImage solid(int w, int h, QRgb color) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    return img;
}
// Colours are compared per channel, each within 11.
bool near(QRgb a, QRgb b) { // JPEG is lossy
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
           std::abs(qBlue(a) - qBlue(b)) < 12;
}

struct Disc {
    TestDir Dir;
    explicit Disc(const std::string& ini) {
        Dir.Write("Setup.ini", ini);
        g_Var.LoadConfig(Dir.Path("Setup"));
    }
    // Loading from a path with no ini puts g_Var back on its defaults for the tests that follow.
    ~Disc() { g_Var.LoadConfig("/nonexistent/Setup"); }
    void Picture(const std::string& name, const QImage& img) const {
        ASSERT_TRUE(img.save(QString::fromStdString(Dir.Path(name))));
    }
};
} // namespace

TEST(FormRes, ReplacementsFollowResPathAndTheImageSection) {
    struct Case {
        const char* Ini;
        bool MainReplaced, ButtonReplaced;
    } cases[] = {
        {"", false, false},
        {"[FormRes_TImage]\nImgBGMain=bg.jpg\nImgBtnN=btn.bmp\n", true,
         true}, // empty Res_Path: program folder
        {"[Product]\nRes_Path=skin\n[FormRes_TImage]\nImgBGMain=bg.jpg\nImgBtnN=btn.bmp\n", false, false},
        {"[FormRes_TImage]\nImgBGMain=missing.jpg\nImgBtnN=btn.bmp\n", false, true}, // missing file: built-in
    };
    // With Res_Path=skin but the files in the folder itself, neither picture is found; a missing
    // main picture falls back to the built-in one while the button is still replaced.
    for (const auto& c : cases) {
        Disc disc(c.Ini);
        disc.Picture("bg.jpg", solid(600, 450, qRgb(200, 10, 10)));
        disc.Picture("btn.bmp", solid(85, 21, qRgb(10, 200, 10)));
        CScriptedPromptGuard prompt;
        TFormRes res;
        // No case shows a prompt, not even the one with a missing file.
        EXPECT_TRUE(prompt->Shown.empty()) << c.Ini;
        EXPECT_EQ(near(res.Image("ImgBGMain").pixel(5, 5), qRgb(200, 10, 10)), c.MainReplaced) << c.Ini;
        // BMP keeps colours exactly, so the button is compared without tolerance.
        EXPECT_EQ(res.Image("ImgBtnN").pixel(5, 5) == qRgb(10, 200, 10), c.ButtonReplaced) << c.Ini;
    }
}

// The start menu's pictures decoded ahead on their own thread are the built-in ones, handed over once; a
// replacement the ini names still wins, and a picture not decoded ahead is decoded when asked for.
TEST(FormRes, PicturesDecodedAheadAreTheBuiltInOnes) {
    Disc disc("[FormRes_TImage]\nImgBtnExitN=exit.bmp\n");
    disc.Picture("exit.bmp", solid(197, 31, qRgb(10, 200, 10)));
    const std::vector<std::string> names = TFormRes::StartMenuNames();
    ASSERT_NE(std::find(names.begin(), names.end(), "ImgBGAutorun"), names.end());
    ASSERT_EQ(std::find(names.begin(), names.end(), "ImgBGMain"), names.end()); // the wizard's: not ahead
    // The early decoder gets the same names the program passes as EarlyPictures.
    CEarlyPictures early(names);
    TFormRes res(nullptr, &early);
    for (const std::string& name : names) {
        if (name == "ImgBtnExitN") continue;
        EXPECT_EQ(res.Image(name), TFormRes::BuiltInImage(name)) << name;
        EXPECT_TRUE(early.Take(name).isNull()) << name; // handed over once
    }
    // ImgBtnExitN was skipped above because its replacement file wins over the built-in picture.
    EXPECT_EQ(res.Image("ImgBtnExitN").pixel(5, 5), qRgb(10, 200, 10));
    EXPECT_EQ(res.Image("ImgBGMain"), TFormRes::BuiltInImage("ImgBGMain"));
    EXPECT_TRUE(early.Take("NoSuchPicture").isNull());
}

TEST(FormRes, ResPathFolderIsUsed) {
    Disc disc("[Product]\nRes_Path=skin\n[FormRes_TImage]\nImgFrameBG=page.jpg\n");
    QDir().mkpath(QString::fromStdString(disc.Dir.Path("skin")));
    // The relative name is looked up under skin inside the ini's folder.
    disc.Picture("skin/page.jpg", solid(600, 323, qRgb(0, 0, 220)));
    TFormRes res;
    EXPECT_TRUE(near(res.Image("ImgFrameBG").pixel(1, 1), qRgb(0, 0, 220)));
    EXPECT_EQ(res.Image("ImgFrameBG").size(), QSize(600, 323));
}

TEST(FormRes, UnreadableFileIsReportedAndStopsTheRemainingReplacements) {
    // ImgBGMain comes before ImgBtnN in creation order, ImgBtnN before ImgBtnH.
    Disc disc("[FormRes_TImage]\nImgBGMain=bg.jpg\nImgBtnN=broken.jpg\nImgBtnH=btn.bmp\n");
    disc.Picture("bg.jpg", solid(600, 450, qRgb(200, 10, 10)));
    // These bytes do not decode as a picture.
    disc.Dir.Write("broken.jpg", std::string("\xFF\xD8\xFF\xE0 not really a picture", 25));
    disc.Picture("btn.bmp", solid(85, 21, qRgb(10, 200, 10)));
    CScriptedPromptGuard prompt;
    TFormRes res;
    // Exactly one error box appears, naming the file that failed; the picture read before it stays
    // replaced and the one after it is not replaced.
    ASSERT_EQ(prompt->Shown.size(), 1u);
    EXPECT_EQ(prompt->Shown[0].Kind, PromptKind::Error);
    EXPECT_NE(prompt->Shown[0].Text.find("broken.jpg"), std::string::npos);
    EXPECT_TRUE(near(res.Image("ImgBGMain").pixel(5, 5), qRgb(200, 10, 10)));
    EXPECT_NE(res.Image("ImgBtnH").pixel(5, 5), qRgb(10, 200, 10));
}

TEST(FormRes, PictureFilesByExtension) {
    TestDir dir;
    ASSERT_TRUE(solid(4, 3, qRgb(1, 2, 3)).save(QString::fromStdString(dir.Path("a.png"))));
    dir.Write("empty.jpg", "");
    dir.Write("truncated.bmp", "BM\x10\0\0\0");
    dir.Write("pic.wmf", "meta");
    EXPECT_EQ(TFormRes::LoadPictureFile(dir.Path("a.png")).size(), QSize(4, 3));
    // An empty file, a truncated one, an extension with no reader and a missing file are each
    // refused with EAppError.
    for (const char* bad : {"empty.jpg", "truncated.bmp", "pic.wmf", "absent.jpg"})
        EXPECT_THROW(TFormRes::LoadPictureFile(dir.Path(bad)), EAppError) << bad;
}

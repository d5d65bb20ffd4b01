// artgen: draws the built-in skin pictures into a folder (default assets/skin).
#include "tools/artgen/appicon.h"
#include "tools/artgen/backgrounds.h"
#include "tools/artgen/buttons.h"
#include "tools/artgen/icons.h"
#include "tools/artgen/ipeditbox.h"
#include "tools/artgen/modepictures.h"
#include "tools/artgen/msgicons.h"
#include "tools/artgen/paintkit.h"
#include "tools/artgen/tutorials.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Writes every skin picture into `folder` and returns 0, or 1 if the folder can't be made or any
// file failed to write; a failed write is reported and counted, and the remaining pictures are
// still written.
int run(const QString& folder) {
    using namespace art;
    // mkpath creates any missing parent folders and also succeeds when the folder already exists,
    // so running twice into the same place is fine.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const QDir out(folder);
    int failures = 0;
    // Each saver below reports through `put`, so one unwritable file prints its name and bumps the
    // count instead of ending the run.
    auto put = [&](bool ok, const char* name) {
        if (!ok) {
            std::fprintf(stderr, "artgen: cannot write %s\n", name);
            ++failures;
        }
    };
    // The three savers join the bare file name onto the output folder; `png` takes a QString
    // because its names are built at run time with arg() and concatenation.
    auto jpeg = [&](const QImage& img, const char* name) { put(saveJpeg(img, out.filePath(name)), name); };
    auto bmp = [&](const QImage& img, const char* name) { put(saveBmp24(img, out.filePath(name)), name); };
    auto png = [&](const QImage& img, const QString& name) {
        put(savePng(img, out.filePath(name)), qPrintable(name));
    };

    jpeg(wizardBackground(), "ImgBGMain.jpg");
    jpeg(pageBackground(), "ImgFrameBG.jpg");
    jpeg(progressBackground(), "ImgBGProgress.jpg");
    jpeg(startMenuBackground(), "ImgBGAutorun.jpg");

    bmp(pageButtonFace(FaceState::Normal), "ImgBtnN.bmp");
    bmp(pageButtonFace(FaceState::Hover), "ImgBtnH.bmp");
    bmp(pageButtonFace(FaceState::Pressed), "ImgBtnD.bmp");

    struct Menu {
        const char* stem;
        int height;
        const char* caption;
        MenuGlyph glyph;
    };
    // Each stem gets "N.bmp" for the plain face and "D.bmp" for the lit one, so these four rows
    // make eight files.
    const Menu menus[] = {
        {"ImgBtnSetupWizard", 32, "Setup Wizard", MenuGlyph::Wizard},
        {"ImgBtnUG", 31, "Documentation", MenuGlyph::Guide},
        {"ImgBtnProductReg", 30, "Product Registration", MenuGlyph::Register},
        {"ImgBtnExit", 31, "Exit", MenuGlyph::Exit},
    };
    // `lowest` starts above every height in the table, so the first row always lowers it; with
    // heights 32, 31, 30 and 31 it ends at 30.
    QStringList captions;
    int lowest = 1000;
    for (const Menu& m : menus) {
        captions << QString::fromLatin1(m.caption);
        lowest = std::min(lowest, m.height);
    }
    // One caption size for all four menu faces, fitted to the full width 197 and the smallest
    // height, so the captions match across buttons of different heights.
    const int captionPx = menuCaptionSize(captions, 197, lowest);
    for (const Menu& m : menus) {
        // Plain face first, then lit, each drawn with the shared caption size.
        for (bool lit : {false, true}) {
            const QString name = QString::fromLatin1(m.stem) + (lit ? "D.bmp" : "N.bmp");
            bmp(menuButtonFace(197, m.height, QString::fromLatin1(m.caption), m.glyph, lit, captionPx),
                qPrintable(name));
        }
    }
    // The start menu shows these in controls 21 pixels high, so the caption sits in the top 21 rows.
    jpeg(subButtonFace(190, 30, 21, QStringLiteral("User Guide"), false), "ImgBtnUG_UGN.jpg");
    // The first pair is 30 rows tall but keeps its caption in the top 21 rows; the second pair is
    // exactly 21 tall.
    jpeg(subButtonFace(190, 30, 21, QStringLiteral("User Guide"), true), "ImgBtnUG_UGD.jpg");
    jpeg(subButtonFace(190, 21, 21, QStringLiteral("Quick Installation Guide"), false), "ImgBtnUG_QIGN.jpg");
    jpeg(subButtonFace(190, 21, 21, QStringLiteral("Quick Installation Guide"), true), "ImgBtnUG_QIGD.jpg");

    jpeg(cablingTutorial(), "ImgTutorial.jpg");
    jpeg(powerTutorial(), "ImgTutorial2.jpg");

    // Built into the device mode page, beside its two choices; no ini key replaces them.
    png(accessPointModePicture(), QStringLiteral("WlModeAP.png"));
    png(bridgeModePicture(), QStringLiteral("WlModeBridge.png"));

    // Nine survey type icons, named ImgsType0.png through ImgsType8.png.
    for (int i = 0; i < 9; ++i)
        png(surveyTypeIcon(i), QStringLiteral("ImgsType%1.png").arg(i));
    // `true` gives IncBMP.bmp and `false` DecBMP.bmp.
    bmp(sortArrow(true), "IncBMP.bmp");
    bmp(sortArrow(false), "DecBMP.bmp");
    bmp(ipEditBox(true), "IPEditEnableBG.bmp");
    bmp(ipEditBox(false), "IPEditDisableBG.bmp");

    // The message boxes' icons, for ordinary and doubled pixel density; built in, no ini key replaces them.
    const std::pair<MessageIcon, const char*> boxIcons[] = {{MessageIcon::Information, "MsgInformation"},
                                                            {MessageIcon::Question, "MsgQuestion"},
                                                            {MessageIcon::Warning, "MsgWarning"},
                                                            {MessageIcon::Error, "MsgError"}};
    // Each kind is drawn twice: 32 pixels for the plain name and 64 for the "@2x" name.
    for (const auto& [kind, stem] : boxIcons) {
        png(messageIcon(kind, 32), QString::fromLatin1(stem) + QStringLiteral(".png"));
        png(messageIcon(kind, 64), QString::fromLatin1(stem) + QStringLiteral("@2x.png"));
    }
    // Exit code 1 if any single file failed, even though the others were written.
    return failures == 0 ? 0 : 1;
}

} // namespace

// Three forms: "--app-icons folder" writes only the desktop icons, one argument not starting with
// '-' names the output folder, and no argument writes into assets/skin; anything else prints usage
// and returns 2.
int main(int argc, char** argv) {
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The desktop icon of the installed program, in the icon theme's folder layout.
    if (args.size() == 3 && args[1] == QLatin1String("--app-icons"))
        return art::writeAppIcons(args[2], QStringLiteral("org.corvana.Setup")) == 0 ? 0 : 1;
    // Catches extra arguments, and a lone option such as "--app-icons" without its folder, before
    // any drawing starts.
    if (args.size() > 2 || (args.size() == 2 && args[1].startsWith(QLatin1Char('-')))) {
        std::fprintf(stderr, "usage: artgen [output-folder]   (default: assets/skin)\n"
                             "       artgen --app-icons folder   (the desktop icons: assets/icons)\n");
        return 2;
    }
    // Registered before run() so every uiFont() call while drawing finds the window font; the
    // "--app-icons" path returns before this line.
    art::initFonts();
    return run(args.size() == 2 ? args[1] : QStringLiteral("assets/skin"));
}

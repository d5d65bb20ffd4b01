/*
 * Holds the program's named skin pictures: a fixed table maps each name to a file under ":/skin/".
 * At construction, replacement files named in the ini file are loaded and marked ready. Any other
 * picture is decoded only when Find first meets it, taken from CEarlyPictures when one was passed
 * and decoded here otherwise. Pixmap caches one QPixmap per picture, and RestoreBuiltIn discards
 * that cache when it puts the built-in image back.
 */
#include "app/formres.h"

#include "app/earlypictures.h"
#include "app/globalvar.h"
#include "app/jpegimage.h"
#include "app/picturefile.h"
#include "platform/application.h"
#include "platform/modulepath.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

TFormRes* FormRes = nullptr;

namespace {
struct BuiltIn {
    const char* Name;
    const char* File;
    // Selects the rows StartMenuNames returns.
    bool StartMenu; // shown by the start menu
};
// The row order sets the order of Names and of m_images.
constexpr BuiltIn kPictures[] = {
    {"ImgBGMain", "ImgBGMain.jpg", false},
    {"ImgFrameBG", "ImgFrameBG.jpg", false},
    {"ImgBtnN", "ImgBtnN.bmp", false},
    {"ImgBtnH", "ImgBtnH.bmp", false},
    {"ImgBtnD", "ImgBtnD.bmp", false},
    {"ImgBGProgress", "ImgBGProgress.jpg", false},
    {"ImgTutorial", "ImgTutorial.jpg", false},
    {"ImgBGAutorun", "ImgBGAutorun.jpg", true},
    {"ImgBtnSetupWizardN", "ImgBtnSetupWizardN.bmp", true},
    {"ImgBtnSetupWizardD", "ImgBtnSetupWizardD.bmp", true},
    {"ImgBtnUGN", "ImgBtnUGN.bmp", true},
    {"ImgBtnUGD", "ImgBtnUGD.bmp", true},
    {"ImgBtnProductRegN", "ImgBtnProductRegN.bmp", true},
    {"ImgBtnProductRegD", "ImgBtnProductRegD.bmp", true},
    {"ImgBtnExitN", "ImgBtnExitN.bmp", true},
    {"ImgBtnExitD", "ImgBtnExitD.bmp", true},
    {"ImgTutorial2", "ImgTutorial2.jpg", false},
    {"ImgBtnUG_UGN", "ImgBtnUG_UGN.jpg", true},
    {"ImgBtnUG_UGD", "ImgBtnUG_UGD.jpg", true},
    {"ImgBtnUG_QIGN", "ImgBtnUG_QIGN.jpg", true},
    {"ImgBtnUG_QIGD", "ImgBtnUG_QIGD.jpg", true},
};

// JPEG files go through DecodeJpeg; other types go through QImageReader. A resource that cannot be
// opened or read gives a null image.
QImage builtIn(const QString& file) {
    const QString path = QStringLiteral(":/skin/") + file;
    if (file.endsWith(QLatin1String(".jpg"))) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = f.readAll();
        return DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<size_t>(bytes.size()), file.toStdString());
    }
    // The format is the file's own: left to guess, the reader would load every picture plug-in installed.
    QImageReader reader(path, QFileInfo(file).suffix().toLatin1());
    // With detection off, a file whose content does not match its suffix fails to read instead of
    // being decoded as another format.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
} // namespace

const std::vector<std::string>& TFormRes::Names() {
    // Built once on first call; C++ initialises a function-local static only once even with
    // concurrent callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& p : kPictures)
            n.emplace_back(p.Name);
        return n;
    }();
    return names;
}

// The built-in pictures are decoded when first asked for; the replacements the ini file names are read now,
// so an unreadable one is reported while the program starts, before any window shows it.
std::vector<std::string> TFormRes::StartMenuNames() {
    // Follows table order, so the result lists the start-menu pictures in the order Names gives
    // them.
    std::vector<std::string> names;
    for (const auto& p : kPictures)
        if (p.StartMenu) names.emplace_back(p.Name);
    return names;
}

// Every table row starts unready; LoadReplacements marks only those it reads, leaving the rest to
// Find.
TFormRes::TFormRes(QObject* owner, CEarlyPictures* early) : QObject(owner), m_early(early) {
    setObjectName(QStringLiteral("FormRes"));
    for (const auto& p : kPictures)
        m_images.push_back({p.Name, {}, false, {}});
    // An unreadable replacement is shown like any error of a window's creation; start-up goes on.
    GuardedCall([this] { LoadReplacements(); });
}

// Const but fills entries, which is possible because m_images is mutable. Ready is set even when
// both sources gave a null image, so a failed decode is not tried again on later calls.
TFormRes::TPicture* TFormRes::Find(const std::string& name) const {
    for (TPicture& p : m_images) {
        if (p.Name != name) continue;
        if (!p.Ready) {
            if (m_early) p.Image = m_early->Take(p.Name);
            if (p.Image.isNull()) GuardedCall([&p] { p.Image = BuiltInImage(p.Name); });
            p.Ready = true;
        }
        return &p;
    }
    return nullptr;
}

// Fills m_types once with ImgsType0.png to ImgsType8.png, after which later calls return the same
// vector.
const std::vector<QImage>& TFormRes::ImgsType() const {
    if (m_types.empty()) {
        GuardedCall([this] {
            for (int i = 0; i < 9; ++i)
                m_types.push_back(builtIn(QStringLiteral("ImgsType%1.png").arg(i)));
        });
    }
    return m_types;
}

// Reads only the table, so an ini replacement never affects the result.
QImage TFormRes::BuiltInImage(const std::string& name) {
    for (const auto& p : kPictures)
        if (name == p.Name) return builtIn(QString::fromLatin1(p.File));
    return {};
}

void TFormRes::RestoreBuiltIn(const std::string& name) {
    for (TPicture& p : m_images) {
        if (p.Name != name) continue;
        p.Image = BuiltInImage(name);
        p.Ready = true;
        // Clearing the cached pixmap makes the next Pixmap call rebuild it from the restored
        // image.
        p.Shared = QPixmap();
    }
}

QImage TFormRes::Image(const std::string& name) const {
    const TPicture* p = Find(name);
    return p ? p->Image : QImage();
}

QPixmap TFormRes::Pixmap(const std::string& name) const {
    TPicture* p = Find(name);
    if (!p) return {};
    // A null image leaves Shared null, so such a picture gets a null pixmap on every call.
    if (p->Shared.isNull() && !p->Image.isNull()) p->Shared = QPixmap::fromImage(p->Image);
    return p->Shared;
}

QImage TFormRes::SortArrow(bool up) const {
    return builtIn(up ? QStringLiteral("IncBMP.bmp") : QStringLiteral("DecBMP.bmp"));
}

QImage TFormRes::LoadPictureFile(const std::string& path) {
    return ReadPictureFile(path);
}

// Example: AppPath "/opt/app/" with Res_Path "skin" gives the folder "/opt/app/skin/".
void TFormRes::LoadReplacements() {
    const std::string resPath = g_Var.ReadIni("Product", "Res_Path", "");
    std::string folder = g_Var.AppPath + resPath;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!DirectoryExists(folder) || !g_Var.IniFile) return;
    CIniLock lock(*g_Var.IniFile); // the file read once for every name
    for (TPicture& p : m_images) {
        const std::string file = g_Var.ReadIni("FormRes_TImage", p.Name.c_str(), "");
        // Only names with a [FormRes_TImage] entry whose file exists are loaded; the rest stay
        // unready for Find.
        if (file.empty() || !FileExists(folder + file)) continue;
        p.Image = LoadPictureFile(folder + file);
        // Marking the entry ready stops Find from overwriting the replacement with an early or
        // built-in picture.
        p.Ready = true;
    }
}

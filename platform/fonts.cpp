#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace {
// The Tahoma-compatible faces a system may have, and the family each file declares.
struct Face {
    const char* File;
    const char* Family;
};
constexpr Face kFaces[] = {
    {"/usr/share/wine/fonts/tahoma.ttf", "Tahoma"},
    {"/usr/share/fonts/truetype/wine/tahoma.ttf", "Tahoma"},
};
const char* const kFallbackFamily = "DejaVu Sans";

// The first face the system has, or none. Looked up once: the windows name the family long before the face
// is registered.
const Face* installedFace() {
    static const Face* face = [] {
        for (const Face& f : kFaces)
            if (QFile::exists(QString::fromLatin1(f.File))) return &f;
        return static_cast<const Face*>(nullptr);
    }();
    return face;
}

QString& family() {
    static QString f = QString::fromLatin1(installedFace() ? installedFace()->Family : kFallbackFamily);
    return f;
}
} // namespace

QString RegisterAppFont() {
    static bool done = false;
    if (done) return family();
    done = true;
    // Only the regular face is registered. The bold file shipped beside it has the regular strokes spread
    // wider, so bold labels would look letter-spaced rather than heavy; without a bold face of the family
    // the font engine thickens the regular strokes and keeps their advances.
    const Face* face = installedFace();
    const int id = face ? QFontDatabase::addApplicationFont(QString::fromLatin1(face->File)) : -1;
    const QStringList fams = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // A file that does not load leaves the fallback; one that declares another family is taken at its word.
    family() = fams.isEmpty() ? QString::fromLatin1(kFallbackFamily) : fams.first();
    return family();
}

QString AppFontFamily() {
    return family();
}

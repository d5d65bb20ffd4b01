#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace {
QString& family() {
    static QString f = QStringLiteral("DejaVu Sans");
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
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"}) {
        if (!QFile::exists(QString::fromLatin1(file))) continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id < 0) continue;
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        if (!fams.isEmpty()) {
            family() = fams.first();
            break;
        }
    }
    return family();
}

QString AppFontFamily() {
    return family();
}

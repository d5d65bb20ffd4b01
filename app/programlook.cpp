#include "app/programlook.h"

#include "platform/fonts.h"
#include "platform/skinstyle.h"

#include <QApplication>
#include <QFont>

namespace {
// A built-in icon of the skin, with its picture for doubled pixel density.
QIcon SkinIcon(const char* stem) {
    const QString base = QStringLiteral(":/skin/") + QLatin1String(stem);
    QIcon icon;
    icon.addFile(base + QStringLiteral(".png"), QSize(32, 32));
    icon.addFile(base + QStringLiteral("@2x.png"), QSize(64, 64));
    return icon;
}
} // namespace

void ApplyProgramLook() {
    QFont font(RegisterAppFont());
    font.setPointSize(8);
    QApplication::setFont(font);
    auto* style = new TSkinStyle(
        {SkinIcon("MsgInformation"), SkinIcon("MsgQuestion"), SkinIcon("MsgWarning"), SkinIcon("MsgError")});
    // The application takes the style over (and deletes the one it replaces). The palette is set outright so
    // that no desktop theme's colours mix in.
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

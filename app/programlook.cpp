#include "app/programlook.h"

#include "platform/fonts.h"
#include "platform/skinstyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {
const char* const kWithoutText = "corvanaWithoutText";
bool g_fontInUse = false;

// A built-in icon of the skin, with its picture for doubled pixel density.
QIcon SkinIcon(const char* stem) {
    const QString base = QStringLiteral(":/skin/") + QLatin1String(stem);
    QIcon icon;
    icon.addFile(base + QStringLiteral(".png"), QSize(32, 32));
    icon.addFile(base + QStringLiteral("@2x.png"), QSize(64, 64));
    return icon;
}

// A window is polished soon after it is made (a posted request), at the latest as it is shown, and always
// before its first layout measures a text. Its widgets are polished on their own, also while the window is
// hidden (the ini's layout shows them): they do not count.
class FirstTextWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !widget->property(kWithoutText).toBool()) UseProgramFont();
        }
        return false;
    }
};

FirstTextWatch* g_watch = nullptr;

void setProgramFont() {
    g_fontInUse = true;
    if (g_watch) {
        qApp->removeEventFilter(g_watch);
        g_watch->deleteLater();
        g_watch = nullptr;
    }
    QFont font(RegisterAppFont());
    font.setPointSize(8);
    QApplication::setFont(font);
}
} // namespace

void ApplyProgramLook(FontLoad load) {
    if (load == FontLoad::Now) {
        setProgramFont();
    } else {
        g_fontInUse = false;
        if (!g_watch) {
            g_watch = new FirstTextWatch(qApp);
            qApp->installEventFilter(g_watch);
        }
    }
    auto* style = new TSkinStyle([] {
        return TSkinStyle::TBoxIcons{SkinIcon("MsgInformation"), SkinIcon("MsgQuestion"),
                                     SkinIcon("MsgWarning"), SkinIcon("MsgError")};
    });
    // The application takes the style over (and deletes the one it replaces). The palette is set outright so
    // that no desktop theme's colours mix in.
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

void UseProgramFont() {
    if (!g_fontInUse) setProgramFont();
}

bool ProgramFontInUse() {
    return g_fontInUse;
}

void MarkWithoutText(QWidget* window) {
    window->setProperty(kWithoutText, true);
}

bool ShowsText(const QWidget* window) {
    const auto widgets = window->findChildren<const QWidget*>();
    for (const QWidget* w : widgets) {
        if (!w->toolTip().isEmpty()) return true;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
            return true;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty())
            return true;
        if (const auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().isEmpty())
            return true;
    }
    return !window->toolTip().isEmpty();
}

/*
 * Gives a window its title, the ini file's captions, the backdrop picture and skin callback, then
 * the ini layout; the ini steps are skipped when there is no ini file.
 */
#include "app/windowsetup.h"

#include "app/captions.h"
#include "app/formres.h"
#include "app/globalvar.h"

#include <QLabel>

void SetUpWindow(QWidget* window, const char* section, QLabel* backdrop, const char* background,
                 const std::function<void()>& skin) {
    window->setWindowTitle(QString::fromUtf8(g_Var.AppTitle));
    if (g_Var.IniFile) {
        CIniLock lock(*g_Var.IniFile);
        LoadCaptions(window, section, lock.Reader());
    }
    if (FormRes && background) backdrop->setPixmap(FormRes->Pixmap(background));
    if (skin) skin();
    // A second, separate lock: the skin runs without the ini lock held, and the layout read here
    // comes after it so the ini positions win.
    if (g_Var.IniFile) {
        CIniLock lock(*g_Var.IniFile);
        LoadLayout(window, section, lock.Reader());
    }
}

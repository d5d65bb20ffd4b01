// Renders of windows for a person to look at: the program's look for the life of a test, and the saving of
// renders to the build folder's screenshots/ (SCREENSHOT_DIR, set by the test target) and to the gallery.
#pragma once

#include "app/programlook.h"
#include "support/gallery.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

// The program's font, style and palette while it lives; what was there before afterwards.
class ProgramLook {
public:
    explicit ProgramLook(FontLoad load = FontLoad::Now)
        : m_font(QApplication::font()), m_palette(QApplication::palette()),
          m_style(QApplication::style()->name()) {
        ApplyProgramLook(load);
    }
    ~ProgramLook() {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;

private:
    QFont m_font;
    QPalette m_palette;
    QString m_style;
};

// Saves a render to <SCREENSHOT_DIR>/<name>.png, and to the gallery when it is one of the gallery's screens.
inline void SavePicture(const QPixmap& shot, const char* name) {
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(QLatin1String(name)))) << name;
    EXPECT_TRUE(AddToGallery(shot.toImage(), QLatin1String(name))) << name;
}

// Renders `w` (after the events waiting for it) and saves it as above; `size` when given is the size the
// render must have.
inline void SaveScreen(QWidget* w, const char* name, QSize size = {}) {
    QApplication::processEvents();
    const QPixmap shot = w->grab();
    if (size.isValid()) {
        EXPECT_EQ(shot.size(), size) << name;
    }
    SavePicture(shot, name);
}

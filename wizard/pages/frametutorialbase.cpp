/*
 * Shared base of the tutorial pages: it places one skin picture and, on entry, passes straight
 * through when the ini file asks to skip tutorials.
 */
#include "wizard/pages/frametutorialbase.h"

#include "app/formres.h"
#include "app/globalvar.h"
#include "wizard/base/navigation.h"

#include <QLabel>

TFrameTutorialBase::TFrameTutorialBase(QWidget* parent, const char* pictureName, QPoint topLeft)
    : TFrameNavPage(parent) {
    // Without FormRes the pixmap is null, so the label gets a zero size at topLeft.
    const QPixmap picture = FormRes ? FormRes->Pixmap(pictureName) : QPixmap();
    m_picture = MakePagePicture(this, pictureName, QRect(topLeft, picture.size()));
    m_picture->setPixmap(picture);
}

bool TFrameTutorialBase::CanEnter(TFrameBase* from, int direction, LPARAM param) {
    // Read on every entry, so a changed ini file counts from the next page change.
    if (g_Var.ReadIniBool("Setting", "SkipTutorial", false)) {
        // Any direction other than DIR_FORWARD is handled as backward.
        if (direction == DIR_FORWARD)
            BtnNextClick();
        else
            BtnBackClick();
    }
    return TFrameNavPage::CanEnter(from, direction, param);
}

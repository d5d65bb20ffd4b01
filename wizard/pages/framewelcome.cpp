/*
 * Builds the welcome page by renaming the inherited button row. Back becomes a hidden User Guide
 * button and Next becomes Start, while a bold 18-pixel welcome text fills the box. Clicking the
 * back button runs the page's own TUserGuideAction, whose installer timer is exposed as
 * TimerInstAcrobat.
 */
#include "wizard/pages/framewelcome.h"

#include "controls/trifacebtn.h"
#include "platform/fonts.h"
#include "wizard/base/pagecontrols.h"
#include "wizard/userguideaction.h"

#include <QGroupBox>
#include <QLabel>

TFrameWelcome::TFrameWelcome(QWidget* parent) : TFrameNavPage(parent, "BtnStart", "Start") {
    // The back button's place holds the user guide, hidden; there is no page before this one.
    BtnUG = BtnBack;
    BtnUG->setObjectName(QStringLiteral("BtnUG"));
    BtnUG->setText(QStringLiteral("User Guide"));
    BtnUG->hide();
    // BtnStart is only an alias of BtnNext, so Start goes through the base page's forward
    // navigation.
    BtnStart = BtnNext;
    GBoxWelcome = AddContentBox("GBoxWelcome", "Welcome", kTextBoxHeight);
    LbInfo1 = MakeLabel(GBoxWelcome, "LbInfo1", "Welcome to the Setup Wizard for your QVN-512WA.",
                        QRect(20, 30, 510, 120), true);
    QFont info(AppFontFamily());
    info.setPixelSize(18);
    info.setBold(true);
    LbInfo1->setFont(info);
    UserGuide = new TUserGuideAction(this);
    TimerInstAcrobat = UserGuide->TimerInstAcrobat;
}

void TFrameWelcome::BtnBackClick() {
    UserGuide->Run();
}

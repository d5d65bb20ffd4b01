#include "wizard/pages/framewelcome.h"

#include "controls/trifacebtn.h"
#include "platform/fonts.h"
#include "wizard/base/framenavpage.h"
#include "wizard/base/navigation.h"
#include "wizard/base/whitegroupbox.h"
#include "wizard/userguideaction.h"

#include <QGroupBox>
#include <QLabel>

TFrameWelcome::TFrameWelcome(QWidget* parent) : TFrameBase(parent) {
    resize(600, 323);
    ImgBG = MakePagePicture(this, "ImgBG", QRect(0, 0, 600, 323));
    GBoxWelcome = MakeWhiteGroupBox(this, "GBoxWelcome", "Welcome", QRect(25, 8, 550, 250));
    LbInfo1 = new QLabel(QStringLiteral("Welcome to the Setup Wizard for your QVN-512WA."), GBoxWelcome);
    LbInfo1->setObjectName(QStringLiteral("LbInfo1"));
    LbInfo1->setGeometry(20, 30, 510, 120);
    LbInfo1->setWordWrap(true);
    LbInfo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont info(AppFontFamily());
    info.setPixelSize(18);
    info.setBold(true);
    LbInfo1->setFont(info);
    BtnExit = MakePageButton(this, "BtnExit", "Exit", kExitLeft);
    BtnUG = MakePageButton(this, "BtnUG", "User Guide", kBackLeft);
    BtnUG->hide();
    BtnStart = MakePageButton(this, "BtnStart", "Start", kNextLeft);
    UserGuide = new TUserGuideAction(this);
    TimerInstAcrobat = UserGuide->TimerInstAcrobat;

    connect(BtnExit, &QPushButton::clicked, this, [] { PostPageNav(NAV_EXIT); });
    connect(BtnUG, &QPushButton::clicked, this, [this] { UserGuide->Run(); });
    connect(BtnStart, &QPushButton::clicked, this, [] { PostPageNav(NAV_NEXT); });
}

void TFrameWelcome::InitFrame() {
    ApplyPageSkin(this);
    TFrameBase::InitFrame();
}

QAbstractButton* TFrameWelcome::ForwardButton() const {
    return BtnStart;
}

#include "wizard/pages/framesetwlmethod.h"

#include "app/globalvar.h"
#include "app/records.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"
#include "wizard/base/whitegroupbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TFrameSetWlMethod::TFrameSetWlMethod(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSetWlMethod = MakeWhiteGroupBox(this, "GBoxSetWlMethod", "", QRect(25, 8, 550, 274));
    LbSetWlInfo = MakeLabel(GBoxSetWlMethod, "LbSetWlInfo", "Wireless Configuration", QRect(20, 16, 500, 18));
    QFont bold = LbSetWlInfo->font();
    bold.setBold(true);
    LbSetWlInfo->setFont(bold);
    RBtnManual = MakeRadio(GBoxSetWlMethod, "RBtnManual", "Manual Setup", QRect(30, 46, 480, 18));
    RBtnWPS = MakeRadio(GBoxSetWlMethod, "RBtnWPS", "Wi-Fi Protected Setup (WPS)", QRect(30, 70, 480, 18));
    RBtnManual->setChecked(true);
    LbSetWlMsg = MakeLabel(GBoxSetWlMethod, "LbSetWlMsg", "", QRect(30, 102, 500, 124), true);
    LbClickNext =
        MakeLabel(GBoxSetWlMethod, "LbClickNext", "Click Next to continue", QRect(280, 244, 250, 16));
    LbClickNext->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool TFrameSetWlMethod::CanEnter(TFrameBase* from, int direction, LPARAM param) {
    if (direction == DIR_FORWARD) {
        RBtnManual->setChecked(true);
        const char* key =
            g_Var.DeviceMode == DEVICE_AP ? "SetWlMethod_AP_MODE_MSG" : "SetWlMethod_BRIDGE_MODE_MSG";
        LbSetWlMsg->setText(QString::fromStdString(g_Var.ReadIni("String", key, "")));
    }
    return TFrameNavPage::CanEnter(from, direction, param);
}

void TFrameSetWlMethod::BtnNextClick() {
    if (RBtnWPS->isChecked())
        g_Var.WlMethod = 0;
    else if (RBtnManual->isChecked())
        g_Var.WlMethod = 1;
    PostPageNav(NAV_NEXT);
}

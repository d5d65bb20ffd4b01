/*
 * Offers the choice between a manual wireless setup and WPS, records it in g_Var.WlMethod on Next
 * and moves on. The text under the choices comes from the ini, picked by the device mode.
 */
#include "wizard/pages/framesetwlmethod.h"

#include "app/globalvar.h"
#include "app/records.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TFrameSetWlMethod::TFrameSetWlMethod(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSetWlMethod = AddContentBox("GBoxSetWlMethod", "", kWirelessBoxHeight);
    LbSetWlInfo = MakeLabel(GBoxSetWlMethod, "LbSetWlInfo", "Wireless Configuration", QRect(20, 16, 500, 18));
    SetBold(LbSetWlInfo);
    RBtnManual = MakeRadio(GBoxSetWlMethod, "RBtnManual", "Manual Setup", QRect(30, 46, 480, 18));
    RBtnWPS = MakeRadio(GBoxSetWlMethod, "RBtnWPS", "Wi-Fi Protected Setup (WPS)", QRect(30, 70, 480, 18));
    RBtnManual->setChecked(true);
    LbSetWlMsg = MakeLabel(GBoxSetWlMethod, "LbSetWlMsg", "", QRect(30, 102, 500, 124), true);
    LbClickNext = MakeClickNext(GBoxSetWlMethod, QRect(280, 244, 250, 16));
}

void TFrameSetWlMethod::EnterForward() {
    RBtnManual->setChecked(true);
    // Any mode other than DEVICE_AP gets the bridge text; a missing ini entry leaves the label
    // empty.
    const char* key =
        g_Var.DeviceMode == DEVICE_AP ? "SetWlMethod_AP_MODE_MSG" : "SetWlMethod_BRIDGE_MODE_MSG";
    LbSetWlMsg->setText(QString::fromStdString(g_Var.ReadIni("String", key, "")));
}

void TFrameSetWlMethod::BtnNextClick() {
    // WPS is stored as 0 and manual as 1; with neither checked the previous value stays.
    if (RBtnWPS->isChecked())
        g_Var.WlMethod = 0;
    else if (RBtnManual->isChecked())
        g_Var.WlMethod = 1;
    PostPageNav(NAV_NEXT);
}

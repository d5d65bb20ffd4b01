/*
 * Lets the user choose the device mode, access point or wireless bridge. Entering forward sends a
 * mode query over FormUDP, and the reply reaches IdleMessage as a UM_UDP_RESULT for
 * UDP_REQ_GET_CONFIG. Both that reply and AfterEnter check the radio button matching
 * g_Var.DeviceMode. Next moves on with no request when the choice equals the stored mode;
 * otherwise it stores the choice, runs a set-mode page request and hands the result to
 * NextAfterWait together with ER_CONNECT. Back sends a logout before the base step back.
 */
#include "wizard/pages/framewlmodesel.h"

#include "app/debug.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "app/records.h"
#include "link/formudp.h"
#include "link/pagerequests.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TFrameWlModeSel::TFrameWlModeSel(QWidget* parent) : TFrameNavPage(parent) {
    GBoxWlModeSel = AddContentBox("GBoxWlModeSel", "Wireless Modes", kWirelessBoxHeight);
    RBtnAPMode = MakeRadio(GBoxWlModeSel, "RBtnAPMode", "Access Point", QRect(20, 22, 360, 18));
    LbAPModeInfo =
        MakeLabel(GBoxWlModeSel, "LbAPModeInfo",
                  "Select this option to use the QVN-514WBR in to an Access Point. This will allow you "
                  "to add or upgrade you wireless connection to wireless N and share wireless access "
                  "with others.",
                  QRect(38, 42, 362, 58), true);
    Image1 = MakePagePicture(GBoxWlModeSel, "Image1", QRect(414, 18, 120, 84));
    Image1->setPixmap(QPixmap(QStringLiteral(":/skin/WlModeAP.png")));
    RBtnWirelessBridge = MakeRadio(GBoxWlModeSel, "RBtnWirelessBridge", "AP Client", QRect(20, 112, 360, 18));
    LbWirelessBridgeInfo =
        MakeLabel(GBoxWlModeSel, "LbWirelessBridgeInfo",
                  "Select option to allow the QVN-514WBR to work as a wireless network adapter. "
                  "Use this mode to add wireless connectivity to you gaming console or Ethernet "
                  "enable device.",
                  QRect(38, 132, 362, 58), true);
    Image2 = MakePagePicture(GBoxWlModeSel, "Image2", QRect(414, 108, 120, 84));
    Image2->setPixmap(QPixmap(QStringLiteral(":/skin/WlModeBridge.png")));
    Label1 = MakeLabel(GBoxWlModeSel, "Label1",
                       "Note: Additional AP Modes (Bridge and WDS) can be configured using the Web Browser, "
                       "please consult the User\u2019s Guide for more information.",
                       QRect(20, 214, 510, 44), true);
}

// The wizard window sets access-point mode when it is made; this page may be made after the device reported
// its mode, which must stay.
void TFrameWlModeSel::InitFrame() {
    RBtnAPMode->setChecked(true);
    TFrameNavPage::InitFrame();
}

void TFrameWlModeSel::EnterForward() {
    // Without FormUDP no query goes out, and the page shows whatever mode is already stored.
    if (FormUDP) ModeQueryRequest().Send(*FormUDP);
}

void TFrameWlModeSel::AfterEnter(TFrameBase* from, int direction, LPARAM param) {
    // Runs on entry from either direction, so coming back also reselects the stored mode.
    ShowDeviceMode();
    TFrameNavPage::AfterEnter(from, direction, param);
}

void TFrameWlModeSel::ShowDeviceMode() {
    if (g_Var.DeviceMode == DEVICE_AP) {
        LogText("g_Var.DeviceMode DEVICE_AP");
        RBtnAPMode->setChecked(true);
    } else if (g_Var.DeviceMode == DEVICE_WBRIDGE) {
        LogText("g_Var.DeviceMode DEVICE_WBRIDGE");
        RBtnWirelessBridge->setChecked(true);
    } else {
        LogText("g_Var.DeviceMode != DEVICE_AP, DEVICE_WBRIDGE");
    }
}

void TFrameWlModeSel::BtnNextClick() {
    // When neither button is checked the stored mode is used, so chosen equals g_Var.DeviceMode
    // and no request is made. For example, with DeviceMode DEVICE_WBRIDGE and Access Point
    // checked, chosen is DEVICE_AP, which differs, so ApplyDeviceMode runs.
    const int chosen = RBtnAPMode->isChecked()           ? DEVICE_AP
                       : RBtnWirelessBridge->isChecked() ? DEVICE_WBRIDGE
                                                         : g_Var.DeviceMode;
    if (chosen == g_Var.DeviceMode) {
        // Nothing to change, so navigation is posted instead of a request being sent.
        PostPageNav(NAV_NEXT);
        return;
    }
    // Kept whatever the outcome: Next again with the same choice moves on without a request.
    g_Var.DeviceMode = chosen;
    ApplyDeviceMode();
}

void TFrameWlModeSel::ApplyDeviceMode() {
    // The request carries g_Var.DeviceMode, which BtnNextClick set just before.
    const int result = RunRequest(DeviceModePageRequest(g_Var.DeviceMode));
    // Only a result of 1 counts as success; any other value leaves the radio buttons as the user
    // set them.
    if (result == 1) ShowDeviceMode(); // the mode the device reported
    NextAfterWait(result == 1, "ER_CONNECT");
}

void TFrameWlModeSel::BtnBackClick() {
    if (FormUDP) FormUDP->SendLogout(0);
    TFrameNavPage::BtnBackClick();
}

void TFrameWlModeSel::IdleMessage(TMessage& msg) {
    // All other idle messages are ignored by this page.
    if (msg.Msg == UM_UDP_RESULT && static_cast<int>(msg.WParam) == UDP_REQ_GET_CONFIG) ShowDeviceMode();
}

#include "wizard/pages/framewlprofssid.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {
constexpr int kMaxSSID = sizeof(tag_WL_PROFILE::SSID) - 1; // 32
} // namespace

TFrameWlProfSSID::TFrameWlProfSSID(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSSID = AddContentBox("GBoxSSID", "Wireless Network", kWirelessBoxHeight);
    LbSSID = MakeLabel(GBoxSSID, "LbSSID", "SSID:", QRect(40, 40, 110, 21));
    EdtSSID = MakeEdit(GBoxSSID, "EdtSSID", QRect(160, 40, 280, 21), kMaxSSID);
}

void TFrameWlProfSSID::EnterForward() {
    const std::string name =
        g_Var.DeviceMode == DEVICE_AP
            ? g_Var.ReadIni("Setting", "SSID", std::string(FieldText(g_Var.NewWlProfile.SSID)))
            : g_Var.SurveyAP.SSID;
    SetEditName(EdtSSID, ShowName(name, g_Var.NameCodePage));
}

QWidget* TFrameWlProfSSID::FirstFocus() const {
    return EdtSSID;
}

void TFrameWlProfSSID::BtnNextClick() {
    if (EdtSSID->text().isEmpty()) {
        ShowMessage("ER_Empty_SSID");
        SafeSetFocus(EdtSSID);
        return;
    }
    // A name shortened by hand that is still too long as UTF-8 is never cut behind the user's back.
    if (!EditFits(EdtSSID)) {
        SafeSetFocus(EdtSSID);
        return;
    }
    // Taken as typed: no trimming, any characters; a name left as it came goes back byte for byte.
    CopyText(g_Var.NewWlProfile.SSID, EditText(EdtSSID, kMaxSSID));
    g_Var.NewWlProfile.StdChannel = 0;
    g_Var.NewWlProfile.ExtChannel = 0;
    PostPageNav(NAV_NEXT);
}

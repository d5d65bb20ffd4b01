/*
 * The wireless profile's security page: a drop-down of the three security modes, preselected on
 * forward entry and written into the new profile on Next. InitFrame fills the list with codes 0 to
 * 2; CanEnter then selects one by code, and BtnNextClick reads the code back and posts the move
 * on.
 */
#include "wizard/framewlprofsecurity.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "wizard/navigation.h"
#include "wizard/pagecontrols.h"
#include "wizard/whitegroupbox.h"
#include "wizard/wlwaits_tmp.h"

#include <QComboBox>
#include <QGroupBox>

namespace {
// The security mode that goes with an access point heard in the survey: none, WEP, or WPA-PSK for the
// pre-shared-key types; enterprise and unnamed types fall back to none.
int SecurityForSurveyAP(int cipher, int authType) {
    if (cipher == 0) return 0;
    if (cipher == 1) return 1;
    // Example: cipher 2 with authType 3 gives 2 (WPA-PSK); cipher 2 with authType 5 gives 0.
    return authType >= 2 && authType <= 4 ? 2 : 0;
}
} // namespace

TFrameWlProfSecurity::TFrameWlProfSecurity(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSecurity = MakeWhiteGroupBox(this, "GBoxSecurity", "Wireless Security", QRect(25, 8, 550, 274));
    LbSecurity = MakeLabel(GBoxSecurity, "LbSecurity", "Security Mode:", QRect(40, 40, 110, 21));
    CmbSecurity = MakeCombo(GBoxSecurity, "CmbSecurity", QRect(160, 40, 280, 21));
}

void TFrameWlProfSecurity::InitFrame() {
    // Cleared first, so a repeated InitFrame does not append a second set of items.
    CmbSecurity->clear();
    for (int code : {0, 1, 2})
        AddTaggedItem(CmbSecurity, g_Var.SecurityStr[code], code);
    TFrameNavPage::InitFrame();
}

bool TFrameWlProfSecurity::CanEnter(TFrameBase* from, int direction, LPARAM param) {
    // Only a forward entry resets the choice; coming back from a later page keeps what the user
    // picked.
    if (direction == DIR_FORWARD) {
        const int d = g_Var.DeviceMode == DEVICE_AP
                          ? 0
                          : SecurityForSurveyAP(g_Var.SurveyAP.Cipher, g_Var.SurveyAP.AuthType);
        SelectComboByTag(CmbSecurity, d);
    }
    return TFrameNavPage::CanEnter(from, direction, param);
}

void TFrameWlProfSecurity::BtnNextClick() {
    tag_WL_PROFILE& p = g_Var.NewWlProfile;
    // Falls back to 0 (none) when nothing is selected, and mode 0 passes the profile to
    // ResetSecurity.
    p.SecurityMode = SelectedTag(CmbSecurity, 0);
    if (p.SecurityMode == 0) ResetSecurity(p);
    PostPageNav(NAV_NEXT);
}

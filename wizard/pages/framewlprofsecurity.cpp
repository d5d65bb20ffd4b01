/*
 * Sets the new profile's security mode from a list filled once in InitFrame with the offered
 * codes. Each forward entry preselects a mode from the device mode, the profile's stored mode and
 * the surveyed access point.
 */
#include "wizard/pages/framewlprofsecurity.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "link/profilerules.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QComboBox>
#include <QGroupBox>

TFrameWlProfSecurity::TFrameWlProfSecurity(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSecurity = AddContentBox("GBoxSecurity", "Wireless Security", kWirelessBoxHeight);
    LbSecurity = MakeLabel(GBoxSecurity, "LbSecurity", "Security Mode:", QRect(40, 40, 110, 21));
    CmbSecurity = MakeCombo(GBoxSecurity, "CmbSecurity", QRect(160, 40, 280, 21));
}

void TFrameWlProfSecurity::InitFrame() {
    CmbSecurity->clear();
    for (int code : kOfferedSecurity)
        AddTaggedItem(CmbSecurity, g_Var.SecurityStr[code], code);
    TFrameNavPage::InitFrame();
}

void TFrameWlProfSecurity::EnterForward() {
    SelectComboByTag(CmbSecurity,
                     PreselectSecurity(g_Var.DeviceMode, g_Var.NewWlProfile.SecurityMode, g_Var.SurveyAP));
}

void TFrameWlProfSecurity::BtnNextClick() {
    tag_WL_PROFILE& p = g_Var.NewWlProfile;
    p.SecurityMode = SelectedTag(CmbSecurity, SECURITY_NONE);
    // Only the none choice applies ResetSecurity; WEP or WPA leave the stored key fields for the
    // following page to preload.
    if (p.SecurityMode == SECURITY_NONE) ResetSecurity(p);
    PostPageNav(NAV_NEXT);
}

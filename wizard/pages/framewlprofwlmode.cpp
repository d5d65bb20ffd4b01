/*
 * Asks for the 802.11 mode of the new profile. The list holds kOfferedWlModes in order, and each
 * forward entry selects its first code regardless of the mode already in the profile.
 */
#include "wizard/pages/framewlprofwlmode.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "link/profilerules.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QComboBox>
#include <QGroupBox>

TFrameWlProfWlMode::TFrameWlProfWlMode(QWidget* parent) : TFrameNavPage(parent) {
    GBoxWirelessMode = AddContentBox("GBoxWirelessMode", "Wireless Mode", kWirelessBoxHeight);
    LbMode = MakeLabel(GBoxWirelessMode, "LbMode", "Wireless Mode:", QRect(40, 40, 110, 21));
    CmbMode = MakeCombo(GBoxWirelessMode, "CmbMode", QRect(160, 40, 280, 21));
}

void TFrameWlProfWlMode::InitFrame() {
    CmbMode->clear();
    for (int code : kOfferedWlModes)
        AddTaggedItem(CmbMode, g_Var.WlModeStr[code], code);
    TFrameNavPage::InitFrame();
}

void TFrameWlProfWlMode::EnterForward() {
    SelectComboByTag(CmbMode, kOfferedWlModes[0]);
}

void TFrameWlProfWlMode::BtnNextClick() {
    // The fallback matches the preselected first code when nothing is selected.
    g_Var.NewWlProfile.WlMode = SelectedTag(CmbMode, kOfferedWlModes[0]);
    PostPageNav(NAV_NEXT);
}

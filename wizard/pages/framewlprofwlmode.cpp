#include "wizard/pages/framewlprofwlmode.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "link/profilerules.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"
#include "wizard/base/whitegroupbox.h"

#include <QComboBox>
#include <QGroupBox>

TFrameWlProfWlMode::TFrameWlProfWlMode(QWidget* parent) : TFrameNavPage(parent) {
    GBoxWirelessMode = MakeWhiteGroupBox(this, "GBoxWirelessMode", "Wireless Mode", QRect(25, 8, 550, 274));
    LbMode = MakeLabel(GBoxWirelessMode, "LbMode", "Wireless Mode:", QRect(40, 40, 110, 21));
    CmbMode = MakeCombo(GBoxWirelessMode, "CmbMode", QRect(160, 40, 280, 21));
}

void TFrameWlProfWlMode::InitFrame() {
    CmbMode->clear();
    for (int code : kOfferedWlModes)
        AddTaggedItem(CmbMode, g_Var.WlModeStr[code], code);
    TFrameNavPage::InitFrame();
}

bool TFrameWlProfWlMode::CanEnter(TFrameBase* from, int direction, LPARAM param) {
    if (direction == DIR_FORWARD) SelectComboByTag(CmbMode, kOfferedWlModes[0]);
    return TFrameNavPage::CanEnter(from, direction, param);
}

void TFrameWlProfWlMode::BtnNextClick() {
    g_Var.NewWlProfile.WlMode = SelectedTag(CmbMode, kOfferedWlModes[0]);
    PostPageNav(NAV_NEXT);
}

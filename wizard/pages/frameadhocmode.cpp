/*
 * Builds the ad-hoc page: a group box with an SSID edit of at most 32 characters and a channel
 * drop-down that stays empty here. DisconnectButtons is called last, once every control exists.
 */
#include "wizard/pages/frameadhocmode.h"

#include "wizard/base/pagecontrols.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TFrameAdhocMode::TFrameAdhocMode(QWidget* parent) : TFrameNavPage(parent) {
    GBoxAdhocMode = AddContentBox("GBoxAdhocMode", "Adhoc Mode", kWirelessBoxHeight);
    LbTitle =
        MakeLabel(GBoxAdhocMode, "LbTitle", "Add your SSID and select your Channel:", QRect(20, 22, 480, 18));
    LbSSID = MakeLabel(GBoxAdhocMode, "LbSSID", "SSID:", QRect(40, 52, 110, 21));
    EdtSSID = MakeEdit(GBoxAdhocMode, "EdtSSID", QRect(160, 52, 280, 21), 32);
    LbChannel = MakeLabel(GBoxAdhocMode, "LbChannel", "Channel:", QRect(40, 84, 110, 21));
    CmbChannel = MakeCombo(GBoxAdhocMode, "CmbChannel", QRect(160, 84, 120, 21));
    DisconnectButtons();
}

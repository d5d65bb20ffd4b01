/*
 * Lays out the network type page: two radio buttons, Adhoc and Infrastructure, each with a wrapped
 * explanation 18 pixels further in beneath it, inside a wireless-sized content box; neither button
 * is checked here.
 */
#include "wizard/pages/framewlconfig.h"

#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

TFrameWlConfig::TFrameWlConfig(QWidget* parent) : TFrameNavPage(parent) {
    GBoxWlConfig = AddContentBox("GBoxWlConfig", "Wireless Configuration", kWirelessBoxHeight);
    RBtnAdhoc = MakeRadio(GBoxWlConfig, "RBtnAdhoc", "Adhoc", QRect(20, 24, 400, 18));
    LbAdhocInfo =
        MakeLabel(GBoxWlConfig, "LbAdhocInfo",
                  "Use this mode if you only plan to have a completely wireless network environment.",
                  QRect(38, 44, 480, 40), true);
    RBtnInfrastructure =
        MakeRadio(GBoxWlConfig, "RBtnInfrastructure", "Infrastructure", QRect(20, 96, 400, 18));
    LbInfrastructureInfo =
        MakeLabel(GBoxWlConfig, "LbInfrastructureInfo",
                  "Use this mode if you are planning to connect a Access Point or Wireless Router.",
                  QRect(38, 116, 480, 40), true);
    // Runs last, after every control is in place, so the page's navigation buttons are left
    // unhooked.
    DisconnectButtons();
}

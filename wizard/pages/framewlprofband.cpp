#include "wizard/pages/framewlprofband.h"

#include "wizard/base/pagecontrols.h"

#include <QGroupBox>

TFrameWlProfBand::TFrameWlProfBand(QWidget* parent) : TFrameNavPage(parent) {
    // Captioned with their own names: the page was never given texts of its own.
    GBoxWirelessBand = AddContentBox("GBoxWirelessBand", "GBoxWirelessBand", kWirelessBoxHeight);
    LbBand = MakeLabel(GBoxWirelessBand, "LbBand", "LbBand", QRect(40, 40, 110, 21));
    CmbBand = MakeCombo(GBoxWirelessBand, "CmbBand", QRect(160, 40, 280, 21));
}

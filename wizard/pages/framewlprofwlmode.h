// TFrameWlProfWlMode: the 802.11 mode page of the profile sub-wizard.
#pragma once

#include "wizard/base/framenavpage.h"

class QComboBox;
class QGroupBox;

class TFrameWlProfWlMode : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlProfWlMode(QWidget* parent = nullptr);

    // Fills the list from the display strings.
    void InitFrame() override;

    QGroupBox* GBoxWirelessMode;
    QLabel* LbMode;
    QComboBox* CmbMode;

protected:
    // Going forward: b/g/n mixed; the device's current mode is never shown.
    void EnterForward() override;
    void BtnNextClick() override;
};

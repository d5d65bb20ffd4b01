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
    // Going forward: b/g/n mixed; the device's current mode is never shown.
    bool CanEnter(TFrameBase* from, int direction, LPARAM param) override;

    QGroupBox* GBoxWirelessMode;
    QLabel* LbMode;
    QComboBox* CmbMode;

protected:
    void BtnNextClick() override;
};

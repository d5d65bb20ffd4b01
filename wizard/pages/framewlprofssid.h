// TFrameWlProfSSID: the network name page of the profile sub-wizard.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QLineEdit;

class TFrameWlProfSSID : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlProfSSID(QWidget* parent = nullptr);

    QGroupBox* GBoxSSID;
    QLabel* LbSSID;
    QLineEdit* EdtSSID;

protected:
    // Going forward: the configured name (else the profile's) as an access point; the picked access
    // point's name as a bridge.
    void EnterForward() override;
    QWidget* FirstFocus() const override;
    void BtnNextClick() override;
};

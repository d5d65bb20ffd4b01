// TFrameWlProfSecurity: the security mode page of the profile sub-wizard (none, WEP, WPA-PSK).
#pragma once

#include "wizard/base/framenavpage.h"

class QComboBox;
class QGroupBox;

class TFrameWlProfSecurity : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlProfSecurity(QWidget* parent = nullptr);

    // Fills the list from the display strings.
    void InitFrame() override;

    QGroupBox* GBoxSecurity;
    QLabel* LbSecurity;
    QComboBox* CmbSecurity;

protected:
    // Going forward: none as an access point; as a bridge what the picked access point uses.
    void EnterForward() override;
    void BtnNextClick() override;
};

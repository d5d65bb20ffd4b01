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
    // Going forward: none as an access point; as a bridge what the picked access point uses.
    bool CanEnter(TFrameBase* from, int direction, LPARAM param) override;

    QGroupBox* GBoxSecurity;
    QLabel* LbSecurity;
    QComboBox* CmbSecurity;

protected:
    void BtnNextClick() override;
};

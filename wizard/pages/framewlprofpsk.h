// TFrameWlProfPSK: the WPA passphrase page of the profile sub-wizard - WPA version and pre-shared key; the
// cipher follows from the version.
#pragma once

#include "wizard/base/framenavpage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

class TFrameWlProfPSK : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlProfPSK(QWidget* parent = nullptr);

    // Fills the WPA version list.
    void InitFrame() override;

    // Shows the cipher that goes with the selected version.
    void CmbWPAModeSelect();
    // True when the passphrase is acceptable; otherwise the error has been shown.
    bool CheckPassphrase();

    QGroupBox* GBoxPSK;
    QLabel* LbWPAMode;
    QComboBox* CmbWPAMode;
    QLabel* LbPassphrase;
    QLineEdit* EdtPassphrase;
    QLabel* LbCipher;
    QLabel* LbCipherValue;

protected:
    // Going forward: the version from the profile (as a bridge from the picked access point) and the
    // passphrase from the profile.
    void EnterForward() override;
    QWidget* FirstFocus() const override;
    void BtnNextClick() override;
};

// TFramePassword: the password page - logs in to the chosen device and reads its configuration.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class TFramePassword : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFramePassword(QWidget* parent = nullptr);

    // The texts, then the factory password beside the field.
    void InitFrame() override;

    QGroupBox* GBoxPassword;
    QLabel* LbPassword;
    QLineEdit* EdtPassword;
    QLabel* LbDefPswd;
    QLabel* LbInfo1;
    // The forward button, "Login".
    TTrifaceBtn* BtnLogin;

protected:
    // Going forward the field shows the password last used (the factory one at first).
    void EnterForward() override;
    QWidget* FirstFocus() const override;
    // The typed password becomes the cipher key; login and configuration read in the progress window.
    void BtnNextClick() override;
};

// TFrameWlProfWEP: the WEP key page of the profile sub-wizard - key length, key and authentication.
#pragma once

#include "wizard/base/framenavpage.h"

#include <string>

class QComboBox;
class QGroupBox;
class QLineEdit;

class TFrameWlProfWEP : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlProfWEP(QWidget* parent = nullptr);

    // Fills the key length list.
    void InitFrame() override;

    // A key length was picked: the key box takes as many characters as a hexadecimal key of it, and empties.
    void CmbWEPSelect();
    // 0 an ASCII key, 1 a hexadecimal key; -1 after the error was shown.
    int CheckKey(int code);

    QGroupBox* GBoxWEP;
    QLabel* LbWEP;
    QComboBox* CmbWEP;
    QLabel* LbWEPKey;
    QLineEdit* EdtKey1;
    QLabel* LbAuthen;
    QComboBox* CmbAuthen;

protected:
    // Going forward: the lists and the key from the profile (Auto is offered to an access point only).
    void EnterForward() override;
    QWidget* FirstFocus() const override;
    void BtnNextClick() override;
};

// TFrameSetWlMethod: the wireless set-up method page - WPS or manual set-up; the wizard routes on the choice.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QRadioButton;

class TFrameSetWlMethod : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameSetWlMethod(QWidget* parent = nullptr);

    QGroupBox* GBoxSetWlMethod;
    QLabel* LbSetWlInfo;
    QRadioButton* RBtnManual;
    QRadioButton* RBtnWPS;
    QLabel* LbSetWlMsg;
    QLabel* LbClickNext;

protected:
    // Going forward: Manual selected, and the explanation for the device's mode from the ini file.
    void EnterForward() override;
    void BtnNextClick() override;
};

// TFrameSuccess: the last page of the wizard - the device is configured; Exit or Back.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QLabel;

class TFrameSuccess : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameSuccess(QWidget* parent = nullptr);

    QGroupBox* GBoxSuccess;
    QLabel* LbSuccess1;
    QLabel* LbSuccess2;
};

// TFrameWlConfig: the network type page (ad-hoc or infrastructure); hosted, initialised, never shown: no
// route leads to it and its buttons do nothing.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QRadioButton;

class TFrameWlConfig : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlConfig(QWidget* parent = nullptr);

    QGroupBox* GBoxWlConfig;
    QRadioButton* RBtnAdhoc;
    QLabel* LbAdhocInfo;
    QRadioButton* RBtnInfrastructure;
    QLabel* LbInfrastructureInfo;
};

// TFrameWlProfBand: the band page of the profile sub-wizard; built and initialised, never shown.
#pragma once

#include "wizard/base/framenavpage.h"

class QComboBox;
class QGroupBox;

class TFrameWlProfBand : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlProfBand(QWidget* parent = nullptr);

    QGroupBox* GBoxWirelessBand;
    QLabel* LbBand;
    QComboBox* CmbBand;
};

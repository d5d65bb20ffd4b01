// TFrameAdhocMode: the ad-hoc settings page; hosted, initialised, never shown: no route leads to it and its
// buttons do nothing.
#pragma once

#include "wizard/base/framenavpage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

class TFrameAdhocMode : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameAdhocMode(QWidget* parent = nullptr);

    QGroupBox* GBoxAdhocMode;
    QLabel* LbTitle;
    QLabel* LbSSID;
    QLineEdit* EdtSSID;
    QLabel* LbChannel;
    QComboBox* CmbChannel;
};

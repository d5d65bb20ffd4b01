// TFrameDevIPCfg: the IP configuration page - the device's fixed address, subnet mask and gateway, checked
// and sent when they differ from the device's.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TFrameIPEditRect;

class TFrameDevIPCfg : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameDevIPCfg(QWidget* parent = nullptr);

    // The page's stated keyboard order, as created: the radio buttons, then gateway, address and mask.
    bool TabsInVisualOrder() const override { return false; }

    QGroupBox* GBoxCfg;
    QLabel* LbCfgInfo;
    QLabel* LbIP;
    QLabel* LbMask;
    QLabel* LbGateway;
    QLabel* LbDNS1;
    QLabel* LbDNS2;
    // Hidden in this product: the page always gives a fixed address.
    QRadioButton* RBtnDHCP;
    QRadioButton* RBtnStatic;
    TFrameIPEditRect* IPEditDNS1;
    TFrameIPEditRect* IPEditDNS2;
    TFrameIPEditRect* IPEditGateway;
    TFrameIPEditRect* IPEditIP;
    TFrameIPEditRect* IPEditMask;
    QLabel* LbStaticIPInfo;
    QLabel* LbClickNext;
    // Under the fields, while a number typed beyond 255 has been taken as 255: says so.
    QLabel* LbIPClamped;

protected:
    // Going forward the fields show the settings to send; coming back they keep what they hold.
    void EnterForward() override;
    // The last-number rule, the address checks, then the send unless nothing changed.
    void BtnNextClick() override;

private:
    // The five address controls take input only while a fixed address is chosen.
    void RBtnDHCPClick();
    // Entering the empty mask proposes the classful mask of the address typed.
    void IPEditMaskEnter();
};

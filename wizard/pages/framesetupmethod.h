// TFrameSetupMethod: the set-up method page - shows the device's current address and lets the user keep an
// automatic one (sent at once) or go on to give it a fixed one.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QLabel;
class QRadioButton;

class TFrameSetupMethod : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameSetupMethod(QWidget* parent = nullptr);

    // Whether the static IP choice is selected; the wizard window routes by it.
    bool IsStaticIPChosen() const;

    QGroupBox* GBoxSetupMethod;
    QLabel* LbCurrentIP;
    QLabel* LbIP;
    QLabel* LbMask;
    QLabel* LbGateway;
    QLabel* LblIP;
    QLabel* LblMask;
    QLabel* LblGateway;
    QRadioButton* RBtnSetIPDHCP;
    QLabel* LbDHCPInfo;
    QRadioButton* RBtnSetIP;
    QLabel* LbSetIPInfo;
    // Hidden in this product: wireless settings only, the device's web pages, advanced settings.
    QRadioButton* RBtnSetWireless;
    QRadioButton* RBtnWebUI;
    QRadioButton* RBtnSetAdvance;
    QLabel* LbClickNext;

protected:
    // Going forward the automatic address is chosen.
    void EnterForward() override;
    // The settings read from the device, and the forward button's caption for the choice.
    void ShowAfresh() override;
    void BtnNextClick() override;

private:
    // The forward button says "Configure" while DHCP is chosen (it sends at once), "Next" otherwise.
    void SetNextCaption(bool dhcp);
    // Sends the DHCP choice unless the device uses DHCP already; true when the device took it.
    bool ApplyDHCP();
};

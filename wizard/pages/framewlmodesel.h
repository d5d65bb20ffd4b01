// TFrameWlModeSel: the device mode page - access point or wireless bridge ("AP Client"). Shows the device's
// mode on entry and sends a set-mode request only when the user picks the other one.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QRadioButton;

class TFrameWlModeSel : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlModeSel(QWidget* parent = nullptr);

    // The wizard starts out in access-point mode.
    void InitFrame() override;
    void AfterEnter(TFrameBase* from, int direction, LPARAM param) override;

    // Checks the radio button of g_Var.DeviceMode (and logs which it was).
    void ShowDeviceMode();

    QGroupBox* GBoxWlModeSel;
    QRadioButton* RBtnAPMode;
    QLabel* LbAPModeInfo;
    QLabel* Image1;
    QRadioButton* RBtnWirelessBridge;
    QLabel* LbWirelessBridgeInfo;
    QLabel* Image2;
    QLabel* Label1;

protected:
    // Going forward: asks the device for its mode; the answer arrives while the page is idle.
    void EnterForward() override;
    void BtnNextClick() override;
    // The device list comes back at once: the logout is not waited for.
    void BtnBackClick() override;
    // The answer to the get-mode request sent on entry.
    void IdleMessage(TMessage& msg) override;

private:
    void ApplyDeviceMode();
};

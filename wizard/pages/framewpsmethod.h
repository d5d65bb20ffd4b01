// TFrameWPSMethod: the WPS page - push button or PIN. In access-point mode the user types the adapter's PIN;
// in bridge mode the page shows the device's own PIN and joins the access point picked on the survey page.
// The run follows the device's WPS status events for up to 180 s inside the progress window.
#pragma once

#include "controls/byteedit.h"
#include "wizard/base/framenavpage.h"

#include <QPointer>
#include <memory>

class CWpsFollower;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TFormWPSSurvey;

class TFrameWPSMethod : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWPSMethod(QWidget* parent = nullptr);
    ~TFrameWPSMethod() override;

    // True while the device runs WPS for this page: from its acceptance of the request to an ending status
    // or the time limit.
    bool WpsRunning() const;
    // The WPS survey dialog while it is open over the page.
    TFormWPSSurvey* SurveyDialog() const;
    // Opens the WPS survey dialog; a picked network name goes into EdtSSID.
    void BtnSelectClick();

    QGroupBox* GBoxWPSMethod;
    QRadioButton* RBtnPBC;
    QLabel* LbPBCInfo;
    QRadioButton* RBtnPIN;
    QLabel* LbSSID;
    TByteEdit* EdtSSID;
    TTrifaceBtn* BtnSelect;
    QLabel* LbDevPIN;
    QLineEdit* EdtPIN;
    QLabel* LbDevPINCode;
    QLabel* LbPINInfo;
    QLabel* LbWPSMethodMsg;
    // Beside the PIN while it is complete but fails its check digit: says why Connect stays grey.
    QLabel* LbPINCheck;

protected:
    // Only going forward: the device's PIN read (bridge), push button chosen, the texts and places of the
    // device mode. Coming back keeps everything as it was.
    void EnterForward() override;
    // Connect: runs WPS and moves on when it ends well.
    void BtnNextClick() override;
    // The device's PIN answer, or everything to the open survey dialog.
    void IdleMessage(TMessage& msg) override;

private:
    void updateinfo();
    void SetModeTexts();
    void LayOut();
    void ReadStationPin();
    // 1 when WPS ended well, 2 otherwise.
    int RunWps();
    // The waiting window's line: what the user does now, and the device's last WPS status (-1: none yet).
    void ShowWpsStatus(int status);

    std::unique_ptr<CRequestPattern> m_pinRead;
    CWpsFollower* m_follower = nullptr; // the running WPS's follower
    QPointer<TFormWPSSurvey> m_dialog;
};

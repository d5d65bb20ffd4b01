#include "wizard/pages/framewpsmethod.h"

#include "app/debug.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/inputcheck.h"
#include "link/pagerequests.h"
#include "link/wpsfollow.h"
#include "link/wpsstatus.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"
#include "wizard/formwpssurvey.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

const char* const kNoPin = "................";

void MoveTop(QWidget* w, int top) {
    w->move(w->x(), top);
}

// Texts of [String] that change with the device mode: {control, key in access-point mode, its default, key
// in bridge mode, its default}.
struct TModeText {
    QLabel* TFrameWPSMethod::*Control;
    const char* ApKey;
    const char* ApDefault;
    const char* BridgeKey;
    const char* BridgeDefault;
};
constexpr TModeText kModeTexts[] = {
    {&TFrameWPSMethod::LbPBCInfo, "WPSMethod_AP_MODE_PBC_MSG", "", "WPSMethod_BRIDGE_MODE_PBC_MSG", ""},
    {&TFrameWPSMethod::LbPINInfo, "WPSMethod_AP_MODE_PIN_MSG", "", "WPSMethod_BRIDGE_MODE_PIN_MSG", ""},
    {&TFrameWPSMethod::LbWPSMethodMsg, "WPSMethod_AP_MODE_MSG", "", "WPSMethod_BRIDGE_MODE_MSG", ""},
    {&TFrameWPSMethod::LbSSID, "WPSMethod_AP_MODE_SSID",
     "Wireless Device SSID:", "WPSMethod_BRIDGE_MODE_SSID", "AP SSID:"},
    {&TFrameWPSMethod::LbDevPIN, "WPSMethod_AP_MODE_DevPIN",
     "Wireless Device PIN:", "WPSMethod_BRIDGE_MODE_DevPIN", "Device PIN:"},
};

} // namespace

TFrameWPSMethod::TFrameWPSMethod(QWidget* parent) : TFrameNavPage(parent, "BtnNext", "Connect") {
    GBoxWPSMethod = AddContentBox("GBoxWPSMethod", "Wi-Fi Protected Setup", kDeviceBoxHeight);
    QWidget* box = GBoxWPSMethod;
    RBtnPBC = MakeRadio(box, "RBtnPBC", "Push Button Method", QRect(15, 22, 400, 18));
    LbPBCInfo =
        MakeLabel(box, "LbPBCInfo",
                  "This device and an adapter is setup automatically by pushing the WPS buttons on each "
                  "respective device. The Push Button Method is recommended.",
                  QRect(33, 42, 500, 30), true);
    RBtnPIN = MakeRadio(box, "RBtnPIN", "PIN Method", QRect(15, 80, 400, 18));
    LbSSID = MakeLabel(box, "LbSSID", "Wireless Device SSID:", QRect(33, 103, 130, 21));
    // Carries the picked access point's name as its bytes, so a name that is not UTF-8 goes out unchanged.
    EdtSSID = new TByteEdit(box, 32);
    EdtSSID->setObjectName(QStringLiteral("EdtSSID"));
    EdtSSID->setGeometry(165, 103, 160, 21);
    BtnSelect = MakePageButton(box, "BtnSelect", "Select", 335, 121);
    LbDevPIN = MakeLabel(box, "LbDevPIN", "Wireless Device PIN:", QRect(33, 103, 130, 21));
    EdtPIN = MakeCharEdit(box, "EdtPIN", QRect(165, 103, 100, 21), 8);
    // Digits only; the device's own PIN is put in as it came.
    EdtPIN->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtPIN));
    LbDevPINCode = MakeLabel(box, "LbDevPINCode", kNoPin, QRect(165, 103, 100, 21));
    LbPINInfo =
        MakeLabel(box, "LbPINInfo",
                  "This device and an adapter is setup by inputing the PIN number from each respective "
                  "device. ",
                  QRect(33, 126, 500, 30), true);
    LbWPSMethodMsg =
        MakeLabel(box, "LbWPSMethodMsg",
                  "When using Wi-Fi Protected Setup, select the one of the two options available, "
                  "refer to your User\u2019s Guide for further instructions.",
                  QRect(15, 190, 520, 56), true);
    // Right of the PIN, two lines at most, so the row beneath stays clear.
    LbPINCheck = MakeLabel(box, "LbPINCheck", "", QRect(275, 99, 260, 28), true);
    QPalette warn = LbPINCheck->palette();
    warn.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    LbPINCheck->setPalette(warn);
    LbPINCheck->hide();
    RBtnPBC->setChecked(true);
    LbSSID->hide();
    EdtSSID->hide();
    BtnSelect->hide();
    LbDevPINCode->hide();

    connect(RBtnPBC, &QRadioButton::clicked, this, [this] { updateinfo(); });
    connect(RBtnPIN, &QRadioButton::clicked, this, [this] { updateinfo(); });
    connect(EdtPIN, &QLineEdit::textChanged, this, [this] { updateinfo(); });
    connect(EdtSSID, &QLineEdit::textChanged, this, [this] { updateinfo(); });
    connect(BtnSelect, &QPushButton::clicked, this, [this] { BtnSelectClick(); });
    updateinfo();
}

TFrameWPSMethod::~TFrameWPSMethod() = default;

TFormWPSSurvey* TFrameWPSMethod::SurveyDialog() const {
    return m_dialog;
}

bool TFrameWPSMethod::WpsRunning() const {
    return m_follower && m_follower->Running();
}

void TFrameWPSMethod::EnterForward() {
    if (g_Var.DeviceMode != DEVICE_AP) ReadStationPin();
    RBtnPBC->setChecked(true);
    updateinfo();
    SetModeTexts();
    LayOut();
}

void TFrameWPSMethod::SetModeTexts() {
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    for (const TModeText& t : kModeTexts) {
        (this->*t.Control)
            ->setText(QString::fromStdString(ap ? g_Var.ReadIni("String", t.ApKey, t.ApDefault)
                                                : g_Var.ReadIni("String", t.BridgeKey, t.BridgeDefault)));
    }
    EdtSSID->SetName(ap ? TShownName() : ShowName(g_Var.SurveyAP.SSID, g_Var.NameCodePage));
}

void TFrameWPSMethod::LayOut() {
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    const int t = RBtnPIN->y();
    // The network-name row keeps its place but is never shown: EdtSSID only carries the survey page's pick.
    MoveTop(LbSSID, t + 23);
    MoveTop(EdtSSID, t + 23);
    MoveTop(BtnSelect, t + 41);
    LbSSID->hide();
    EdtSSID->hide();
    BtnSelect->hide();
    const int pinTop = ap ? t + 23 : t + 46;
    MoveTop(LbDevPIN, pinTop);
    MoveTop(EdtPIN, pinTop);
    MoveTop(LbPINCheck, pinTop - 4);
    MoveTop(LbPINInfo, ap ? t + 46 : t + 69);
    if (ap) {
        EdtPIN->show();
        LbDevPINCode->hide();
    } else {
        LbDevPINCode->setGeometry(EdtPIN->geometry());
        LbDevPINCode->show();
        EdtPIN->hide();
    }
}

void TFrameWPSMethod::ReadStationPin() {
    // The PIN belongs to the device now chosen: nothing of an earlier device's stays on the page.
    LbDevPINCode->setText(QString::fromLatin1(kNoPin));
    EdtPIN->clear();
    if (!FormUDP) return;
    const TPageRequest read = StationPinRequest();
    m_pinRead = std::make_unique<CRequestPattern>(*FormUDP, read.SendOn(*FormUDP), read.Options);
    m_pinRead->Start([this](const TPatternEnd& end) {
        if (end.Result != 1) { // no answer: the dots stay
            Log("TFrameWPSMethod::ReadStationPin() no PIN read (request %d)", end.Code);
            return;
        }
        const QString pin = QString::fromLatin1(FieldText(g_Var.ClientPIN));
        LbDevPINCode->setText(pin);
        EdtPIN->setText(pin);
    });
}

void TFrameWPSMethod::IdleMessage(TMessage& msg) {
    // While the survey dialog is open every engine message is its own.
    if (m_dialog) {
        m_dialog->ForwardMessage(msg);
        return;
    }
    if (m_pinRead) m_pinRead->Handle(msg);
}

void TFrameWPSMethod::updateinfo() {
    const bool pin = RBtnPIN->isChecked();
    EdtPIN->setEnabled(pin);
    EdtSSID->setEnabled(pin);
    BtnSelect->setEnabled(pin);
    bool next = RBtnPBC->isChecked();
    if (pin && (g_Var.DeviceMode == DEVICE_AP || g_Var.DeviceMode == DEVICE_WBRIDGE))
        next = CheckWpsPin(EdtPIN->text().toStdString(), g_Var.DeviceMode) == nullptr;
    BtnNext->setEnabled(next);
    // Only a complete PIN is judged: while it is being typed nothing is wrong yet.
    const char* fault = pin ? WpsPinCheckDigitFault(EdtPIN->text().toStdString(), g_Var.DeviceMode) : nullptr;
    if (fault) LbPINCheck->setText(QString::fromStdString(MessageText(fault)));
    LbPINCheck->setVisible(fault != nullptr);
}

void TFrameWPSMethod::BtnSelectClick() {
    auto dialog = std::make_unique<TFormWPSSurvey>(window());
    m_dialog = dialog.get();
    if (dialog->ShowCenteredOver(this) == 1) EdtSSID->SetName(dialog->SelectedSSID());
    m_dialog = nullptr;
}

void TFrameWPSMethod::BtnNextClick() {
    if (RBtnPBC->isChecked()) {
        g_Var.WpsType = 1;
    } else {
        // The edit takes digits only, but the device's own PIN is put in as it came.
        const TWpsPinCheck pin = AcceptWpsPin(EdtPIN->text().toStdString(), g_Var.DeviceMode);
        if (pin.Key) {
            ShowMessage(pin.Key);
            return;
        }
        g_Var.WpsType = 0;
        g_Var.NewWlProfile.EnrolleePin = pin.Value;
        if (g_Var.DeviceMode == DEVICE_WBRIDGE) CopyText(g_Var.NewWlProfile.SSID, EdtSSID->Bytes());
    }
    NextAfterWait(RunWps() == 1, "ER_CONNECT");
}

int TFrameWPSMethod::RunWps() {
    // A PIN read still under way gives way to the run.
    if (m_pinRead) m_pinRead->Cancel();
    if (!FormUDP) return 2;
    TWpsFollowOptions options;
    options.LogPrefix = "TFrameWPSMethod";
    options.OnStatus = [this](int status) { ShowWpsStatus(status); };
    ShowWpsStatus(-1);
    // One follower per run: it holds the run's WPS-running state, its 180 s limit and the tick of its last
    // "Start WSC Process".
    CWpsRun run(*FormUDP, {g_Var.WpsType == 1, g_Var.DeviceMode, g_Var.NewWlProfile}, options);
    m_follower = &run.Follower();
    const int result = RunWait(run.Pattern());
    m_follower = nullptr;
    return result;
}

void TFrameWPSMethod::ShowWpsStatus(int status) {
    const bool ap = g_Var.DeviceMode == DEVICE_AP, pushButton = g_Var.WpsType == 1;
    const char* key = ap ? (pushButton ? "MSG_WPS_AP_PBC" : "MSG_WPS_AP_PIN")
                         : (pushButton ? "MSG_WPS_BRIDGE_PBC" : "MSG_WPS_BRIDGE_PIN");
    std::string text = MessageText(key);
    if (status >= 0) text += "\n" + MessageTextWith("MSG_WPS_Status", {WpsStatusText(status)});
    Wait.SetStatus(QString::fromStdString(text));
}

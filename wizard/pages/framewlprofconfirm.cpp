/*
 * Shows the profile about to be sent, and sends it. Entering forward fills the labels from
 * g_Var.NewWlProfile and g_Var.NewIPSetting, picks captions by device mode from the page's ini
 * section, and moves the wireless block up when the network block is hidden. Summary() reads back
 * the captions of the rows in use into a TSummary, which both Save and Print write out, so a file
 * or printout matches the screen. Next builds a confirm request from the device mode and profile
 * and passes the result to NextAfterWait with ER_CONNECT.
 */
#include "wizard/pages/framewlprofconfirm.h"

#include "app/debug.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "controls/ellipsislabel.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/pagerequests.h"
#include "link/profilerules.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/prompt.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QStandardPaths>

namespace {
// Rows of the summary are this far apart; the wireless block starts this far below the network heading
// when the network block is shown.
constexpr int kRowStep = 18;
// With the network heading at y 22, the wireless heading lands at 22 + 73 = 95, the place the
// constructor gives it.
constexpr int kWirelessBelowNetwork = 73;
// Rows start 19 below their heading: the first at 95 + 19 = 114, where the SSID row is built, then
// every kRowStep after that (132, 150, and so on).
constexpr int kRowBelowHeading = 19;

// A display string by code; empty for a code the strings do not cover.
template <std::size_t N> std::string Shown(const std::string (&texts)[N], int code) {
    // CodeText gives a pointer, which is null when the table has no text for the code; that case
    // becomes an empty string.
    const std::string* text = CodeText(texts, code);
    return text ? *text : std::string();
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Value captions use the app font at 8 points and are greyed by SetValueGrey; the label is
// returned so the call can wrap MakeLabel.
QLabel* valueLabel(QLabel* label) {
    QFont font(AppFontFamily());
    font.setPointSize(8);
    label->setFont(font);
    SetValueGrey(label);
    return label;
}

QLabel* heading(QLabel* label) {
    SetBold(label);
    return label;
}
} // namespace

TFrameWlProfConfirm::TFrameWlProfConfirm(QWidget* parent) : TFrameNavPage(parent) {
    GBoxConfirm = AddContentBox("GBoxConfirm", "Confirm New Settings", kWirelessBoxHeight);
    QGroupBox* g = GBoxConfirm;
    // Captions go at x 40 and are 155 wide; values go at x 200 and are 329 wide; both are 15 high,
    // at the row's top.
    auto label = [g](const char* name, const char* caption, int top) {
        return MakeLabel(g, name, caption, QRect(40, top, 155, 15));
    };
    auto value = [g](const char* name, int top) {
        return valueLabel(MakeLabel(g, name, "", QRect(200, top, 329, 15)));
    };
    LbNetworkInfo = heading(MakeLabel(g, "LbNetworkInfo", "Network Settings", QRect(20, 22, 300, 15)));
    LbIP = label("LbIP", "IP Address:", 41);
    LblIP = value("LblIP", 41);
    LbMask = label("LbMask", "Subnet:", 59);
    LblMask = value("LblMask", 59);
    LbGateway = label("LbGateway", "Gateway:", 77);
    LblGateway = value("LblGateway", 77);
    LbWirelessInfo = heading(MakeLabel(g, "LbWirelessInfo", "Wireless Settings", QRect(20, 95, 300, 15)));
    LbSSID = label("LbSSID", "SSID", 114);
    // The SSID value is built by hand as a TEllipsisLabel instead of through value(), then styled
    // the same way.
    LblSSID = new TEllipsisLabel(g);
    LblSSID->setObjectName(QStringLiteral("LblSSID"));
    LblSSID->setGeometry(200, 114, 329, 15);
    valueLabel(LblSSID);
    LbWirelessMode = label("LbWirelessMode", "Wireless Mode:", 132);
    LblWirelessMode = value("LblWirelessMode", 132);
    LbSecurity = label("LbSecurity", "Security Mode:", 150);
    LblSecurity = value("LblSecurity", 150);
    // The three info rows start without captions; FillSummary sets them according to the security
    // mode.
    LbInfo1 = label("LbInfo1", "", 168);
    LblInfo1 = value("LblInfo1", 168);
    LbInfo2 = label("LbInfo2", "", 186);
    LblInfo2 = value("LblInfo2", 186);
    LbInfo3 = label("LbInfo3", "", 204);
    LblInfo3 = value("LblInfo3", 204);
    LbComfirmMsg = MakeLabel(g, "LbComfirmMsg", "Save or print your configuration settings (recommended)",
                             QRect(20, 227, 330, 21));
    BtnSave = MakePageButton(g, "BtnSave", "Save", 355, 227);
    BtnPrint = MakePageButton(g, "BtnPrint", "Print", 450, 227);
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
    // Both arrays list the wireless rows top to bottom. PlaceRows and Summary walk them by index,
    // so each caption must stay at the same index as its value.
    m_rowLabels = {LbSSID, LbWirelessMode, LbSecurity, LbInfo1, LbInfo2, LbInfo3};
    m_rowValues = {LblSSID, LblWirelessMode, LblSecurity, LblInfo1, LblInfo2, LblInfo3};
}

std::string TFrameWlProfConfirm::PageText(const char* key, const char* def) const {
    // Reads the key from the ini section named by SectionName(), falling back to def.
    return g_Var.ReadIni(SectionName().c_str(), key, def);
}

void TFrameWlProfConfirm::EnterForward() {
    FillSummary();
}

void TFrameWlProfConfirm::ClearInfoLabels() {
    for (QLabel* l : {LbInfo1, LblInfo1, LbInfo2, LblInfo2, LbInfo3, LblInfo3})
        l->clear();
}

void TFrameWlProfConfirm::FillSummary() {
    const tag_WL_PROFILE& p = g_Var.NewWlProfile;
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    // Clearing first stops WEP or WPA rows from an earlier pass showing when the mode is now none.
    ClearInfoLabels();
    // The numbers held for sending, whether or not DHCP is on.
    LblIP->setText(q(HostToDotted(g_Var.NewIPSetting.IPAddr)));
    LblMask->setText(q(HostToDotted(g_Var.NewIPSetting.NetMask)));
    LblGateway->setText(q(HostToDotted(g_Var.NewIPSetting.Gateway)));
    // The SSID bytes are decoded with g_Var.NameCodePage before display.
    LblSSID->setText(ShowName(FieldText(p.SSID), g_Var.NameCodePage).Text);
    // A WlMode code missing from g_Var.WlModeStr shows as empty text.
    LblWirelessMode->setText(q(Shown(g_Var.WlModeStr, p.WlMode)));

    auto row = [](QLabel* l, QLabel* v, const std::string& label, const std::string& value) {
        l->setText(q(label));
        v->setText(q(value));
    };
    switch (p.SecurityMode) {
    case SECURITY_NONE:
        // With no security only the mode name is set, and the three optional rows stay empty.
        LblSecurity->setText(q(g_Var.SecurityStr[SECURITY_NONE]));
        break;
    case SECURITY_WEP:
        LblSecurity->setText(q(g_Var.SecurityStr[SECURITY_WEP]));
        row(LbInfo1, LblInfo1, PageText("LbWEPMode", "WEP Key Length:"), Shown(g_Var.WepLenStr, p.WepKeyLen));
        row(LbInfo2, LblInfo2, PageText("LbAuthen", "Authentication:"), Shown(g_Var.AuthenStr, p.AuthMode));
        // The key row shows the stored WEP key text itself.
        row(LbInfo3, LblInfo3, PageText("LbKey", "Key:"), std::string(FieldText(p.WepKey)));
        break;
    case SECURITY_WPA_PSK:
        LblSecurity->setText(q(g_Var.SecurityStr[SECURITY_WPA_PSK]));
        row(LbInfo1, LblInfo1, PageText("LbWPAMode", "WPA Mode:"), Shown(g_Var.WpaModeStr, p.WpaMode));
        row(LbInfo2, LblInfo2, PageText("LbCipher", "Cipher Type:"), Shown(g_Var.CipherStr, p.WpaCipher));
        row(LbInfo3, LblInfo3, PageText("LbKey", "Key:"), std::string(FieldText(p.Passphrase)));
        break;
    default:
        break;
    }
    // Access-point mode captions Next "Configure" and the heading "Wireless Settings"; any other
    // mode uses "Connect" and "Wireless Profile". Each caption can be replaced from the ini file.
    BtnNext->setText(q(ap ? PageText("BtnNext_AP", "Configure") : PageText("BtnNext_BRIDGE", "Connect")));
    LbWirelessInfo->setText(q(ap ? PageText("LbWirelessInfo_AP", "Wireless Settings")
                                 : PageText("LbWirelessInfo_BRIDGE", "Wireless Profile")));
    // The device's own address belongs to the summary wherever the user set it on this path.
    m_networkShown = ap || g_Var.WlMethod == 2;
    PlaceRows();
}

void TFrameWlProfConfirm::PlaceRows() {
    for (QLabel* l : {LbNetworkInfo, LbIP, LblIP, LbMask, LblMask, LbGateway, LblGateway})
        l->setVisible(m_networkShown);
    // The wireless block moves up into the network block's place when that is hidden.
    const int b = LbNetworkInfo->y();
    // With the heading at 22 and the network block shown, top is 95 and the rows sit at 114 to
    // 204. With it hidden, top is 22 and the rows sit at 41, 59, 77, 95, 113 and 131, in the
    // places of the hidden network rows.
    const int top = m_networkShown ? b + kWirelessBelowNetwork : b;
    LbWirelessInfo->move(LbWirelessInfo->x(), top);
    for (std::size_t n = 0; n < m_rowLabels.size(); ++n) {
        const int y = top + kRowBelowHeading + static_cast<int>(n) * kRowStep;
        m_rowLabels[n]->move(m_rowLabels[n]->x(), y);
        m_rowValues[n]->move(m_rowValues[n]->x(), y);
    }
}

TSummary TFrameWlProfConfirm::Summary() const {
    auto text = [](const QLabel* l) { return l->text().toStdString(); };
    TSummary summary;
    // The network block enters the summary only when it is on screen, as three rows.
    if (m_networkShown)
        summary.push_back({text(LbNetworkInfo),
                           {{text(LbIP), text(LblIP)},
                            {text(LbMask), text(LblMask)},
                            {text(LbGateway), text(LblGateway)}}});
    TSummaryBlock wireless{text(LbWirelessInfo), {}};
    for (std::size_t n = 0; n < m_rowLabels.size(); ++n) {
        // The three fixed rows always; an optional row only when it has a label.
        if (n >= 3 && m_rowLabels[n]->text().isEmpty()) continue;
        wireless.Rows.push_back({text(m_rowLabels[n]), text(m_rowValues[n])});
    }
    summary.push_back(wireless);
    return summary;
}

void TFrameWlProfConfirm::BtnNextClick() {
    const TPageRequest request = ConfirmPageRequest(g_Var.DeviceMode, g_Var.NewWlProfile);
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    // The callback only logs which kind of device the request went to.
    const int result = RunRequest(request, [ap] { LogText(ap ? "DEVICE_AP" : "not DEVICE_AP"); });
    NextAfterWait(result == 1, "ER_CONNECT");
}

void TFrameWlProfConfirm::BtnSaveClick() {
    // Offered in the user's documents (or home) folder under a name that says what and when, never in
    // whatever folder the program was started from.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is empty or does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QDate today = QDate::currentDate();
    const std::string suggested = QDir(folder)
                                      .filePath(QString::fromStdString(SummaryFileName(
                                          g_Var.ShortName, today.year(), today.month(), today.day())))
                                      .toStdString();
    // An empty path means the dialog was cancelled, so nothing is written.
    const std::string path = Dialogs::Service().SaveDialog(this, suggested, "txt", "Text File(*.txt)");
    if (path.empty()) return;
    std::string reason;
    // On failure SaveSummary fills reason, which is shown with the path through ER_FILE_Save.
    if (!SaveSummary(path, Summary(), reason))
        ShowMessageText(MessageTextWith("ER_FILE_Save", {path, reason}));
    else
        ShowMessageText(MessageTextWith("MSG_FILE_Saved", {path}));
}

void TFrameWlProfConfirm::BtnPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(q(g_Var.AppTitle));
    // Cancelling the print dialog ends quietly, with no message.
    if (!Dialogs::Service().PrintDialog(this, printer)) return;
    if (PrintSummary(printer, Summary(), AppFontFamily())) return;
    // A PDF file that cannot be written, or a printer that cannot be reached.
    const QString target =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    ShowMessageText(MessageTextWith("ER_PRINT", {target.toStdString()}));
}

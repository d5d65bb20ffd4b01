/*
 * The static address page shows the settings about to be sent, fills in a classful mask when it is
 * left empty, and on Configure checks the address, mask and gateway before sending them.
 * EnterForward loads the controls from g_Var.NewIPSetting and selects the static choice;
 * BtnNextClick writes the controls back and either moves on or runs the request. The DHCP choice
 * and the DNS rows stay hidden. A part clamped while typing is reported in a label placed over the
 * DNS rows.
 */
#include "wizard/pages/framedevipcfg.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "controls/ipeditrect.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/inputcheck.h"
#include "link/iphelp.h"
#include "link/pagerequests.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <cstring>

namespace {

constexpr int kLabelLeft = 40;
constexpr int kEditLeft = 150;
constexpr int kFirstRow = 44;
constexpr int kRowStep = 28;

QRect LabelRow(int row) {
    // Labels sit 2 pixels below their control's row: row 2 is at y 44 + 56 + 2 = 102.
    return QRect(kLabelLeft, kFirstRow + row * kRowStep + 2, 100, 16);
}

TFrameIPEditRect* MakeAddress(QWidget* parent, const char* name, int row) {
    auto* edit = new TFrameIPEditRect(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->move(kEditLeft, kFirstRow + row * kRowStep);
    return edit;
}

// An address of the settings as the control shows it: none (0) is an empty control.
QString ControlText(std::uint32_t address) {
    // 0 shows as an empty control, and ControlValue turns empty text back into 0.
    return address == 0 ? QString() : QString::fromStdString(HostToDotted(address));
}

std::uint32_t ControlValue(const TFrameIPEditRect* edit) {
    return DottedToHost(edit->GetIP().toStdString()); // empty text is 0
}

} // namespace

TFrameDevIPCfg::TFrameDevIPCfg(QWidget* parent) : TFrameNavPage(parent, "BtnNext", "Configure") {
    GBoxCfg = AddContentBox("GBoxCfg", "", kDeviceBoxHeight);
    QWidget* box = GBoxCfg;
    LbCfgInfo = MakeLabel(box, "LbCfgInfo", "Specify IP Address:", QRect(20, 14, 300, 16));
    LbIP = MakeLabel(box, "LbIP", "IP Address:", LabelRow(0));
    LbMask = MakeLabel(box, "LbMask", "Subnet:", LabelRow(1));
    LbGateway = MakeLabel(box, "LbGateway", "Gateway:", LabelRow(2));
    LbDNS1 = MakeLabel(box, "LbDNS1", "DNS 1:", LabelRow(3));
    LbDNS2 = MakeLabel(box, "LbDNS2", "DNS 2:", LabelRow(4));
    LbDNS1->hide();
    LbDNS2->hide();

    // Created in the keyboard order of the group box: Tab goes from the gateway to the address to the mask.
    RBtnDHCP = MakeRadio(box, "RBtnDHCP", "Obtain network settings automatically", QRect(300, 44, 230, 18));
    RBtnStatic = MakeRadio(box, "RBtnStatic", "Specify network settings", QRect(300, 64, 230, 18));
    RBtnDHCP->hide();
    RBtnStatic->hide();
    IPEditDNS1 = MakeAddress(box, "IPEditDNS1", 3);
    IPEditDNS2 = MakeAddress(box, "IPEditDNS2", 4);
    IPEditDNS1->hide();
    IPEditDNS2->hide();
    IPEditGateway = MakeAddress(box, "IPEditGateway", 2);
    IPEditIP = MakeAddress(box, "IPEditIP", 0);
    IPEditMask = MakeAddress(box, "IPEditMask", 1);

    LbStaticIPInfo = MakeNote(box, "LbStaticIPInfo",
                              "Note: Please refer to your computer’s user guide regarding management of "
                              "‘Static IP Address’ information.",
                              QRect(20, 190, 510, 32));
    LbClickNext = MakeClickNext(box);

    // Both radio buttons run the same handler, which reads the static choice itself.
    connect(RBtnDHCP, &QRadioButton::clicked, this, [this] { RBtnDHCPClick(); });
    connect(RBtnStatic, &QRadioButton::clicked, this, [this] { RBtnDHCPClick(); });
    connect(IPEditMask, &TFrameIPEditRect::OnEnter, this, [this] { IPEditMaskEnter(); });

    LbIPClamped =
        MakeLabel(box, "LbIPClamped", "", QRect(kLabelLeft, kFirstRow + 3 * kRowStep, 490, 32), true);
    LbIPClamped->hide();
    // Any of the three editable address controls can report a clamped part; the message carries
    // the typed text.
    for (TFrameIPEditRect* edit : {IPEditIP, IPEditMask, IPEditGateway})
        connect(edit, &TFrameIPEditRect::OctetClamped, this, [this](const QString& typed) {
            // Read at the moment of showing, like every message text.
            LbIPClamped->setText(
                QString::fromStdString(MessageTextWith("ErIPPartClamped", {typed.toStdString()})));
            LbIPClamped->show();
        });
}

void TFrameDevIPCfg::EnterForward() {
    const tag_IP_SETTING& s = g_Var.NewIPSetting;
    RBtnStatic->setChecked(true);
    IPEditIP->SetIP(ControlText(s.IPAddr));
    IPEditMask->SetIP(ControlText(s.NetMask));
    IPEditGateway->SetIP(s.Gateway == 0xFFFFFFFFu ? QString() : ControlText(s.Gateway));
    IPEditDNS1->SetIP(ControlText(s.DNS1));
    IPEditDNS2->SetIP(ControlText(s.DNS2));
    // Applies the enabled state for the static choice just checked; a clamp note from an earlier
    // visit is hidden.
    RBtnDHCPClick();
    LbIPClamped->hide();
}

void TFrameDevIPCfg::RBtnDHCPClick() {
    const bool fixed = RBtnStatic->isChecked();
    for (TFrameIPEditRect* edit : {IPEditIP, IPEditMask, IPEditGateway, IPEditDNS1, IPEditDNS2})
        edit->SetEnabled(fixed);
}

void TFrameDevIPCfg::IPEditMaskEnter() {
    // Fills only an empty mask, and only when there is an address to derive it from; a typed mask
    // is never replaced.
    if (!IPEditMask->GetIP().isEmpty() || IPEditIP->GetIP().isEmpty()) return;
    const int first = IPFieldValue(IPEditIP->GetOctetText(1).toStdString());
    // The address's first octet alone picks the mask.
    IPEditMask->SetIP(QString::fromLatin1(ClassfulMask(first)));
}

void TFrameDevIPCfg::BtnNextClick() {
    tag_IP_SETTING& s = g_Var.NewIPSetting;
    s.DHCP = RBtnDHCP->isChecked() ? 1 : 0;

    // An address ending in .255 is a broadcast address; it is quietly taken as .254 before the checks.
    const std::string typed = IPEditIP->GetIP().toStdString();
    const std::string kept = ApplyLastNumberRule(typed);
    // The control is updated, so the user sees the value that is checked and sent.
    if (kept != typed) IPEditIP->SetIP(QString::fromStdString(kept));

    // Passed to ComposeStaticIP; empty when there is no UDP form.
    const std::string localIP = FormUDP ? FormUDP->LastLocalIP() : std::string();
    const TIPCheckFailure failure = ComposeStaticIP(s, IPEditIP->OctetFields(), IPEditMask->OctetFields(),
                                                    IPEditGateway->OctetFields(), localIP);
    if (const char* key = failure.Key) {
        ShowMessageText(IPCheckFailureText(failure));
        // The user goes on where the fault is.
        TFrameIPEditRect* culprit = std::strcmp(key, "ErSubnetMask") == 0       ? IPEditMask
                                    : std::strcmp(key, "ErDefaultGateway") == 0 ? IPEditGateway
                                                                                : IPEditIP;
        // ErSubnetMask focuses the mask, ErDefaultGateway the gateway, and any other key the
        // address; nothing is sent.
        SafeSetFocus(culprit);
        return;
    }

    // The DNS values come from the hidden controls, which still hold what EnterForward loaded.
    s.DNS1 = ControlValue(IPEditDNS1);
    s.DNS2 = ControlValue(IPEditDNS2);
    if (s == g_Var.IPSetting) {
        PostPageNav(NAV_NEXT); // the device has these settings already
        return;
    }
    // Moves on only when the request returns 1; otherwise NextAfterWait gets ER_CONNECT.
    NextAfterWait(RunRequest(IPPageRequest(s)) == 1, "ER_CONNECT");
}

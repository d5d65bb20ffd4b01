/*
 * Shows the device's current address and lets the user choose how it is set up. ShowAfresh fills
 * the values from g_Var.IPSetting and sets the forward button's caption, which the radio button
 * clicks keep up to date. On Next every navigating choice first copies IPSetting into
 * NewIPSetting: the DHCP choice sends it at once through ApplyDHCP and moves on only if that
 * succeeds, while the static choice moves on so the next page can edit the copy. The web UI choice
 * opens the device's pages in a browser and stays on this page.
 */
#include "wizard/pages/framesetupmethod.h"

#include "app/globalvar.h"
#include "app/shellopen.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/pagerequests.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The ini section that holds the forward button's captions for the two choices.
const char* const kSection = "TFrameSetupMethod";

// A value read from the device as dotted text (0 shows as 0.0.0.0).
QString AddressText(std::uint32_t address) {
    return QString::fromStdString(HostToDotted(address));
}

} // namespace

TFrameSetupMethod::TFrameSetupMethod(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSetupMethod = AddContentBox("GBoxSetupMethod", "", kDeviceBoxHeight);
    QWidget* box = GBoxSetupMethod;
    // Created first, so the automatic choice is first in the keyboard order.
    RBtnSetIPDHCP =
        MakeRadio(box, "RBtnSetIPDHCP", "‘Dynamic IP Address’ Configuration", QRect(20, 98, 510, 18));
    LbCurrentIP = MakeLabel(box, "LbCurrentIP", "Current Network Information:", QRect(20, 14, 300, 16));
    LbIP = MakeLabel(box, "LbIP", "IP Address:", QRect(40, 34, 80, 16));
    LbMask = MakeLabel(box, "LbMask", "Subnet:", QRect(40, 52, 80, 16));
    LbGateway = MakeLabel(box, "LbGateway", "Gateway:", QRect(40, 70, 80, 16));
    LblIP = MakeLabel(box, "LblIP", "", QRect(125, 34, 200, 16));
    LblMask = MakeLabel(box, "LblMask", "", QRect(125, 52, 200, 16));
    LblGateway = MakeLabel(box, "LblGateway", "", QRect(125, 70, 200, 16));
    for (QLabel* label : {LbIP, LbMask, LbGateway, LblIP, LblMask, LblGateway})
        SetBold(label);
    for (QLabel* value : {LblIP, LblMask, LblGateway})
        SetValueGrey(value);
    LbDHCPInfo = MakeNote(box, "LbDHCPInfo",
                          "With this setting the 300Mbps Wireless TarvolinkTM will attain an IP address "
                          "automatically. This setting is recommend for most users.",
                          QRect(38, 117, 490, 30));
    RBtnSetIP = MakeRadio(box, "RBtnSetIP", "‘Static IP Address’ Configuration", QRect(20, 153, 510, 18));
    LbSetIPInfo = MakeNote(box, "LbSetIPInfo",
                           "With this setting the 300Mbps Wireless TarvolinkTM will maintain a specific IP "
                           "Address that does not change. An additional step of inputting the specific IP "
                           "Address is required. This feature is recommended for advanced users only. ",
                           QRect(38, 172, 490, 44));
    RBtnSetWireless = MakeRadio(box, "RBtnSetWireless", "Wireless Configuration", QRect(20, 222, 160, 18));
    RBtnWebUI = MakeRadio(box, "RBtnWebUI", "Go to web UI", QRect(190, 222, 160, 18));
    RBtnSetAdvance = MakeRadio(box, "RBtnSetAdvance", "Advanced setting", QRect(360, 222, 160, 18));
    for (QRadioButton* hidden : {RBtnSetWireless, RBtnWebUI, RBtnSetAdvance})
        hidden->hide();
    LbClickNext = MakeClickNext(box);

    // clicked fires only on user clicks, so a caption set in code comes from ShowAfresh instead.
    connect(RBtnSetIPDHCP, &QRadioButton::clicked, this, [this] { SetNextCaption(true); });
    connect(RBtnSetIP, &QRadioButton::clicked, this, [this] { SetNextCaption(false); });
}

void TFrameSetupMethod::EnterForward() {
    RBtnSetIPDHCP->setChecked(true);
}

void TFrameSetupMethod::ShowAfresh() {
    const tag_IP_SETTING& ip = g_Var.IPSetting;
    LblIP->setText(AddressText(ip.IPAddr));
    LblMask->setText(AddressText(ip.NetMask));
    LblGateway->setText(ip.Gateway == 0 || ip.Gateway == 0xFFFFFFFFu ? QString() : AddressText(ip.Gateway));
    SetNextCaption(RBtnSetIPDHCP->isChecked());
}

bool TFrameSetupMethod::IsStaticIPChosen() const {
    return RBtnSetIP->isChecked();
}

void TFrameSetupMethod::SetNextCaption(bool dhcp) {
    const std::string text = dhcp ? g_Var.ReadIni(kSection, "BtnNext_DHCP", "Configure")
                                  : g_Var.ReadIni(kSection, "BtnNext_STATIC", "Next");
    BtnNext->setText(QString::fromUtf8(text));
}

void TFrameSetupMethod::BtnNextClick() {
    if (RBtnSetIPDHCP->isChecked()) {
        g_Var.SetupType = 0;
        // ApplyDHCP reads the DHCP flag from this copy, so the copy has to be made first.
        g_Var.NewIPSetting = g_Var.IPSetting;
        // On failure NextAfterWait keeps the page and reports through the ER_CONNECT message.
        NextAfterWait(ApplyDHCP(), "ER_CONNECT");
    } else if (RBtnSetIP->isChecked()) {
        // Nothing is sent here: the IP configuration page edits the copy.
        g_Var.SetupType = 0;
        g_Var.NewIPSetting = g_Var.IPSetting;
        PostPageNav(NAV_NEXT);
    } else if (RBtnSetWireless->isChecked()) {
        g_Var.SetupType = 1;
        g_Var.NewIPSetting = g_Var.IPSetting;
        g_Var.NewWlProfile = g_Var.WlProfile;
        PostPageNav(NAV_NEXT);
    } else if (RBtnSetAdvance->isChecked()) {
        g_Var.SetupType = 2; // the wizard has no page for it and stays
        PostPageNav(NAV_NEXT);
    } else if (RBtnWebUI->isChecked()) {
        OpenShowingFailure("http://" + HostToDotted(g_Var.IPSetting.IPAddr) + "/");
    }
}

bool TFrameSetupMethod::ApplyDHCP() {
    // With nothing sent, Next moves on at once; this also leaves IPSetting's flag untouched in the
    // copy.
    if (g_Var.NewIPSetting.DHCP != 0) return true; // the device uses DHCP already: nothing to send
    g_Var.NewIPSetting.DHCP = 1;
    // RunRequest reports success as 1; any other result keeps the page.
    return RunRequest(SetupMethodPageRequest(g_Var.NewIPSetting)) == 1;
}

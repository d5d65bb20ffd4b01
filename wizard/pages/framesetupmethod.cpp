#include "wizard/pages/framesetupmethod.h"

#include "app/globalvar.h"
#include "app/shellopen.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/pagerequests.h"
#include "wizard/base/navigation.h"
#include "wizard/base/whitegroupbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

namespace {

const char* const kSection = "TFrameSetupMethod";

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    return label;
}

QLabel* MakeBoldLabel(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
    QLabel* label = MakeLabel(parent, name, caption, bounds);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setGeometry(bounds);
    return radio;
}

// A value read from the device as dotted text (0 shows as 0.0.0.0).
QString AddressText(std::uint32_t address) {
    return QString::fromStdString(HostToDotted(address));
}

} // namespace

TFrameSetupMethod::TFrameSetupMethod(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSetupMethod = MakeWhiteGroupBox(this, "GBoxSetupMethod", "", QRect(25, 8, 550, 270));
    QWidget* box = GBoxSetupMethod;
    // Created first, so the automatic choice is first in the keyboard order.
    RBtnSetIPDHCP = MakeRadio(box, "RBtnSetIPDHCP", QString::fromUtf8("‘Dynamic IP Address’ Configuration"),
                              QRect(20, 98, 510, 18));
    LbCurrentIP =
        MakeLabel(box, "LbCurrentIP", QStringLiteral("Current Network Information:"), QRect(20, 14, 300, 16));
    LbIP = MakeBoldLabel(box, "LbIP", QStringLiteral("IP Address:"), QRect(40, 34, 80, 16));
    LbMask = MakeBoldLabel(box, "LbMask", QStringLiteral("Subnet:"), QRect(40, 52, 80, 16));
    LbGateway = MakeBoldLabel(box, "LbGateway", QStringLiteral("Gateway:"), QRect(40, 70, 80, 16));
    LblIP = MakeBoldLabel(box, "LblIP", QString(), QRect(125, 34, 200, 16));
    LblMask = MakeBoldLabel(box, "LblMask", QString(), QRect(125, 52, 200, 16));
    LblGateway = MakeBoldLabel(box, "LblGateway", QString(), QRect(125, 70, 200, 16));
    for (QLabel* value : {LblIP, LblMask, LblGateway}) {
        QPalette grey = value->palette();
        grey.setColor(QPalette::WindowText, QColor(0x4F, 0x4F, 0x4F));
        value->setPalette(grey);
    }
    LbDHCPInfo =
        MakeLabel(box, "LbDHCPInfo",
                  QString::fromUtf8("With this setting the 300Mbps Wireless TarvolinkTM will attain an IP "
                                    "address automatically. This setting is recommend for most users."),
                  QRect(38, 117, 490, 30));
    LbDHCPInfo->setWordWrap(true);
    RBtnSetIP = MakeRadio(box, "RBtnSetIP", QString::fromUtf8("‘Static IP Address’ Configuration"),
                          QRect(20, 153, 510, 18));
    LbSetIPInfo = MakeLabel(
        box, "LbSetIPInfo",
        QString::fromUtf8(
            "With this setting the 300Mbps Wireless TarvolinkTM will maintain a specific IP Address "
            "that does not change. An additional step of inputting the specific IP Address is "
            "required. This feature is recommended for advanced users only. "),
        QRect(38, 172, 490, 44));
    LbSetIPInfo->setWordWrap(true);
    RBtnSetWireless =
        MakeRadio(box, "RBtnSetWireless", QStringLiteral("Wireless Configuration"), QRect(20, 222, 160, 18));
    RBtnWebUI = MakeRadio(box, "RBtnWebUI", QStringLiteral("Go to web UI"), QRect(190, 222, 160, 18));
    RBtnSetAdvance =
        MakeRadio(box, "RBtnSetAdvance", QStringLiteral("Advanced setting"), QRect(360, 222, 160, 18));
    for (QRadioButton* hidden : {RBtnSetWireless, RBtnWebUI, RBtnSetAdvance})
        hidden->hide();
    LbClickNext =
        MakeLabel(box, "LbClickNext", QStringLiteral("Click Next to continue"), QRect(300, 246, 230, 16));
    LbClickNext->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(RBtnSetIPDHCP, &QRadioButton::clicked, this, [this] { SetNextCaption(true); });
    connect(RBtnSetIP, &QRadioButton::clicked, this, [this] { SetNextCaption(false); });
}

bool TFrameSetupMethod::CanEnter(TFrameBase* from, int direction, LPARAM param) {
    const tag_IP_SETTING& ip = g_Var.IPSetting;
    LblIP->setText(AddressText(ip.IPAddr));
    LblMask->setText(AddressText(ip.NetMask));
    LblGateway->setText(ip.Gateway == 0 || ip.Gateway == 0xFFFFFFFFu ? QString() : AddressText(ip.Gateway));
    if (direction == DIR_FORWARD) RBtnSetIPDHCP->setChecked(true);
    SetNextCaption(RBtnSetIPDHCP->isChecked());
    TFrameNavPage::CanEnter(from, direction, param);
    return true;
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
        g_Var.NewIPSetting = g_Var.IPSetting;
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
    if (g_Var.NewIPSetting.DHCP != 0) return true; // the device uses DHCP already: nothing to send
    g_Var.NewIPSetting.DHCP = 1;
    return RunRequest(SetupMethodPageRequest(g_Var.NewIPSetting)) == 1;
}

// The IP configuration page: what it shows on entry, the address checks as the page runs them (order, the
// last-number rule first, the focus on the faulty control), the mask proposal and the keyboard order.
#include "controls/centeredit.h"
#include "controls/ipeditrect.h"
#include "controls/stateimage.h"
#include "controls/trifacebtn.h"
#include "link/fakeadapters.h"
#include "link/formudp.h"
#include "link/netutil.h"
#include "support/wizardfixture.h"
#include "wizard/pages/framedevipcfg.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// The page entered forward in a shown wizard, with nothing to send yet.
struct IPPage {
    IPPage() {
        w.Show();
        g_Var.DeviceMode = DEVICE_AP;
        g_Var.IPSetting = {};
        g_Var.NewIPSetting = {};
        EXPECT_TRUE(w.Form->SwitchFrame(w.Form->FrameDevIPCfg1, DIR_FORWARD, 0));
    }
    void Fill(const char* ip, const char* mask, const char* gateway) {
        page->IPEditIP->SetIP(QString::fromLatin1(ip));
        page->IPEditMask->SetIP(QString::fromLatin1(mask));
        page->IPEditGateway->SetIP(QString::fromLatin1(gateway));
    }
    // The address control holding the keyboard focus, or null.
    TFrameIPEditRect* Focused() const {
        for (TFrameIPEditRect* edit : {page->IPEditIP, page->IPEditMask, page->IPEditGateway})
            if (edit->isAncestorOf(w.Form->focusWidget())) return edit;
        return nullptr;
    }

    WizardFixture w;
    TFrameDevIPCfg* page = w.Form->FrameDevIPCfg1;
};

} // namespace

TEST(IPConfigPage, EntryFillsTheControlsFromTheSettingsToSend) {
    IPPage p;
    g_Var.NewIPSetting = {0, 0xC0A80A64, 0xFFFFFF00, 0xFFFFFFFF, 0, 0};
    ASSERT_TRUE(p.w.Form->SwitchFrame(p.w.Form->Page(PageId::SetupMethod), DIR_BACKWARD, 0));
    ASSERT_TRUE(p.w.Form->SwitchFrame(p.page, DIR_FORWARD, 0));
    EXPECT_EQ(p.page->IPEditIP->GetIP(), QStringLiteral("192.168.10.100"));
    EXPECT_EQ(p.page->IPEditMask->GetIP(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(p.page->IPEditGateway->GetIP(), QString()); // all bits: no gateway
    EXPECT_EQ(p.page->IPEditDNS1->GetIP(), QString());
    EXPECT_TRUE(p.page->RBtnStatic->isChecked());
    const std::vector<QWidget*> hiddenOnes = {p.page->RBtnDHCP,   p.page->RBtnStatic, p.page->IPEditDNS1,
                                              p.page->IPEditDNS2, p.page->LbDNS1,     p.page->LbDNS2};
    for (QWidget* hidden : hiddenOnes)
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(p.page->BtnNext->text(), QStringLiteral("Configure"));

    // Coming back from the next page keeps what the controls hold.
    p.Fill("10.1.2.3", "", "");
    ASSERT_TRUE(p.w.Form->SwitchFrame(p.w.Form->Page(PageId::SetWlMethod), DIR_FORWARD, 0));
    ASSERT_TRUE(p.w.Form->SwitchFrame(p.page, DIR_BACKWARD, 0));
    EXPECT_EQ(p.page->IPEditIP->GetIP(), QStringLiteral("10.1.2.3"));

    // The hidden automatic choice takes the five controls out of use, the fixed one brings them back.
    p.page->RBtnDHCP->click();
    for (TFrameIPEditRect* edit : {p.page->IPEditIP, p.page->IPEditMask, p.page->IPEditGateway,
                                   p.page->IPEditDNS1, p.page->IPEditDNS2})
        EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(p.page->IPEditIP->ImgDisableBG->isHidden());
    p.page->RBtnStatic->click();
    EXPECT_TRUE(p.page->IPEditIP->isEnabled());
}

// Each rule's failing case with its text, the reason beneath it and the control left with the focus, and
// passing cases with what they store. The last-number rule runs first and shows in the address control.
TEST(IPConfigPage, ChecksInOrder) {
    struct Case {
        const char* Name;
        const char *IP, *Mask, *Gateway;
        const char* Message; // null: the checks pass
        const char* Focus;   // the control left with the focus after a failure
        const char* IPShown; // the address control afterwards
        const char* Why;     // beneath the message: the rule broken, in words
    };
    const char* const badIP = "The IP Address entered is invalid.";
    const char* const badMask = "The Subnet Mask entered is invalid.";
    const char* const badGateway = "The Default Gateway entered is invalid.";
    const Case cases[] = {
        {"1 address field empty", "192.168..10", "255.255.255.0", "", badIP, "IPEditIP", "192.168.0.10",
         "from 0 to 255"},
        {"2 zero", "0.0.0.0", "255.0.0.0", "", badIP, "IPEditIP", "0.0.0.0", "host"},
        {"2 loopback", "127.0.0.1", "255.0.0.0", "", badIP, "IPEditIP", "127.0.0.1", "loopback"},
        {"2 multicast", "224.0.0.1", "255.255.255.0", "", badIP, "IPEditIP", "224.0.0.1", "224.0.0.0"},
        {"2 before a bad mask", "127.0.0.1", "255.0.255.0", "", badIP, "IPEditIP", "127.0.0.1", "loopback"},
        {"3 mask field empty", "192.168.1.10", "255.255..0", "", badMask, "IPEditMask", "192.168.1.10",
         "from 0 to 255"},
        {"4 mask with a gap", "192.168.1.10", "255.255.0.255", "", badMask, "IPEditMask", "192.168.1.10",
         "unbroken run"},
        {"4 mask of all bits", "192.168.1.10", "255.255.255.255", "", badMask, "IPEditMask", "192.168.1.10",
         "unbroken run"},
        {"4 empty mask", "192.168.1.10", "", "", badMask, "IPEditMask", "192.168.1.10", "from 0 to 255"},
        {"5 network address", "10.0.0.0", "255.0.0.0", "", badIP, "IPEditIP", "10.0.0.0",
         "10.0.0.0 is the network address of its subnet"},
        {"5 a /31 mask passes rule 4, its hosts fail rule 5", "192.168.1.10", "255.255.255.254", "", badIP,
         "IPEditIP", "192.168.1.10", "leaves no addresses for hosts"},
        {"the last-number rule also where .255 is no broadcast", "172.16.255.255", "255.255.0.0", "", nullptr,
         nullptr, "172.16.255.254", nullptr},
        {"8 gateway field empty", "192.168.1.10", "255.255.255.0", "192.168..1", badGateway, "IPEditGateway",
         "192.168.1.10", "from 0 to 255"},
        {"9 gateway in another subnet", "192.168.1.10", "255.255.255.0", "192.168.2.1", badGateway,
         "IPEditGateway", "192.168.1.10", "same subnet as the IP Address: from 192.168.1.1 to 192.168.1.254"},
        {"10 gateway is the network", "192.168.1.10", "255.255.255.0", "192.168.1.0", badGateway,
         "IPEditGateway", "192.168.1.10", "192.168.1.0 is the network address"},
        {"10 gateway is the broadcast", "192.168.1.10", "255.255.255.0", "192.168.1.255", badGateway,
         "IPEditGateway", "192.168.1.10", "192.168.1.255 is the broadcast address"},
        {"last number 255 becomes 254", "192.168.1.255", "255.255.255.0", "192.168.1.1", nullptr, nullptr,
         "192.168.1.254", nullptr},
        {"10.255.255.255 becomes .254", "10.255.255.255", "255.0.0.0", "", nullptr, nullptr, "10.255.255.254",
         nullptr},
        {"7 no gateway", "192.168.1.10", "255.255.255.0", "", nullptr, nullptr, "192.168.1.10", nullptr},
        {"the gateway may be the address", "192.168.1.10", "255.255.255.0", "192.168.1.10", nullptr, nullptr,
         "192.168.1.10", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        IPPage p;
        p.Fill(c.IP, c.Mask, c.Gateway);
        // A passing case moves on without a request when the device has these settings already.
        const tag_IP_SETTING expected{
            0, DottedToHost(c.IPShown), DottedToHost(c.Mask), DottedToHost(c.Gateway), 0, 0};
        if (!c.Message) g_Var.IPSetting = expected;
        WizardFixture::Click(p.page->BtnNext);
        EXPECT_EQ(p.page->IPEditIP->GetIP(), QString::fromLatin1(c.IPShown));
        if (c.Message) {
            ASSERT_EQ(p.w.Messages().size(), 1u);
            const std::string shown = p.w.Messages()[0];
            // The rule's own message first, the reason beneath it.
            EXPECT_EQ(shown.substr(0, shown.find("\n\n")), c.Message);
            EXPECT_NE(shown.find(c.Why, shown.find("\n\n")), std::string::npos) << shown;
            EXPECT_EQ(p.w.Prompt->Shown[0].Kind, PromptKind::Information); // errors keep the information icon
            EXPECT_EQ(p.w.Current(), PageId::DevIPCfg);
            ASSERT_NE(p.Focused(), nullptr);
            EXPECT_EQ(p.Focused()->objectName(), QString::fromLatin1(c.Focus));
            EXPECT_EQ(g_Var.NewIPSetting.IPAddr, 0u); // nothing stored
        } else {
            EXPECT_TRUE(p.w.Messages().empty());
            EXPECT_EQ(p.w.Current(), PageId::SetWlMethod);
            EXPECT_EQ(g_Var.NewIPSetting, expected);
        }
    }
}

// Parts left empty inside the address control are filled by its leave rule whether Configure is clicked or
// Return is pressed with the focus still in the control: both store the same address and move on.
TEST(IPConfigPage, ReturnInsideTheAddressActsAsAClickOnConfigure) {
    for (const bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "Return" : "click");
        IPPage p;
        p.Fill("10.1", "255.0.0.0", "");
        const tag_IP_SETTING expected{0, DottedToHost("10.1.0.0"), DottedToHost("255.0.0.0"), 0, 0, 0};
        g_Var.IPSetting = expected; // unchanged settings: on without a request
        p.page->IPEditIP->OctetEdits[1]->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(p.Focused(), p.page->IPEditIP);
        if (byReturn) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            p.w.Settle();
        } else {
            WizardFixture::Click(p.page->BtnNext);
        }
        EXPECT_TRUE(p.w.Messages().empty());
        EXPECT_EQ(p.page->IPEditIP->GetOctetText(3), QStringLiteral("0"));
        EXPECT_EQ(p.page->IPEditIP->GetOctetText(4), QStringLiteral("0"));
        EXPECT_EQ(g_Var.NewIPSetting, expected);
        EXPECT_EQ(p.w.Current(), PageId::SetWlMethod);
    }
}

// Without an engine a changed address cannot be sent: the connect message, and the page stays.
TEST(IPConfigPage, AChangeThatCannotBeSentShowsTheConnectMessage) {
    IPPage p;
    p.Fill("192.168.1.10", "255.255.255.0", "");
    WizardFixture::Click(p.page->BtnNext);
    EXPECT_EQ(p.w.Messages(), std::vector<std::string>{"Unable to connect to the device."});
    EXPECT_EQ(p.w.Current(), PageId::DevIPCfg);
    EXPECT_EQ(g_Var.NewIPSetting.IPAddr, DottedToHost("192.168.1.10")); // stored, kept for another try
}

// The address of the PC's adapter on which the device's last datagram arrived cannot be the device's.
TEST(IPConfigPage, TheLocalAdapterAddressIsRefused) {
    auto help = LoopbackHelp({LoopbackAdapter(9, "10.9.8.7")});
    TFormUDP engine(nullptr, help.get());
    engine.SetPorts(FreeUdpPort(), FreeUdpPort());
    ASSERT_TRUE(engine.InitInterface());
    CPeerSocket peer;
    ASSERT_TRUE(peer.SendTo({1, 2, 3}, engine.ClientPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.LastLocalIP() == "10.9.8.7"; }, 5000));

    IPPage p;
    p.Fill("10.9.8.7", "255.0.0.0", "");
    WizardFixture::Click(p.page->BtnNext);
    EXPECT_EQ(p.w.Messages(), std::vector<std::string>{"The IP Address is the same as local host IP."});
    EXPECT_EQ(p.Focused(), p.page->IPEditIP);
    p.w.Prompt->Shown.clear();
    p.Fill("10.9.8.6", "255.0.0.0", "");
    g_Var.IPSetting = {0, DottedToHost("10.9.8.6"), DottedToHost("255.0.0.0"), 0, 0, 0};
    WizardFixture::Click(p.page->BtnNext);
    EXPECT_TRUE(p.w.Messages().empty());
    EXPECT_EQ(p.w.Current(), PageId::SetWlMethod);
}

TEST(IPConfigPage, EnteringTheEmptyMaskProposesTheClassfulOne) {
    struct Case {
        const char *IP, *Mask, *After;
    } cases[] = {
        {"10.1.2.3", "", "255.0.0.0"},
        {"127.0.0.1", "", "255.0.0.0"},
        {"128.0.0.1", "", "255.255.0.0"},
        {"172.16.5.9", "", "255.255.0.0"},
        {"191.1.1.1", "", "255.255.0.0"},
        {"192.168.1.2", "", "255.255.255.0"},
        {"230.1.1.1", "", "255.255.255.0"},
        {"172.16.5.9", "255.0.0.0", "255.0.0.0"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.IP) + " / " + c.Mask);
        IPPage p;
        p.Fill(c.IP, c.Mask, "");
        QTest::mouseClick(p.page->IPEditMask->OctetEdits[2], Qt::LeftButton);
        EXPECT_EQ(p.Focused(), p.page->IPEditMask);
        EXPECT_EQ(p.page->IPEditMask->GetIP(), QString::fromLatin1(c.After));
    }
}

TEST(IPConfigPage, TabGoesFromTheGatewayToTheAddressToTheMask) {
    IPPage p;
    p.page->IPEditGateway->OctetEdits[3]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.w.Form->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(p.w.Form->focusWidget(), p.page->IPEditIP->OctetEdits[0]);
    p.page->IPEditIP->OctetEdits[3]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.w.Form->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(p.w.Form->focusWidget(), p.page->IPEditMask->OctetEdits[0]);
}

// A number beyond 255 still becomes 255 in its field, but the page says so under the fields; the note is
// read from the ini and goes with the next forward entry.
TEST(IPConfigPage, ANumberTypedBeyond255IsTakenAs255AndThePageSaysSo) {
    IPPage p;
    EXPECT_FALSE(p.page->LbIPClamped->isVisible());
    p.Fill("192.168.1.", "", "");
    TCenterEdit* last = p.page->IPEditIP->OctetEdits[3];
    last->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(last, QStringLiteral("300"));
    EXPECT_EQ(last->text(), QStringLiteral("255"));
    EXPECT_TRUE(p.page->LbIPClamped->isVisible());
    EXPECT_EQ(p.page->LbIPClamped->text(),
              QStringLiteral("Each part of an address is a number from 0 to 255: 300 was taken as 255."));
    // Numbers up to 255 say nothing.
    p.page->LbIPClamped->hide();
    TCenterEdit* mask = p.page->IPEditMask->OctetEdits[0];
    mask->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(mask, QStringLiteral("255"));
    EXPECT_FALSE(p.page->LbIPClamped->isVisible());

    QTest::keyClicks(mask, QStringLiteral("9")); // a full field refuses it: nothing to say either
    EXPECT_FALSE(p.page->LbIPClamped->isVisible());
    p.page->IPEditGateway->OctetEdits[1]->setText(QStringLiteral("999")); // as pasted
    EXPECT_TRUE(p.page->LbIPClamped->isVisible());
    EXPECT_TRUE(p.page->LbIPClamped->text().contains(QStringLiteral("999 was taken as 255")));

    ASSERT_TRUE(p.w.Form->SwitchFrame(p.w.Form->Page(PageId::SetupMethod), DIR_BACKWARD, 0));
    ASSERT_TRUE(p.w.Form->SwitchFrame(p.page, DIR_FORWARD, 0));
    EXPECT_FALSE(p.page->LbIPClamped->isVisible());
}

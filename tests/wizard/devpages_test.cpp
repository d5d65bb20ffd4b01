// The device list, password, set-up method and success pages inside the wizard window, without a device:
// no engine at all, or an engine on a loopback adapter that nobody answers.
#include "controls/sortlistview.h"
#include "controls/trifacebtn.h"
#include "link/fakeadapters.h"
#include "link/formudp.h"
#include "link/portholder.h"
#include "platform/tickclock.h"
#include "platform/timer.h"
#include "support/fakeshell.h"
#include "support/freeport.h"
#include "support/memtransport.h"
#include "support/wizardfixture.h"
#include "wizard/pages/framedevlist.h"
#include "wizard/pages/framelicense.h"
#include "wizard/pages/framepassword.h"
#include "wizard/pages/framesetupmethod.h"
#include "wizard/pages/framesuccess.h"
#include "wizard/pages/frametutorial2.h"

#include <QLabel>
#include <QRadioButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// Both texts skip the licence and tutorial pages, so the wizard opens straight on the device list.
// The demonstration text adds NonWorking=1, which in these tests enables Configure after an empty
// search and lets a failed login move on.
const char* const kDeviceIni = "[Setting]\nSkipLicense=1\nSkipTutorial=1\n";
const char* const kDemoIni = "[Setting]\nSkipLicense=1\nSkipTutorial=1\nNonWorking=1\n";

// An engine on a loopback adapter of its own, sending to a port where no device listens.
struct SilentEngine {
    // Help is built by its member initializer before this body runs, so Help.get() is already
    // valid when the engine is made. Help is declared before Engine, so it is destroyed after the
    // engine that was handed its pointer.
    explicit SilentEngine(double timeScale = 40) {
        // The scale is set on TickClock itself, not on this object. It therefore stays in force
        // after the engine is gone, until something sets it again.
        TickClock::SetTimeScale(timeScale);
        Engine = std::make_unique<TFormUDP>(nullptr, Help.get());
        // Two fresh unused UDP ports, so nothing on the machine answers the engine's search.
        Engine->SetPorts(FreeUdpPort(), FreeUdpPort());
    }
    std::unique_ptr<CIPHelp> Help = LoopbackHelp({LoopbackAdapter(7)});
    std::unique_ptr<TFormUDP> Engine;
};

// Maps the widget's top-left corner into window coordinates and lifts it by the 105 pixels above
// the page area. For example, a button whose corner sits at (480, 395) in the window comes out at
// (480, 290), the place the tests expect for Configure and Exit.
QRect PlaceOf(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)) - QPoint(0, 105), w->size()); // page coordinates
}

} // namespace

// No engine is created here, so opening the list reports the adapter failure. The ini supplies the
// column captions that the header checks read back.
TEST(DevListPage, WithoutAnEngineItBehavesAsWithoutAnAdapter) {
    WizardFixture w(std::string(kDeviceIni) +
                    "[TFrameDevList]\nLvDevList_Col0=Device\nLvDevList_Col1=Address\n");
    TFrameDevList* page = w.Form->FrameDevList1;
    ASSERT_EQ(w.Current(), PageId::DevList);
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"Unable to initialize adapter interface."});
    EXPECT_EQ(page->LvDevList->topLevelItemCount(), 0);
    EXPECT_TRUE(page->BtnRefresh->isEnabled());
    EXPECT_FALSE(page->BtnCfg->isEnabled());
    EXPECT_TRUE(page->PlSearch->isHidden());
    EXPECT_FALSE(page->TimerSearch->Enabled());
    EXPECT_EQ(page->LvDevList->headerItem()->text(0), QStringLiteral("Device"));
    EXPECT_EQ(page->LvDevList->headerItem()->text(1), QStringLiteral("Address"));
    EXPECT_EQ(page->LvDevList->columnWidth(0), 300);
    EXPECT_EQ(page->LvDevList->columnWidth(1), 168);
    EXPECT_EQ(page->LvDevList->size(), QSize(489, 162));
    EXPECT_EQ(page->BtnCfg->objectName(), QStringLiteral("BtnCfg"));
    EXPECT_EQ(page->BtnCfg->text(), QStringLiteral("Configure"));
    EXPECT_EQ(PlaceOf(page->BtnCfg), QRect(480, 290, 85, 21));
    // QAbstractButton::click does nothing on a disabled button, so the page must still be the list
    // afterwards.
    page->BtnCfg->click(); // disabled: nothing happens
    w.Settle();
    EXPECT_EQ(w.Current(), PageId::DevList);
}

// A search that no device answers, in normal and in demonstration mode; and the page's own backstop when the
// engine's end of the search never arrives.
TEST(DevListPage, SearchWithoutAnswers) {
    // Each pass builds its own engine and fixture, and SCOPED_TRACE names the mode in any failure.
    // The g_Var records, however, are shared by both passes.
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demonstration" : "normal");
        SilentEngine engine;
        WizardFixture w(demo ? kDemoIni : kDeviceIni);
        TFrameDevList* page = w.Form->FrameDevList1;
        ASSERT_EQ(w.Current(), PageId::DevList);
        EXPECT_TRUE(w.Messages().empty());
        EXPECT_TRUE(page->TimerSearch->Enabled());
        // This 10000 is the page's own backstop. The waits below allow up to 10000 ms of real time
        // for the timer to be switched off, and a switched-off timer is how the end of a search
        // shows.
        EXPECT_EQ(page->TimerSearch->Interval(), 10000u);
        EXPECT_FALSE(page->PlSearch->isHidden());
        EXPECT_EQ(page->PlSearch->text(), QStringLiteral("Searching..."));
        EXPECT_FALSE(page->BtnRefresh->isEnabled());
        EXPECT_FALSE(page->BtnCfg->isEnabled());
        EXPECT_TRUE(page->LbNoDevice->isHidden());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->TimerSearch->Enabled(); }, 10000));
        EXPECT_EQ(page->LvDevList->topLevelItemCount(), 0);
        EXPECT_TRUE(page->PlSearch->isHidden());
        EXPECT_TRUE(page->BtnRefresh->isEnabled());
        EXPECT_EQ(page->BtnCfg->isEnabled(), demo);
        // The likely causes stand in the empty list, with the port the answers come to; no message box.
        EXPECT_FALSE(page->LbNoDevice->isHidden());
        const std::string said = page->LbNoDevice->text().toStdString();
        // rfind with a start position of 0 can only match at position 0, so this checks that the
        // text begins with the phrase.
        EXPECT_EQ(said.rfind("No device answered.", 0), 0u) << said;
        // The trailing space keeps a port number from matching the start of a longer one; port
        // 5433 alone would also be found inside 54331.
        EXPECT_NE(said.find("port " + std::to_string(engine.Engine->ClientPort()) + " "), std::string::npos)
            << said;
        EXPECT_TRUE(w.Messages().empty());
        page->BtnRefresh->click(); // gone while the next search runs
        EXPECT_TRUE(page->LbNoDevice->isHidden());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->TimerSearch->Enabled(); }, 10000));

        // Configure in demonstration mode moves on with the device unchanged and the records reset.
        std::memcpy(g_Var.DevInfo.MacAddr, "\x02\x01\x02\x03\x04\x05", 6);
        // Recognisable values are seeded before the click. In a demonstration, Configure leaves
        // the MAC address alone and clears the IP and wireless records. In normal mode the button
        // is disabled, so all three values survive.
        g_Var.IPSetting.IPAddr = 0x0A000001;
        g_Var.NewWlProfile.SecurityMode = 2;
        page->BtnCfg->click();
        w.Settle();
        EXPECT_EQ(w.Current(), demo ? PageId::Password : PageId::DevList);
        EXPECT_EQ(g_Var.DevInfo.MacAddr[5], 0x05);
        EXPECT_EQ(g_Var.IPSetting.IPAddr == 0x0A000001, !demo);
        EXPECT_EQ(g_Var.NewWlProfile.SecurityMode == 2, !demo);
    }
}

// The engine's end-of-search message is routed away, so only the page's timer can end the search.
TEST(DevListPage, TheBackstopEndsASearchWhoseEndNeverArrives) {
    SilentEngine engine;
    WizardFixture w(kDeviceIni);
    TFrameDevList* page = w.Form->FrameDevList1;
    ASSERT_TRUE(page->TimerSearch->Enabled());
    // The engine's end of the search goes elsewhere; a time-out of some other request changes nothing.
    QObject* wizard = TApplication::Instance().MainForm();
    // With no main form, the engine's messages reach no page. The original form is put back
    // afterwards so that the later sends and the fixture's teardown see the wizard again.
    TApplication::Instance().SetMainForm(nullptr);
    const std::uint32_t start = TickClock::GetTickCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->TimerSearch->Enabled(); }, 10000));
    // The unsigned 32-bit subtraction stays correct across a wrap of the tick counter. The bound
    // of 6000 ticks lies well past the engine's 4 s, so only the 10 s backstop can satisfy it.
    EXPECT_GE(TickClock::GetTickCount() - start, 10000u - 4000u); // the backstop, not the engine's 4 s
    EXPECT_TRUE(page->PlSearch->isHidden());
    EXPECT_TRUE(page->BtnRefresh->isEnabled());
    TApplication::Instance().SetMainForm(wizard);

    SendMessage(w.Form.get(), UM_UDP_TIMEOUT, 6, 0); // no search running: nothing happens
    EXPECT_FALSE(page->TimerSearch->Enabled());
    EXPECT_TRUE(page->PlSearch->isHidden());

    // Refresh starts another search, and its end arrives this time.
    page->BtnRefresh->click();
    EXPECT_TRUE(page->TimerSearch->Enabled());
    EXPECT_FALSE(page->BtnRefresh->isEnabled());
    // The same message that did nothing above now ends the search, because one is running.
    SendMessage(w.Form.get(), UM_UDP_TIMEOUT, 6, 0); // any request's time-out ends a running search
    EXPECT_FALSE(page->TimerSearch->Enabled());
    EXPECT_TRUE(page->BtnRefresh->isEnabled());
}

// Another program holds the client port on the adapter (a second wizard, or swpctl): the page says so in a
// message box instead of searching where the device's answers would go to the other program.
TEST(DevListPage, APortHeldByAnotherProgramIsNamedInAMessageBox) {
    SilentEngine engine;
    // A zero-filled sockaddr_in binds to INADDR_ANY. The socket is bound on the engine's client
    // port before the fixture exists, so the wizard finds the port taken on its first search.
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(engine.Engine->ClientPort());
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    // From the tutorial page on, so the box is seen over the page it concerns.
    WizardFixture w("[Setting]\nSkipLicense=1\n[Message]\nER_Port_InUse=Port %s on %s: %s.\n");
    TFrameDevList* page = w.Form->FrameDevList1;
    ASSERT_EQ(w.Current(), PageId::Tutorial);
    bool overTheList = false;
    // The check runs at the moment the prompt appears: the box must come after the switch to the
    // list, not over the tutorial.
    w.Prompt->OnShow = [&](const CScriptedPrompt::Record&) {
        overTheList = !page->isHidden() && w.Form->FrameTutorial21->isHidden();
    };
    // Two Next presses lead from the tutorial pages to the device list, and the port check happens
    // on arrival there.
    w.Nav(NAV_NEXT);
    w.Nav(NAV_NEXT);
    ASSERT_EQ(w.Current(), PageId::DevList);
    EXPECT_TRUE(overTheList);
    EXPECT_TRUE(page->LbPortInUse->isHidden()) << "no interface opened: the message box alone";
    ASSERT_EQ(w.Messages().size(), 1u);
    // The expected text is built with the same holder-lookup helpers, so it follows whatever the
    // system reports. The next check insists that this test's own process is among the holders,
    // since it owns the socket.
    EXPECT_EQ(w.Messages()[0],
              "Port " + std::to_string(engine.Engine->ClientPort()) +
                  " on lo: " + PortHoldersText(FindUdpPortHolders(engine.Engine->ClientPort()), "") + ".");
    EXPECT_NE(w.Messages()[0].find("(process " + std::to_string(getpid()) + ")"), std::string::npos);
    EXPECT_TRUE(page->PlSearch->isHidden());
    EXPECT_FALSE(page->TimerSearch->Enabled());
    EXPECT_TRUE(page->BtnRefresh->isEnabled());

    // Once the other program is gone, Refresh searches.
    ::close(holder);
    // After the socket is closed, Refresh opens exactly one endpoint and raises no further
    // message.
    page->BtnRefresh->click();
    EXPECT_TRUE(page->TimerSearch->Enabled());
    EXPECT_EQ(w.Messages().size(), 1u);
    EXPECT_EQ(engine.Engine->Endpoints().size(), 1u);
}

// Busy on one interface only: the search runs on the other, and the busy one is named under the list while
// the list stays in use.
TEST(DevListPage, APortHeldOnOneInterfaceIsNamedBesideTheList) {
    // CMemTransport stands in for sockets here. Its Busy list marks interfaces whose port is
    // taken, so there are no real sockets to bind or free.
    TickClock::SetTimeScale(40);
    CMemTransport net;
    TAdapter wired = LoopbackAdapter(0x02, "10.9.0.1");
    wired.Name = "eth7";
    auto help = LoopbackHelp({LoopbackAdapter(0x01), wired});
    help->SetInterfaceFilter({"lo", "eth7"});
    auto engine = std::make_unique<TFormUDP>(nullptr, help.get(), &net);
    // Busy is set before the fixture is built because the fixture's opening of the list is what
    // starts the search. Only lo then gets an endpoint.
    net.Busy = {"eth7"};
    WizardFixture w(kDeviceIni);
    TFrameDevList* page = w.Form->FrameDevList1;
    ASSERT_EQ(w.Current(), PageId::DevList);
    EXPECT_TRUE(w.Messages().empty());
    EXPECT_TRUE(page->TimerSearch->Enabled()) << "searching on lo";
    EXPECT_EQ(net.Endpoints().size(), 1u);
    EXPECT_FALSE(page->LbPortInUse->isHidden());
    const std::string note = page->LbPortInUse->text().toStdString();
    EXPECT_EQ(note.rfind("UDP port 5433 on eth7 is in use by ", 0), 0u) << note;
    // The note must sit outside the list's rectangle, so the list stays usable while the note is
    // shown.
    EXPECT_FALSE(page->LbPortInUse->geometry().intersects(page->LvDevList->geometry()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->TimerSearch->Enabled(); }, 10000));
    EXPECT_FALSE(page->LbPortInUse->isHidden());

    net.Busy.clear();
    page->BtnRefresh->click();
    EXPECT_TRUE(page->LbPortInUse->isHidden());
    // With eth7 no longer busy, the new search opens endpoints on both interfaces.
    EXPECT_EQ(net.Endpoints().size(), 2u);
    engine.reset();
    // The scale is process-wide, so it is put back to 1 here, where this test set it directly.
    TickClock::SetTimeScale(1);
}

TEST(PasswordPage, TheFieldShowsTheLastPasswordAndTakesSixteenCharacters) {
    WizardFixture w("[TFramePassword]\nLbDefPswd=from the ini\nLbInfo1=Read this.\n");
    w.Show();
    TFramePassword* page = w.Form->FramePassword1;
    ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
    EXPECT_EQ(page->EdtPassword->text(), QStringLiteral("pylon"));
    EXPECT_EQ(page->EdtPassword->echoMode(), QLineEdit::Password);
    // The label ignores the ini text and shows the password from g_Var, while LbInfo1 does take
    // its ini text.
    EXPECT_EQ(page->LbDefPswd->text(), QStringLiteral("( default password : pylon )"));
    EXPECT_EQ(page->LbInfo1->text(), QStringLiteral("Read this."));
    EXPECT_TRUE(page->LbInfo1->font().bold());
    EXPECT_EQ(page->LbInfo1->palette().color(QPalette::WindowText), QColor(0x4F, 0x4F, 0x4F));
    EXPECT_EQ(w.Form->focusWidget(), page->EdtPassword);
    EXPECT_EQ(page->BtnLogin->objectName(), QStringLiteral("BtnLogin"));

    // Seventeen characters are typed, and only the first sixteen are kept.
    WizardFixture::Type(page->EdtPassword, QStringLiteral("0123456789abcdefX"));
    EXPECT_EQ(page->EdtPassword->text(), QStringLiteral("0123456789abcdef")); // the 17th is refused
    WizardFixture::Click(page->BtnLogin);                                     // no engine: the login fails
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"Unable to login the deivce."});
    EXPECT_EQ(w.Current(), PageId::Password);
    // The typed password reaches g_Var even though the login failed.
    EXPECT_EQ(g_Var.Password, "0123456789abcdef");

    // Back to the list and forward again: the password last typed, not the factory one.
    ASSERT_TRUE(w.Form->SwitchFrame(w.Form->FrameDevList1, DIR_BACKWARD, 0));
    // Text typed after going back is never submitted, so re-entering forward refills the field
    // from g_Var.Password and discards it.
    WizardFixture::Type(page->EdtPassword, QStringLiteral("typed, never used"));
    ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
    EXPECT_EQ(page->EdtPassword->text(), QStringLiteral("0123456789abcdef"));
}

// NonWorking lets the wizard continue to the mode page after the same failure message.
TEST(PasswordPage, ADemonstrationMovesOnAfterAFailedLogin) {
    WizardFixture w("[Setting]\nNonWorking=1\n");
    ASSERT_TRUE(w.Form->SwitchFrame(w.Form->FramePassword1, DIR_FORWARD, 0));
    WizardFixture::Click(w.Form->FramePassword1->BtnLogin);
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"Unable to login the deivce."});
    EXPECT_EQ(w.Current(), PageId::WlModeSel);
}

TEST(SetupMethodPage, ShowsTheSettingsReadFromTheDevice) {
    struct Case {
        std::uint32_t IP, Gateway;
        const char *IPText, *GatewayText;
    } cases[] = {
        {0xC0A80114, 0xC0A80101, "192.168.1.20", "192.168.1.1"},
        {0, 0, "0.0.0.0", ""},
        {0x0A000002, 0xFFFFFFFF, "10.0.0.2", ""},
    };
    WizardFixture w;
    TFrameSetupMethod* page = w.Form->FrameSetupMethod1;
    for (const Case& c : cases) {
        g_Var.IPSetting = {1, c.IP, 0xFFFFFF00, c.Gateway, 0, 0};
        // Leaving for the licence page and coming back makes the page enter forward again and
        // reread g_Var for each case.
        ASSERT_TRUE(w.Form->SwitchFrame(w.Form->FrameLicense1, DIR_BACKWARD, 0));
        ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
        EXPECT_EQ(page->LblIP->text(), QString::fromLatin1(c.IPText));
        EXPECT_EQ(page->LblMask->text(), QStringLiteral("255.255.255.0"));
        EXPECT_EQ(page->LblGateway->text(), QString::fromLatin1(c.GatewayText));
    }
    EXPECT_TRUE(page->LblIP->font().bold());
    EXPECT_EQ(page->LblIP->palette().color(QPalette::WindowText), QColor(0x4F, 0x4F, 0x4F));
    // The other three choices exist on the page but stay hidden.
    for (QRadioButton* hidden : {page->RBtnSetWireless, page->RBtnWebUI, page->RBtnSetAdvance})
        EXPECT_TRUE(hidden->isHidden());
}

TEST(SetupMethodPage, ForwardChoosesDhcpBackKeepsTheChoiceAndTheCaptionFollows) {
    for (const bool ini : {false, true}) {
        SCOPED_TRACE(ini ? "captions from the ini" : "built-in captions");
        WizardFixture w(ini ? "[TFrameSetupMethod]\nBtnNext_DHCP=Apply\nBtnNext_STATIC=Onward\n" : "");
        w.Show();
        const QString dhcp = ini ? QStringLiteral("Apply") : QStringLiteral("Configure");
        const QString fixed = ini ? QStringLiteral("Onward") : QStringLiteral("Next");
        TFrameSetupMethod* page = w.Form->FrameSetupMethod1;
        g_Var.DeviceMode = DEVICE_AP;
        ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
        EXPECT_TRUE(page->RBtnSetIPDHCP->isChecked());
        EXPECT_EQ(page->BtnNext->text(), dhcp);
        WizardFixture::Click(page->RBtnSetIP);
        EXPECT_EQ(page->BtnNext->text(), fixed);
        WizardFixture::Click(page->BtnNext);
        ASSERT_EQ(w.Current(), PageId::DevIPCfg);
        // Going back keeps the static choice and its caption.
        w.Nav(NAV_BACK);
        ASSERT_EQ(w.Current(), PageId::SetupMethod);
        EXPECT_TRUE(page->RBtnSetIP->isChecked());
        EXPECT_EQ(page->BtnNext->text(), fixed);
        WizardFixture::Click(page->RBtnSetIPDHCP);
        EXPECT_EQ(page->BtnNext->text(), dhcp);
        // Forward again: the automatic address whatever was chosen before.
        WizardFixture::Click(page->RBtnSetIP);
        // A fresh forward entry resets the choice to DHCP, even though static was chosen just
        // before.
        ASSERT_TRUE(w.Form->SwitchFrame(w.Form->FrameLicense1, DIR_BACKWARD, 0));
        ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
        EXPECT_TRUE(page->RBtnSetIPDHCP->isChecked());
        EXPECT_EQ(page->BtnNext->text(), dhcp);
    }
}

// Next by the choice, without an engine: what is stored, where the wizard goes, what is shown.
TEST(SetupMethodPage, NextByTheChoice) {
    struct Case {
        const char* Name;
        const char* Radio;
        int DeviceDHCP;
        bool Demo;
        PageId Page;
        int SetupType;
        std::vector<std::string> Messages;
        std::vector<std::string> Shell;
    };
    const std::vector<std::string> none;
    const Case cases[] = {
        {"DHCP on a DHCP device: nothing to send",
         "RBtnSetIPDHCP",
         1,
         false,
         PageId::SetWlMethod,
         1,
         none,
         {}},
        {"DHCP on a static device, no answer",
         "RBtnSetIPDHCP",
         0,
         false,
         PageId::SetupMethod,
         0,
         {"Unable to connect to the device."},
         {}},
        {"the same in a demonstration",
         "RBtnSetIPDHCP",
         0,
         true,
         PageId::SetWlMethod,
         1,
         {"Unable to connect to the device."},
         {}},
        {"static: the IP page edits the copy", "RBtnSetIP", 0, false, PageId::DevIPCfg, 0, none, {}},
        {"wireless only", "RBtnSetWireless", 0, false, PageId::SetWlMethod, 1, none, {}},
        {"advanced: no page for it", "RBtnSetAdvance", 0, false, PageId::SetupMethod, 2, none, {}},
        {"web pages", "RBtnWebUI", 0, false, PageId::SetupMethod, 0, none, {"open http://192.168.1.20/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case gets a new fixture and a FakeShellGuard, which records shell commands instead
        // of running them. The web-pages case expects a URL built from the device IP.
        WizardFixture w(c.Demo ? "[Setting]\nNonWorking=1\n" : "");
        FakeShellGuard shell;
        TFrameSetupMethod* page = w.Form->FrameSetupMethod1;
        g_Var.DeviceMode = DEVICE_AP;
        g_Var.SetupType = 0;
        // Every case sets the records it reads, so results do not depend on what earlier cases
        // left in g_Var.
        g_Var.IPSetting = {c.DeviceDHCP, 0xC0A80114, 0xFFFFFF00, 0xC0A80101, 0, 0};
        g_Var.NewIPSetting = {};
        CopyText(g_Var.WlProfile.SSID, "read");
        CopyText(g_Var.NewWlProfile.SSID, "to send");
        ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
        // Looking the radio button up by object name lets the table name the choice as a string.
        page->findChild<QRadioButton*>(QString::fromLatin1(c.Radio))->setChecked(true);
        WizardFixture::Click(page->BtnNext);
        EXPECT_EQ(w.Current(), c.Page);
        EXPECT_EQ(g_Var.SetupType, c.SetupType);
        EXPECT_EQ(w.Messages(), c.Messages);
        EXPECT_EQ(shell->Calls, c.Shell);
        const bool copied =
            std::strcmp(c.Radio, "RBtnSetAdvance") != 0 && std::strcmp(c.Radio, "RBtnWebUI") != 0;
        if (copied) {
            EXPECT_EQ(g_Var.NewIPSetting.IPAddr, 0xC0A80114u);
            // The DHCP choice stays in the records to send after a failed attempt; on the way to the
            // wireless pages the wizard copies the records read over them.
            const bool dhcp = std::strcmp(c.Radio, "RBtnSetIPDHCP") == 0;
            // Worked cases: a DHCP device reaching the wireless pages gets 1 (its own value). The
            // demonstration on a static device reaches the wireless pages and gets 0. The failed
            // DHCP attempt stays on the page and keeps 1. The static choice gets 0.
            EXPECT_EQ(g_Var.NewIPSetting.DHCP, c.Page == PageId::SetWlMethod ? c.DeviceDHCP : dhcp ? 1 : 0);
        }
        if (c.Page == PageId::SetWlMethod) {
            // On the way to the wireless pages, the profile read from the device ("read") replaces
            // the one to send.
            EXPECT_STREQ(g_Var.NewWlProfile.SSID, "read");
        }
    }
}

TEST(SuccessPage, ExitEndsTheWizardBackGoesToTheDeviceModePage) {
    WizardFixture w;
    TFrameSuccess* page = w.Form->FrameSuccess1;
    EXPECT_EQ(PlaceOf(page->BtnExit), QRect(480, 290, 85, 21));
    EXPECT_EQ(PlaceOf(page->BtnBack), QRect(390, 290, 85, 21));
    EXPECT_TRUE(page->BtnNext->isHidden());
    EXPECT_EQ(page->LbSuccess1->text(), QStringLiteral("Congratulations!"));
    EXPECT_EQ(page->LbSuccess1->font().pixelSize(), 24);
    EXPECT_EQ(page->LbSuccess2->font().pixelSize(), 20);
    EXPECT_TRUE(page->LbSuccess2->wordWrap());

    ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
    // Clearing the result first means a result of 1 afterwards can only come from Exit.
    w.Form->setResult(0);
    // Answering No to any question would keep the wizard open, so the empty message list and the
    // result together show that Exit asked nothing.
    w.Prompt->Answers = {IDNO}; // were the question asked, No would keep the wizard open
    page->BtnExit->click();
    w.Settle();
    EXPECT_TRUE(w.Messages().empty()) << "after success Exit asks nothing";
    EXPECT_EQ(w.Form->result(), 1);
    // The window is still usable after Exit, and Back from success goes to the wireless mode page.
    page->BtnBack->click();
    w.Settle();
    EXPECT_EQ(w.Current(), PageId::WlModeSel);
}

// The device pages against the simulated device: discovery, login, and the IP settings, driven by clicks and
// typing on the real controls, with the engine and swpdevsim on loopback.
#include "app/messages.h"
#include "controls/centeredit.h"
#include "controls/ipeditrect.h"
#include "controls/trifacebtn.h"
#include "support/wizardsim.h"
#include "wizard/pages/framedevipcfg.h"
#include "wizard/pages/framesetupmethod.h"

#include "app/utils.h"

#include "platform/prompt.h"
#include "platform/prompt_qt.h"

#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <cstring>

namespace {

// The requests sent, in order, from the engine's log.
std::vector<std::string> Requests(const CTimedLog& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines)
        if (line.rfind("TFormUDP::Send", 0) == 0) out.push_back(line.substr(14, line.size() - 16));
    return out;
}

// Types a whole address into the control, entering it from the keyboard (each field's text selected).
void TypeAddress(TFrameIPEditRect* edit, const QString& text) {
    edit->OctetEdits[0]->setFocus(Qt::TabFocusReason);
    WizardFixture::TypeKeys(text);
}

} // namespace

TEST(DevPagesSim, SearchListsTheDeviceThenTheLoginEndsAsThePasswordSays) {
    // Beneath the login message, why: the silence a wrong key causes, or the device's refusal.
    const std::string silent = std::string(kLoginFailed) + "\n\n" + MessageText("ER_LOGIN_NoAnswer");
    const std::string refused = std::string(kLoginFailed) + "\n\n" + MessageText("ER_LOGIN_Refused");
    ASSERT_NE(silent.find("the password is wrong, or the device is busy"), std::string::npos);
    struct Case {
        const char* Name;
        QStringList SimArgs;
        QString Typed;
        bool LoggedIn;
        std::string Message = {};
    };
    const Case cases[] = {
        {"factory password", {}, QStringLiteral("pylon"), true},
        {"wrong password: the device stays silent", {}, QStringLiteral("guess"), false, silent},
        {"wrong password: the device refuses",
         {"--wrong-key=refuse"},
         QStringLiteral("guess"),
         false,
         refused},
        {"empty password against a device that has one", {}, QString(), false, silent},
        {"empty password on both sides: the fixed key", {"--password="}, QString(), true},
        {"a password beyond ASCII, as UTF-8 bytes",
         {QString::fromUtf8("--password=Grüße-€")},
         QString::fromUtf8("Grüße-€"),
         true},
        {"login refused", {"--fault.login=result0"}, QStringLiteral("pylon"), false, refused},
        // The login went through: no word about the password.
        {"configuration read lost",
         {"--fault.get-config=drop"},
         QStringLiteral("pylon"),
         false,
         kLoginFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WizardSim sim(QStringList{"--name=Attic", "--mac=02:53:57:50:00:2A"} + c.SimArgs);
        TFrameDevList* list = sim.Form().FrameDevList1;
        ASSERT_EQ(sim.Current(), PageId::DevList);
        ASSERT_EQ(sim.AwaitList(), 1);
        EXPECT_EQ(list->LvDevList->topLevelItem(0)->text(0), QStringLiteral("Attic"));
        EXPECT_EQ(list->LvDevList->topLevelItem(0)->text(1), QStringLiteral("02:53:57:50:00:2A"));
        EXPECT_TRUE(list->PlSearch->isHidden());
        EXPECT_TRUE(list->BtnRefresh->isEnabled());
        // The only device found is chosen already, so Configure is ready; no hint about missing devices.
        EXPECT_EQ(list->LvDevList->selectedItems().size(), 1);
        EXPECT_TRUE(list->BtnCfg->isEnabled());
        EXPECT_TRUE(list->LbNoDevice->isHidden());
        sim.ChooseDevice(0);
        ASSERT_TRUE(list->BtnCfg->isEnabled());
        WizardSim::Click(list->BtnCfg);
        ASSERT_EQ(sim.Current(), PageId::Password);

        TFramePassword* page = sim.Form().FramePassword1;
        sim.Login(c.Typed);
        EXPECT_EQ(g_Var.Password, c.Typed.toUtf8().toStdString());
        if (c.LoggedIn) {
            EXPECT_EQ(sim.Current(), PageId::WlModeSel);
            EXPECT_TRUE(sim.Messages().empty());
            EXPECT_TRUE(sim.Engine->LoggedIn());
            EXPECT_EQ(g_Var.IPSetting.IPAddr, DottedToHost("192.168.0.50")); // read from the device
        } else {
            EXPECT_EQ(sim.Current(), PageId::Password);
            EXPECT_EQ(sim.Messages(), std::vector<std::string>{c.Message});
            EXPECT_EQ(page->EdtPassword->text(), c.Typed); // kept, for another try
            EXPECT_EQ(page->window()->focusWidget(), page->EdtPassword);
        }
    }
}

// The program's arrangement of windows, with the real message boxes and the real event loop: the start menu
// hidden behind the wizard, the wizard no window whose closing ends the program. A box that counted as the
// program's last window ended the event loop on its OK, and that end asked the wizard to close: the exit
// question, again after every No. OK soon after the failed login must leave nothing but the password page.
TEST(DevPagesSim, OkOnAFailedLoginLeavesThePasswordPageReadyForAnotherTry) {
    WizardSim sim({});
    QWidget menu; // hidden, as the start menu is while the wizard runs
    TFormMain& form = sim.Form();
    form.setParent(&menu, form.windowFlags());
    const std::unique_ptr<QWidget, void (*)(QWidget*)> ownBack(&form,
                                                               [](QWidget* w) { w->setParent(nullptr); });
    form.setAttribute(Qt::WA_QuitOnClose, false);
    sim.W->Show();
    ASSERT_GE(sim.AwaitList(), 1);
    sim.ChooseDevice(0);
    WizardSim::Click(form.FrameDevList1->BtnCfg);
    ASSERT_EQ(sim.Current(), PageId::Password);
    TFramePassword* page = form.FramePassword1;

    auto scripted = Prompt::Install(MakeQtPromptService());
    std::vector<std::string> boxes;
    QObject scope; // every timer of the run goes with it
    QTimer watcher(&scope);
    QObject::connect(&watcher, &QTimer::timeout, &scope, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("seen").toBool()) return;
        box->setProperty("seen", true);
        boxes.push_back(box->text().toStdString());
        // OK soon after the box showed; on a question Yes, so that a question asked wrongly ends the run.
        QAbstractButton* answer = box->button(QMessageBox::Ok);
        if (!answer) answer = box->button(QMessageBox::Yes);
        QTimer::singleShot(50, box, [answer] { answer->click(); });
    });
    watcher.start(10);
    QTimer::singleShot(0, &scope, [&] {
        sim.Login(QStringLiteral("guess")); // the progress window, then the box: each a loop of its own
        // Time for whatever the OK set off, then the test ends the loop itself.
        QTimer::singleShot(500, &scope, [] { QCoreApplication::exit(7); });
    });
    const int ended = QApplication::exec();
    Prompt::Install(std::move(scripted));

    EXPECT_EQ(ended, 7) << "the event loop ended by itself";
    ASSERT_EQ(boxes.size(), 1u) << boxes.back();
    EXPECT_EQ(boxes[0].rfind(kLoginFailed, 0), 0u) << boxes[0];
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(sim.Current(), PageId::Password);
    EXPECT_EQ(page->EdtPassword->text(), QStringLiteral("guess"));
    EXPECT_EQ(page->window()->focusWidget(), page->EdtPassword);
}

TEST(DevPagesSim, DhcpOnAStaticDeviceSendsOneSettingThenReadsBackAfterThePause) {
    WizardSim sim(kStaticDevice);
    sim.ToSetupMethod();
    TFrameSetupMethod* page = sim.Form().FrameSetupMethod1;
    EXPECT_EQ(page->LblIP->text(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(page->LblMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(page->LblGateway->text(), QStringLiteral("192.168.1.1"));
    ASSERT_TRUE(page->RBtnSetIPDHCP->isChecked());
    EXPECT_EQ(page->BtnNext->text(), QStringLiteral("Configure"));
    sim.Log.Reset();
    WizardSim::Click(page->BtnNext);
    EXPECT_EQ(sim.Current(), PageId::SetWlMethod);
    EXPECT_TRUE(sim.Messages().empty());
    EXPECT_EQ(Requests(sim.Log), (std::vector<std::string>{"IPSetting", "GetConfig"}));
    EXPECT_EQ(sim.Log.Sent("TFormUDP::SendIPSetting()"), std::vector<TBytes>{Hex("300101")});
    EXPECT_GE(sim.Log.Between("TFormUDP::RecvSetConfig()", "TFormUDP::SendGetConfig()"), 3000);
    EXPECT_EQ(g_Var.IPSetting.DHCP, 1); // the device's state, read back
    EXPECT_EQ(g_Var.SetupType, 1);
}

TEST(DevPagesSim, DhcpOnADhcpDeviceSendsNothing) {
    WizardSim sim({});
    sim.ToSetupMethod();
    sim.Log.Reset();
    WizardSim::Click(sim.Form().FrameSetupMethod1->BtnNext);
    EXPECT_EQ(sim.Current(), PageId::SetWlMethod);
    EXPECT_TRUE(Requests(sim.Log).empty());
    EXPECT_TRUE(sim.Messages().empty());
}

TEST(DevPagesSim, AFixedAddressTypedIsSentByteExactAndReadBack) {
    WizardSim sim({});
    sim.ToSetupMethod();
    TFrameSetupMethod* method = sim.Form().FrameSetupMethod1;
    WizardSim::Click(method->RBtnSetIP);
    EXPECT_EQ(method->BtnNext->text(), QStringLiteral("Next"));
    sim.Log.Reset();
    WizardSim::Click(method->BtnNext);
    ASSERT_EQ(sim.Current(), PageId::DevIPCfg);
    EXPECT_TRUE(Requests(sim.Log).empty()); // choosing a fixed address sends nothing by itself

    TFrameDevIPCfg* page = sim.Form().FrameDevIPCfg1;
    EXPECT_EQ(page->IPEditIP->GetIP(), QStringLiteral("192.168.0.50")); // the device's, to edit
    TypeAddress(page->IPEditIP, QStringLiteral("192.168.10.100"));
    TypeAddress(page->IPEditMask, QStringLiteral("255.255.255.0"));
    TypeAddress(page->IPEditGateway, QStringLiteral("192.168.10.1"));
    EXPECT_EQ(page->IPEditIP->GetIP(), QStringLiteral("192.168.10.100"));
    EXPECT_EQ(page->IPEditGateway->GetIP(), QStringLiteral("192.168.10.1"));
    WizardSim::Click(page->BtnNext);
    EXPECT_EQ(sim.Current(), PageId::SetWlMethod);
    EXPECT_TRUE(sim.Messages().empty());
    EXPECT_EQ(Requests(sim.Log), (std::vector<std::string>{"IPSetting", "GetConfig"}));
    EXPECT_EQ(sim.Log.Sent("TFormUDP::SendIPSetting()"), std::vector<TBytes>{Hex("300100"
                                                                                 "3104C0A80A64"
                                                                                 "3204FFFFFF00"
                                                                                 "3304C0A80A01")});
    EXPECT_GE(sim.Log.Between("TFormUDP::RecvSetConfig()", "TFormUDP::SendGetConfig()"), 3000);
    const tag_IP_SETTING device{
        0, DottedToHost("192.168.10.100"), DottedToHost("255.255.255.0"), DottedToHost("192.168.10.1"), 0, 0};
    EXPECT_EQ(g_Var.IPSetting, device);
}

TEST(DevPagesSim, UnchangedSettingsSendNothing) {
    WizardSim sim(kStaticDevice);
    sim.ToSetupMethod();
    WizardSim::Click(sim.Form().FrameSetupMethod1->RBtnSetIP);
    WizardSim::Click(sim.Form().FrameSetupMethod1->BtnNext);
    ASSERT_EQ(sim.Current(), PageId::DevIPCfg);
    EXPECT_EQ(sim.Form().FrameDevIPCfg1->IPEditIP->GetIP(), QStringLiteral("192.168.1.20"));
    sim.Log.Reset();
    WizardSim::Click(sim.Form().FrameDevIPCfg1->BtnNext);
    EXPECT_EQ(sim.Current(), PageId::SetWlMethod);
    EXPECT_TRUE(Requests(sim.Log).empty());
    EXPECT_TRUE(sim.Messages().empty());
}

// The device loses or refuses the IP setting: one logout and login and a second try after a time-out, none
// after a refusal; the failure message when the device did not take it.
TEST(DevPagesSim, IPSettingFaults) {
    struct Case {
        const char* Name;
        QString Fault;
        std::vector<std::string> Requests;
        bool Moved;
    };
    const Case cases[] = {
        {"lost once",
         "--fault.ip-setting=drop,times:1",
         {"IPSetting", "Logout", "Login", "IPSetting", "GetConfig"},
         true},
        {"lost twice",
         "--fault.ip-setting=drop,times:2",
         {"IPSetting", "Logout", "Login", "IPSetting"},
         false},
        {"refused", "--fault.ip-setting=result0", {"IPSetting"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WizardSim sim(kStaticDevice + QStringList{c.Fault});
        sim.ToSetupMethod();
        sim.Log.Reset();
        WizardSim::Click(sim.Form().FrameSetupMethod1->BtnNext);
        EXPECT_EQ(Requests(sim.Log), c.Requests);
        for (const TBytes& sent : sim.Log.Sent("TFormUDP::SendIPSetting()"))
            EXPECT_EQ(sent, Hex("300101"));
        if (c.Moved) {
            EXPECT_EQ(sim.Current(), PageId::SetWlMethod);
            EXPECT_TRUE(sim.Messages().empty());
            EXPECT_EQ(g_Var.IPSetting.DHCP, 1);
        } else {
            EXPECT_EQ(sim.Current(), PageId::SetupMethod);
            EXPECT_EQ(sim.Messages(), std::vector<std::string>{kConnectFailed});
            EXPECT_EQ(g_Var.IPSetting.DHCP, 0); // the device's settings as last read
        }
    }
}

// Log in to one device, go back to the list and choose another: the login goes to the second device and its
// answer is taken at once, not dropped as coming from the wrong device.
TEST(DevPagesSim, ASecondDeviceChosenAfterGoingBackLogsIn) {
    WizardSim sim({"--devices=2", "--name=Unit"});
    TFrameDevList* list = sim.Form().FrameDevList1;
    ASSERT_EQ(sim.AwaitList(), 2);
    sim.ChooseDevice(0);
    WizardSim::Click(list->BtnCfg);
    sim.Login(QStringLiteral("pylon"));
    ASSERT_EQ(sim.Current(), PageId::WlModeSel);
    const std::string first = MacToStr(g_Var.DevInfo.MacAddr);

    WizardSim::Click(static_cast<TFrameNavPage*>(sim.Form().Page(PageId::WlModeSel))->BtnBack);
    ASSERT_EQ(sim.Current(), PageId::DevList);
    // Coming back keeps the list and the choice; no new search.
    EXPECT_FALSE(list->TimerSearch->Enabled());
    ASSERT_EQ(list->LvDevList->topLevelItemCount(), 2);
    ASSERT_EQ(list->LvDevList->selectedItems().size(), 1);
    EXPECT_EQ(list->LvDevList->selectedItems().front(), list->LvDevList->topLevelItem(0));

    // A time-out of some other request while no search runs changes nothing.
    SendMessage(&sim.Form(), UM_UDP_TIMEOUT, UDP_REQ_GET_CONFIG, 0);
    EXPECT_EQ(list->LvDevList->topLevelItemCount(), 2);
    EXPECT_EQ(list->LvDevList->selectedItems().size(), 1);
    EXPECT_TRUE(list->BtnCfg->isEnabled());

    sim.ChooseDevice(1);
    WizardSim::Click(list->BtnCfg);
    ASSERT_EQ(sim.Current(), PageId::Password);
    sim.Log.Reset();
    sim.Login(QStringLiteral("pylon"));
    EXPECT_EQ(sim.Current(), PageId::WlModeSel);
    EXPECT_TRUE(sim.Messages().empty());
    const std::string second = MacToStr(g_Var.DevInfo.MacAddr);
    EXPECT_NE(second, first);
    EXPECT_EQ(list->LvDevList->topLevelItem(1)->text(1).toStdString(), second);
    EXPECT_EQ(MacToStr(sim.Engine->PeerAddr().data()), second);
    EXPECT_FALSE(sim.Log.Has("TFormUDP::ProcRecvData() FAIL destination address doesn't match"));
}

TEST(DevPagesSim, ANameOfThirtyThreeCharactersIsListedWhole) {
    const QString name = QStringLiteral("Upstairs-Landing-Bridge-123456789");
    ASSERT_EQ(name.size(), 33);
    WizardSim sim({"--name=" + name});
    ASSERT_EQ(sim.AwaitList(), 1);
    EXPECT_EQ(sim.Form().FrameDevList1->LvDevList->topLevelItem(0)->text(0), name);
}

// Device names are shown by the name rule: UTF-8 as it is, other bytes in the disc's code page, and a name
// cut to the record's 33 bytes loses the character cut in two rather than showing it broken.
TEST(DevPagesSim, NamesThatAreNotUtf8OrWereCutAreShownWhole) {
    struct Case {
        const char* Name;
        QString SimName;
        std::string Ini;
        QString Shown;
    } cases[] = {
        {"latin-1", QStringLiteral("Caf\\xE9"), "", QStringLiteral("Caf\u00E9")},
        {"big5 on a big5 disc", QStringLiteral("\\xB5\\x4C\\xBD\\x75"), "NameCodePage=big5\n",
         QStringLiteral("\u7121\u7DDA")},
        {"utf-8 cut inside a character", QString(20, QChar(0x00E9)), "", QString(16, QChar(0x00E9))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WizardSim sim({"--name=" + c.SimName}, WizardSim::kTimeScale,
                      std::string(WizardSim::kDeviceIni) + c.Ini);
        ASSERT_EQ(sim.AwaitList(), 1);
        EXPECT_EQ(sim.Form().FrameDevList1->LvDevList->topLevelItem(0)->text(0), c.Shown);
    }
}

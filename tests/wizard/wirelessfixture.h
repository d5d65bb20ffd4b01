// The wizard against the simulated device on loopback: the engine tied to `lo`, the simulator serving `lo`,
// the wizard window receiving the engine's messages through a relay that records them (the start menu
// window's part in the product). The engine is logged in and the configuration read, as after the
// password page, before a test starts.
#pragma once

#include "app/globalvar.h"
#include "controls/trifacebtn.h"
#include "support/simprocess.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/logcapture.h"
#include "link/netutil.h"
#include "platform/application.h"
#include "platform/prompt_scripted.h"
#include "platform/tickclock.h"
#include "support/tempdir.h"
#include "wizard/formmain.h"
#include "wizard/framewlmodesel.h"
#include "wizard/framewlprofile.h"
#include "wizard/navigation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A debug log capture that stamps each line with product time.
class CTimedLog : public CLogCapture {
public:
    void WriteLine(const std::string& text) override {
        Ticks.push_back(TickClock::GetTickCount());
        CLogCapture::WriteLine(text);
    }
    // Product milliseconds from the first line equal to `a` to the first line equal to `b` after it; -1 when
    // either is missing.
    long Between(const std::string& a, const std::string& b) const {
        const int from = Find(a);
        const int to = from < 0 ? -1 : Find(b, from + 1);
        if (to < 0) return -1;
        return static_cast<long>(Ticks[static_cast<std::size_t>(to)] - Ticks[static_cast<std::size_t>(from)]);
    }
    std::vector<std::uint32_t> Ticks;
};

// The main window of the test: records every message and passes it on to the wizard window at once.
class CRelayMain : public QObject, public CMessageReceiver {
public:
    void WndProc(TMessage& msg) override {
        Messages.push_back(msg);
        if (Target) msg.Result = SendMessage(Target, msg.Msg, msg.WParam, msg.LParam);
    }
    QObject* Target = nullptr;
    std::vector<TMessage> Messages;

protected:
    bool event(QEvent* e) override { return DispatchMessageEvent(e) || QObject::event(e); }
};

class WirelessWizardTest : public ::testing::Test {
protected:
    // Product time runs this much faster: the 60 s settings wait lasts 1.5 s, the 3 s pause 75 ms.
    static constexpr double kScale = 40;

    void TearDown() override {
        if (HasFailure()) {
            for (const std::string& line : Log.Lines)
                std::fprintf(stderr, "  | %s\n", line.c_str());
            std::fprintf(stderr, "  sim: %s\n", SimLog().c_str());
        }
        Form.reset();
        Engine.reset();
        Sim.Stop();
        TApplication::Instance().SetMainForm(nullptr);
        TickClock::SetTimeScale(1);
        g_Var.LoadConfig("/nonexistent/Setup");
    }

    // Starts the simulator with `simArgs`, logs in and reads the configuration; the wizard shows the device
    // mode page afterwards (its get-mode request answered). `ini` continues the ini file's [Setting] section
    // (and may open further sections).
    void Start(const QStringList& simArgs, const std::string& ini = "") {
        Dir.Write("Setup.ini", "[Setting]\nSkipLicense=1\nSkipTutorial=1\n" + ini);
        g_Var.LoadConfig(Dir.Path("Setup"));
        TickClock::SetTimeScale(kScale);
        TApplication::Instance().SetMainForm(&Main);
        ASSERT_TRUE(
            Sim.Start(QStringList{"--verbose=1"} + simArgs, kScale))
            << Sim.Errors();
        Help.SetInterfaceFilter({TSimEnvironment::ClientInterface()});
        Engine = std::make_unique<TFormUDP>(nullptr, &Help);
        ASSERT_EQ(FormUDP, Engine.get());
        Engine->SetPorts(FreeUdpPort(), Sim.Port());

        ASSERT_TRUE(Engine->SendDiscover(600, true));
        ASSERT_TRUE(Await(UM_UDP_TIMEOUT, UDP_REQ_DISCOVER));
        std::vector<tag_DEVICE_INFO> devices;
        Engine->GetDevList(devices);
        ASSERT_EQ(devices.size(), 1u);
        // What the device list page does when the user picks the device.
        g_Var.DevInfo = devices[0];
        g_Var.ResetIPSetting(g_Var.IPSetting);
        g_Var.ResetIPSetting(g_Var.NewIPSetting);
        g_Var.ResetWlProfile(g_Var.WlProfile);
        g_Var.ResetWlProfile(g_Var.NewWlProfile);
        g_Var.SurveyAP = {};
        g_Var.SetupType = 0;
        g_Var.WlMethod = 0;
        g_Var.Password = "pylon";
        // What the password page does: log in and read the configuration.
        Engine->SendLogin(5000);
        ASSERT_TRUE(Await(UM_UDP_RESULT, UDP_REQ_LOGIN, 1));
        Engine->SendGetConfig(15000);
        ASSERT_TRUE(Await(UM_UDP_RESULT, UDP_REQ_GET_CONFIG, 1));

        Form = std::make_unique<TFormMain>();
        Main.Target = Form.get();
        Form->show();
        // The licence and tutorial pages pass themselves over (skipped in the ini) up to the device list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form->IdOf(Form->CurFrame()) == PageId::DevList; }, 5000));
        QCoreApplication::processEvents();
        const std::size_t from = Main.Messages.size();
        ASSERT_TRUE(Form->SwitchFrame(Form->FrameWlModeSel1, DIR_FORWARD, 0));
        ASSERT_TRUE(Await(UM_UDP_RESULT, UDP_REQ_GET_CONFIG, 1, from));
        Log.Clear();
        Log.Ticks.clear();
    }

    // Waits for the engine's message `msg` with `code` (and `value` when given) posted after `from`.
    bool Await(unsigned msg, int code, long value = -1, std::size_t from = 0, int ms = 10000) {
        return QTest::qWaitFor(
            [&] {
                for (std::size_t n = from; n < Main.Messages.size(); ++n) {
                    const TMessage& m = Main.Messages[n];
                    if (m.Msg == msg && static_cast<int>(m.WParam) == code &&
                        (value < 0 || m.LParam == value))
                        return true;
                }
                return false;
            },
            ms);
    }

    // The set-up method page is passed with its DHCP choice: the wizard copies the records read from the
    // device into the ones to send and goes on to the wireless method page (access point).
    void PassSetUpMethodPage() {
        ASSERT_EQ(Form->IdOf(Form->CurFrame()), PageId::SetupMethod);
        Click(Form->CurFrame()->findChild<TTrifaceBtn*>(QStringLiteral("BtnNext")));
    }

    // A press of the page's button: mouse down and up in its middle, then the posted move.
    static void Click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::processEvents();
    }
    // The forward button of the page (or inner page) on show.
    TTrifaceBtn* Next() { return ShownPage()->findChild<TTrifaceBtn*>(QStringLiteral("BtnNext")); }
    TTrifaceBtn* Button(const char* name) {
        return ShownPage()->findChild<TTrifaceBtn*>(QString::fromLatin1(name));
    }
    // The page the user sees: the inner page while the profile sub-wizard is current.
    TFrameBase* ShownPage() {
        TFrameBase* page = Form->CurFrame();
        if (page == Form->FrameWlProfile1 && Form->FrameWlProfile1->CurInner())
            return Form->FrameWlProfile1->CurInner();
        return page;
    }
    InnerId ShownInner() { return Form->FrameWlProfile1->IdOf(Form->FrameWlProfile1->CurInner()); }
    // Replaces the text of an edit box by typing.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Picks the item with `tag` as the user would in the list.
    static void Pick(QComboBox* combo, int tag) {
        const int index = combo->findData(tag);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    template <class T> T* Control(const char* name) {
        return ShownPage()->findChild<T*>(QString::fromLatin1(name));
    }

    // Everything the simulator has logged so far.
    std::string SimLog() {
        m_simLog += Sim.Errors();
        return m_simLog;
    }
    // The deciphered payloads of the requests of `kind` ("wl-setting", "set-mode", ...) the simulator
    // received, in order, as " 50 04 ..." hex.
    std::vector<std::string> Received(const std::string& kind) {
        std::vector<std::string> out;
        std::istringstream lines(SimLog());
        const std::string mark = "received " + kind + " payload:";
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(mark);
            if (at != std::string::npos) out.push_back(line.substr(at + mark.size()));
        }
        return out;
    }

    TestDir Dir;
    CScriptedPromptGuard Prompt;
    CTimedLog Log;
    CRelayMain Main;
    CSimProcess Sim;
    CIPHelp Help;
    std::unique_ptr<TFormUDP> Engine;
    std::unique_ptr<TFormMain> Form;

private:
    std::string m_simLog;
};

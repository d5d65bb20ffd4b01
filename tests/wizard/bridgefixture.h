// The wizard window against a simulated device, for the bridge and WPS pages: swpdevsim on loopback, the
// real engine tied to loopback through its adapter filter and already logged in, scripted prompts, and
// product time sped up alike on both sides. Tests put the wizard on a page with SwitchFrame and go on by
// clicks; the debug log, with the product time of every line, tells what went out and when.
//
// A target that uses it defines SWPDEVSIM_PATH and depends on swpdevsim.
#pragma once

#include "app/globalvar.h"
#include "e2e/simprocess.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/logcapture.h"
#include "platform/tickclock.h"
#include "support/freeport.h"
#include "wizard/navigation.h"
#include "wizardfixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

// The debug log with the product time of every line.
class CTimedLog : public CLogCapture {
public:
    void WriteLine(const std::string& text) override {
        Ticks.push_back(TickClock::GetTickCount());
        CLogCapture::WriteLine(text);
    }
    // Product milliseconds from the first line `from` to the first line `to` after it; -1 when missing.
    long Between(const std::string& from, const std::string& to) const {
        const int a = Find(from);
        const int b = a < 0 ? -1 : Find(to, a + 1);
        if (b < 0) return -1;
        return static_cast<long>(Ticks[static_cast<std::size_t>(b)] - Ticks[static_cast<std::size_t>(a)]);
    }
    // Whether `line` comes after the first `from`.
    bool HasAfter(const std::string& from, const std::string& line) const {
        const int a = Find(from);
        return a >= 0 && Find(line, a + 1) >= 0;
    }
    std::vector<std::uint32_t> Ticks;
};

class BridgeFixture {
public:
    // Starts swpdevsim with `simArgs` ("--key=value"), the engine on loopback and the wizard window; finds
    // the device and logs in. The wizard stays on its first page until the test moves it.
    explicit BridgeFixture(const QStringList& simArgs, double timeScale = 50) {
        TickClock::SetTimeScale(timeScale);
        QStringList args = simArgs;
        args << QStringLiteral("--time-scale=%1").arg(timeScale);
        EXPECT_TRUE(Sim.Start(args)) << Sim.Errors();
        Help = std::make_unique<CIPHelp>();
        Help->SetInterfaceFilter({"lo"});
        Engine = std::make_unique<TFormUDP>(nullptr, Help.get());
        Engine->SetPorts(FreeUdpPort(), Sim.Port);
        W = std::make_unique<WizardFixture>();
        W->Form->show();
        g_Var.Password = "pylon";
        LoggedIn = Login();
        EXPECT_TRUE(LoggedIn);
    }
    ~BridgeFixture() {
        // A failed run shows the engine's log and the simulator's complaints.
        if (::testing::Test::HasFailure()) {
            for (const std::string& line : Log.Lines)
                std::fprintf(stderr, "  | %s\n", line.c_str());
            std::fprintf(stderr, "  sim: %s\n", Sim.Errors().c_str());
        }
        W.reset();
        Engine.reset();
        Sim.Stop();
        TickClock::SetTimeScale(1);
    }

    TFormMain& Form() const { return *W->Form; }
    CScriptedPrompt& Prompt() { return *W->Prompt; }
    // Shows `page` as though the user had come to it going forward.
    void Enter(TFrameBase* page) { ASSERT_TRUE(Form().SwitchFrame(page, DIR_FORWARD, 0)); }

    static void Click(QWidget* w) {
        // A radio button takes clicks on its circle and caption only, not across its whole width.
        const QPoint at = qobject_cast<QRadioButton*>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        Settle();
    }
    // Lets posted messages (navigation, engine results) arrive.
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Waits in real time for `done`, keeping the window alive.
    template <class F> static bool WaitFor(F done, int ms = 20000) { return QTest::qWaitFor(done, ms); }

    CTimedLog Log;
    CSimProcess Sim;
    std::unique_ptr<CIPHelp> Help;
    std::unique_ptr<TFormUDP> Engine;
    std::unique_ptr<WizardFixture> W;
    bool LoggedIn = false;

private:
    bool Login() {
        if (!Engine->SendDiscover(600, true)) return false;
        std::vector<tag_DEVICE_INFO> devices;
        if (!WaitFor([&] { return Engine->PendingCode() == 0; })) return false;
        Engine->GetDevList(devices);
        if (devices.empty()) return false;
        g_Var.DevInfo = devices.front();
        Engine->SendLogin(5000);
        return WaitFor([&] { return Engine->LoggedIn() || Engine->PendingCode() == 0; }) &&
               Engine->LoggedIn();
    }
};

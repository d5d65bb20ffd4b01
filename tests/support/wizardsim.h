// The wizard window against simulated devices, in this process: the real engine tied to the test's interface
// (loopback) through an injected adapter list, swpdevsim started by the test on the same interface, scripted
// prompts, and product time sped up on both sides. The test drives the pages by clicks and typing; the
// engine's debug log tells what went out.
//
// A target that uses it defines SWPDEVSIM_PATH and depends on swpdevsim.
#pragma once

#include "controls/sortlistview.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/logcapture.h"
#include "platform/tickclock.h"
#include "platform/timer.h"
#include "support/freeport.h"
#include "support/simprocess.h"
#include "support/wizardfixture.h"
#include "wizard/pages/framedevlist.h"
#include "wizard/pages/framepassword.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// The debug log with the product time of every line.
class CTimedLog : public CLogCapture {
public:
    void WriteLine(const std::string& text) override {
        Ticks.push_back(TickClock::GetTickCount());
        CLogCapture::WriteLine(text);
    }
    void Reset() {
        Clear();
        Ticks.clear();
    }

    // The payloads (the bytes after the 18-byte header, as before enciphering) of the datagrams sent by each
    // request whose log line is `request`, e.g. "TFormUDP::SendIPSetting()".
    std::vector<TBytes> Sent(const std::string& request) const {
        std::vector<TBytes> out;
        for (int n = Find(request); n >= 0; n = Find(request, n + 1)) {
            const int tx = FindPrefix("[Tx] size=", n + 1);
            if (tx < 0) break;
            const std::size_t size = std::stoul(Lines[static_cast<std::size_t>(tx)].substr(10));
            TBytes bytes;
            for (std::size_t line = static_cast<std::size_t>(tx) + 1;
                 bytes.size() < size && line < Lines.size(); ++line)
                for (std::size_t at = 0; at + 2 <= Lines[line].size(); at += 3)
                    bytes.push_back(
                        static_cast<std::uint8_t>(std::stoul(Lines[line].substr(at, 2), nullptr, 16)));
            out.emplace_back(bytes.size() > 18 ? bytes.begin() + 18 : bytes.end(), bytes.end());
        }
        return out;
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

private:
    int FindPrefix(const std::string& prefix, int from) const {
        for (int n = from; n < static_cast<int>(Lines.size()); ++n)
            if (Lines[static_cast<std::size_t>(n)].rfind(prefix, 0) == 0) return n;
        return -1;
    }
};

// The progress window's failures, as the wizard words them.
inline const char* const kLoginFailed = "Unable to login the deivce.";
inline const char* const kConnectFailed = "Unable to connect to the device.";
// swpdevsim arguments: a device with a static address, and two access points in reach (only the first offers
// WPS).
inline const QStringList kStaticDevice = {"--ip-mode=static", "--ip=192.168.1.20", "--netmask=255.255.255.0",
                                          "--gateway=192.168.1.1"};
inline const QStringList kNeighbours = {"--survey=none", "--survey-ap=Strong,00:11:22:33:44:02,90,6,3,3,1,1",
                                        "--survey-ap=Weak,00:11:22:33:44:03,10,1,0,0,0,0"};

// Bytes from a compact hex text ("300101").
inline TBytes Hex(const std::string& text) {
    TBytes out;
    for (std::size_t at = 0; at + 2 <= text.size(); at += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16)));
    return out;
}

class WizardSim {
public:
    // Product time in the tests: a 5 s login wait takes 125 ms, a lost 35 s IP setting under a second.
    static constexpr double kTimeScale = 40;
    // The wizard starts on the device list, searching.
    static constexpr const char* kDeviceIni = "[Setting]\nSkipLicense=1\nSkipTutorial=1\n";

    // Starts swpdevsim with `simArgs` ("--key=value"), the engine on the test's interface and the wizard.
    explicit WizardSim(const QStringList& simArgs, double timeScale = kTimeScale,
                       const std::string& ini = kDeviceIni, bool skin = false) {
        TickClock::SetTimeScale(timeScale);
        EXPECT_TRUE(Sim.Start(simArgs, timeScale)) << Sim.Errors();
        Help = std::make_unique<CIPHelp>();
        Help->SetInterfaceFilter({TSimEnvironment::ClientInterface()});
        Engine = std::make_unique<TFormUDP>(nullptr, Help.get());
        Engine->SetPorts(FreeUdpPort(), Sim.Port());
        W = std::make_unique<WizardFixture>(ini, skin);
        W->Show();
    }
    ~WizardSim() {
        // A failed run shows the engine's log and the simulator's complaints.
        if (::testing::Test::HasFailure()) {
            for (const std::string& line : Log.Lines)
                std::fprintf(stderr, "  | %s\n", line.c_str());
            std::fprintf(stderr, "  sim: %s\n", Sim.Errors().c_str());
        }
        W.reset();
        Engine.reset();
        Sim.Stop();
    }

    TFormMain& Form() const { return *W->Form; }
    PageId Current() const { return W->Current(); }
    CScriptedPrompt& Prompt() const { return *W->Prompt; }
    std::vector<std::string> Messages() const { return W->Messages(); }
    static void Click(QWidget* w) { WizardFixture::Click(w); }
    static void Type(QLineEdit* edit, const QString& text) { WizardFixture::Type(edit, text); }

    // Waits for the device list page's search to end; the rows listed.
    int AwaitList() const {
        TFrameDevList* page = W->Form->FrameDevList1;
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->TimerSearch->Enabled(); }, 20000));
        return page->LvDevList->topLevelItemCount();
    }
    // Clicks row `row` of the device list.
    void ChooseDevice(int row) const {
        TSortListView* list = W->Form->FrameDevList1->LvDevList;
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // On the password page: types the password and presses Login; the wait runs to its end.
    void Login(const QString& password) const {
        TFramePassword* page = W->Form->FramePassword1;
        Type(page->EdtPassword, password);
        Click(page->BtnLogin);
    }
    // Search, first device, Configure, Login, then Next on the device mode page: the set-up method page.
    void ToSetupMethod(const QString& password = QStringLiteral("pylon")) {
        ASSERT_GE(AwaitList(), 1);
        ChooseDevice(0);
        Click(W->Form->FrameDevList1->BtnCfg);
        ASSERT_EQ(Current(), PageId::Password);
        Login(password);
        ASSERT_EQ(Current(), PageId::WlModeSel) << (Messages().empty() ? "" : Messages().back());
        Click(static_cast<TFrameNavPage*>(W->Form->Page(PageId::WlModeSel))->BtnNext);
        ASSERT_EQ(Current(), PageId::SetupMethod);
    }

    CTimedLog Log;
    CSimProcess Sim;
    std::unique_ptr<CIPHelp> Help;
    std::unique_ptr<TFormUDP> Engine;
    std::unique_ptr<WizardFixture> W;
};

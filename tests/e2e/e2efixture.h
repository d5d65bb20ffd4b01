// The real engine on the test's interface against swpdevsim, both at a scaled time: raw requests that wait
// for their outcome message, and the pages' requests run by the production CRequestPattern to their end.
#pragma once

#include "support/rununtil.h"
#include "support/simprocess.h"

#include "app/globalvar.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/logcapture.h"
#include "link/netutil.h"
#include "link/pagerequests.h"
#include "link/pagewaits.h"
#include "link/requestpattern.h"
#include "platform/application.h"
#include "platform/tickclock.h"
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TOutcome {
    unsigned Msg = 0; // UM_UDP_RESULT, UM_UDP_TIMEOUT, or 0 when nothing came
    int Code = 0;
    std::intptr_t Value = 0;
    bool Result(std::intptr_t value) const { return Msg == UM_UDP_RESULT && Value == value; }
    bool TimedOut() const { return Msg == UM_UDP_TIMEOUT; }
};

class E2ETest : public ::testing::Test {
protected:
    // Product time runs this many times faster on both sides (a test may raise it before starting a
    // simulator): a discovery lasts 200 ms, a login wait 250 ms.
    static constexpr double TimeScale = 20;

    void SetUp() override {
        TickClock::SetTimeScale(TimeScale);
        TApplication::Instance().SetMainForm(&Main);
        g_Var.Password = "pylon";
        Help = std::make_unique<CIPHelp>();
        Help->SetInterfaceFilter({TSimEnvironment::ClientInterface()});
        Engine = std::make_unique<TFormUDP>(nullptr, Help.get());
        ClientPort = FreeUdpPort();
    }
    void TearDown() override {
        // A failed run shows the engine's log and the simulators' complaints.
        if (HasFailure()) {
            for (const std::string& line : RunLog.Lines)
                std::fprintf(stderr, "  | %s\n", line.c_str());
            for (auto& sim : Sims)
                std::fprintf(stderr, "  sim: %s\n", sim->Errors().c_str());
        }
        Main.OnMessage = nullptr;
        Engine.reset();
        Sims.clear();
        TApplication::Instance().SetMainForm(nullptr);
        TickClock::SetTimeScale(1);
    }

    // Starts a simulator at the test's time scale; the engine's device port follows the last one started.
    CSimProcess& StartSim(const QStringList& args) {
        Sims.push_back(std::make_unique<CSimProcess>());
        CSimProcess& sim = *Sims.back();
        EXPECT_TRUE(sim.Start(args, TickClock::TimeScale())) << sim.Errors();
        Engine->SetPorts(ClientPort, sim.Port());
        return sim;
    }

    // Waits for the first result or time-out with `code` posted after `from`.
    TOutcome Await(int code, std::size_t from) {
        TOutcome outcome;
        (void)RunUntil([&] {
            for (std::size_t n = from; n < Main.Messages.size(); ++n) {
                const TMessage& m = Main.Messages[n];
                if ((m.Msg == UM_UDP_RESULT || m.Msg == UM_UDP_TIMEOUT) &&
                    static_cast<int>(m.WParam) == code) {
                    outcome = {m.Msg, code, m.LParam};
                    return true;
                }
            }
            return false;
        });
        return outcome;
    }
    // Sends one request and waits for its outcome.
    TOutcome Run(int code, const std::function<void()>& send) {
        const std::size_t from = Main.Messages.size();
        send();
        return Await(code, from);
    }

    // Sends a page's request on its own, with its wait, and waits for its outcome.
    TOutcome Send(const TPageRequest& request) {
        return Run(request.Code, [&] { request.Send(*Engine); });
    }

    // A discovery with the device list page's wait; the devices found.
    std::vector<tag_DEVICE_INFO> Discover(std::uint32_t wait = WAIT_DISCOVER) {
        const TOutcome o = Run(UDP_REQ_DISCOVER, [&] { EXPECT_TRUE(Engine->SendDiscover(wait, true)); });
        EXPECT_TRUE(o.TimedOut());
        std::vector<tag_DEVICE_INFO> devices;
        Engine->GetDevList(devices);
        return devices;
    }
    // Discovers, chooses the first device and logs in; the login's outcome.
    TOutcome DiscoverAndLogin(std::uint32_t wait = PATTERN_LOGIN_WAIT) {
        const auto devices = Discover();
        EXPECT_FALSE(devices.empty());
        if (devices.empty()) return {};
        g_Var.DevInfo = devices[0];
        return Run(UDP_REQ_LOGIN, [&] { Engine->SendLogin(wait); });
    }

    // Runs a page's request through the pattern to its end, the engine's messages reaching it as they reach
    // a page.
    TPatternEnd RunPattern(const TPageRequest& request) {
        return RunPattern(request.SendOn(*Engine), request.Options);
    }
    // The pattern around any `send` (the pattern's own behaviour, apart from a page).
    TPatternEnd RunPattern(const std::function<void()>& send, TPatternOptions options) {
        CRequestPattern pattern(*Engine, send, std::move(options));
        std::optional<TPatternEnd> end;
        Main.OnMessage = [&](TMessage& msg) { pattern.Handle(msg); };
        pattern.Start([&](const TPatternEnd& e) { end = e; });
        EXPECT_TRUE(RunUntil([&] { return end.has_value(); }, 60000)) << "the pattern did not end";
        Main.OnMessage = nullptr;
        return end.value_or(TPatternEnd{0, TPatternReason::Custom, 0});
    }
    // The pattern around a request whose own answer is all that counts.
    static TPatternOptions RequestOnly() {
        TPatternOptions o;
        o.ReadConfig = false;
        return o;
    }

    CLogCapture RunLog;
    CMessageRecorder Main;
    std::unique_ptr<CIPHelp> Help;
    std::unique_ptr<TFormUDP> Engine;
    std::vector<std::unique_ptr<CSimProcess>> Sims;
    std::uint16_t ClientPort = 0;
};

// One device run of swpctl apply against a scripted device (no socket): the order of the requests, where the
// pauses fall, and that a refused write stops the run, which still logs out. Product time runs 1000 times
// faster, so a 3 s pause takes 3 ms.
#include "cli/applyrun.h"
#include "link/iphelp.h"
#include "link/pagewaits.h"
#include "platform/tickclock.h"
#include "support/scriptedengine.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A device that answers every request at once (through the event loop) and takes every change, except the
// request named in `Refuse`.
class CScriptedLink final : public IApplyLink {
public:
    // One request as the link saw it: its code and the product tick at which Answer took it from
    // the engine.
    struct TSent {
        int Code;
        std::uint32_t Tick;
    };
    // Login, logout and configuration reads go through this wrapping engine, so each one is
    // answered right after it is recorded.
    IRequestEngine& Requests() override { return m_engine; }
    // Each write goes through Change: the state update is stored now and made only if Answer
    // accepts the request.
    bool SendSetMode(std::uint32_t wait, int mode) override {
        return Change(UDP_REQ_SET_MODE, wait, [this, mode] { State.Mode = mode; });
    }
    bool SendIPSetting(std::uint32_t wait, const tag_IP_SETTING& ip) override {
        return Change(UDP_REQ_IP_SETTING, wait, [this, ip] { State.IP = ip; });
    }
    bool SendWireless(std::uint32_t wait, bool station, const tag_WL_PROFILE& profile) override {
        return Change(station ? UDP_REQ_WL_STATION_SETTING : UDP_REQ_WL_SETTING, wait,
                      [this, profile] { State.Wireless = profile; });
    }
    // The configuration as of the last GET_CONFIG, not the live State, so a write shows only once
    // the run reads again.
    TDeviceState Reported() const override { return m_reported; }
    // There is no socket, so the local address is a fixed text.
    std::string LocalIP() const override { return "10.9.9.9"; }
    void OnMessage(std::function<void(TMessage&)> handler) override { m_handler = std::move(handler); }

    // Called after every request the engine records: answers the newest one.
    void Answer() {
        // Takes every request the engine recorded since the last call; requests with Wait 0 are
        // kept in Sent but get no answer.
        const auto requests = m_engine.Take();
        for (const auto& r : requests) {
            Sent.push_back({r.Code, TickClock::GetTickCount()});
            if (r.Wait == 0) continue;
            // The code in Refuse gets result 0: a refused login leaves LoggedInNow false, and a
            // refused write drops its stored state change.
            int result = r.Code == Refuse ? 0 : 1;
            if (r.Code == UDP_REQ_LOGIN) m_engine.LoggedInNow = result != 0;
            // The read copies State, so the snapshot holds every write accepted before it.
            if (r.Code == UDP_REQ_GET_CONFIG) m_reported = State;
            if (result && m_apply) m_apply();
            // Cleared after every answered request, so a change stored for one write can never be
            // made by a later request.
            m_apply = nullptr;
            // The answer goes out from the event loop through a zero-delay timer, so the run
            // receives it after its Send call has returned; Pending is cleared only then.
            QTimer::singleShot(0, [this, code = r.Code, result] {
                m_engine.Pending = 0;
                TMessage msg{UM_UDP_RESULT, static_cast<WPARAM>(code), result, 0};
                if (m_handler) m_handler(msg);
            });
        }
    }

    TDeviceState State;
    // The code of the one request that is answered with 0.
    int Refuse = 0;
    std::vector<TSent> Sent;

private:
    // Wraps CScriptedEngine: each send is recorded by the inner engine, then Done calls Answer at
    // once; LoggedInNow and Pending are references into the inner engine so that Answer can set
    // them.
    class CEngine final : public IRequestEngine {
    public:
        explicit CEngine(CScriptedLink& link) : m_link(link) {}
        bool LoggedIn() const override { return m_inner.LoggedIn(); }
        int PendingCode() const override { return m_inner.PendingCode(); }
        bool SendLogin(std::uint32_t wait) override { return Done(m_inner.SendLogin(wait)); }
        bool SendLogout(std::uint32_t wait) override { return Done(m_inner.SendLogout(wait)); }
        bool SendGetConfig(std::uint32_t wait) override { return Done(m_inner.SendGetConfig(wait)); }
        bool Send(int code, std::uint32_t wait) { return Done(m_inner.Send(code, wait)); }
        std::vector<CScriptedEngine::TRequest> Take() { return m_inner.Take(); }
        bool& LoggedInNow = m_inner.LoggedInNow;
        int& Pending = m_inner.Pending;

    private:
        bool Done(bool sent) {
            m_link.Answer();
            return sent;
        }
        CScriptedLink& m_link;
        CScriptedEngine m_inner;
    };

    // m_apply is set before the send because Send reaches Answer synchronously through Done, which
    // either makes the change or drops it.
    bool Change(int code, std::uint32_t wait, std::function<void()> apply) {
        m_apply = std::move(apply);
        return m_engine.Send(code, wait);
    }

    CEngine m_engine{*this};
    TDeviceState m_reported;
    std::function<void()> m_apply;
    std::function<void(TMessage&)> m_handler;
};

// An access point on DHCP with SSID SimNet and channel 6: it differs from Everything in mode, IP
// and SSID, so all three writes are needed.
TDeviceState Device() {
    TDeviceState d;
    d.Mode = DEVICE_AP;
    d.IP.DHCP = 1;
    CopyText(d.Wireless.SSID, "SimNet");
    d.Wireless.StdChannel = 6;
    return d;
}

TApplyEntry Everything() {
    TApplyEntry e;
    e.Device = "Lounge";
    e.Mode = DEVICE_WBRIDGE;
    e.IP = TApplyIP{false, "10.0.0.20", "255.255.255.0", ""};
    TApplyWireless w;
    w.SSID = "Office";
    w.Security = 0;
    e.Wireless = w;
    return e;
}

class ApplyRunTest : public ::testing::Test {
protected:
    // TickClock's scale is global: at 1000 a 3 s pause takes 3 ms, and TearDown sets it back so
    // later tests run at real speed.
    void SetUp() override { TickClock::SetTimeScale(1000); }
    void TearDown() override { TickClock::SetTimeScale(1); }

    // Runs the device to its end; the scripted link stays readable through `link`.
    TDeviceResult Run(const TApplyEntry& entry, TDeviceState device, bool check = false) {
        // The run takes ownership of the link; Link keeps a raw pointer so the fixture can set the
        // device state and the refusal before the run starts.
        auto owned = std::make_unique<CScriptedLink>();
        Link = owned.get();
        Link->State = device;
        Link->Refuse = Refuse;
        TApplyOptions options;
        options.Check = check;
        TDeviceResult result;
        // The run writes its outcome into `result`, which it holds by reference.
        CApplyDeviceRun run(std::move(owned), entry, options, result);
        QEventLoop loop;
        bool done = false;
        // Start may finish before it returns; `done` is checked before loop.exec so the test does
        // not wait for a quit that was already sent.
        run.Start([&] {
            done = true;
            loop.quit();
        });
        // Caps the wait at 10 s of real time; a run that never ends leaves `done` false and the
        // expectation below fails.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!done) loop.exec();
        EXPECT_TRUE(done) << "the run ended";
        // The run owns the link and is destroyed when Run returns, so the codes, ticks and final
        // state are copied out here while Link still points at a live object.
        Codes.clear();
        for (const auto& s : Link->Sent)
            Codes.push_back(s.Code);
        State = Link->State;
        Sent = Link->Sent;
        return result;
    }
    // Product time between the n-th and the m-th request sent.
    std::uint32_t Gap(std::size_t n, std::size_t m) const { return Sent[m].Tick - Sent[n].Tick; }

    CScriptedLink* Link = nullptr;
    int Refuse = 0;
    std::vector<int> Codes;
    std::vector<CScriptedLink::TSent> Sent;
    TDeviceState State;
};

TEST_F(ApplyRunTest, WritesGoInOrderEachWithItsPagesPauseAndRead) {
    const TDeviceResult result = Run(Everything(), Device());
    EXPECT_EQ(result.Status, TApplyStatus::Changed) << result.Reason;
    EXPECT_EQ(Codes, (std::vector<int>{UDP_REQ_LOGIN, UDP_REQ_GET_CONFIG, UDP_REQ_SET_MODE,
                                       UDP_REQ_GET_CONFIG, UDP_REQ_IP_SETTING, UDP_REQ_GET_CONFIG,
                                       UDP_REQ_WL_STATION_SETTING, UDP_REQ_GET_CONFIG, UDP_REQ_LOGOUT}));
    // Nine requests; the gaps below index into them: 2 mode, 3 its read, 4 IP, 5 its read, 6
    // wireless, 7 its read.
    ASSERT_EQ(Sent.size(), 9u);
    // The mode page reads at once and pauses after; the IP and confirmation pages pause before the read.
    EXPECT_LT(Gap(2, 3), PAUSE_AFTER_CHANGE);
    // The pause falls between the read after the mode and the IP setting, and after each later
    // write before its read.
    EXPECT_GE(Gap(3, 4), PAUSE_AFTER_CHANGE);
    EXPECT_GE(Gap(4, 5), PAUSE_AFTER_CHANGE);
    EXPECT_GE(Gap(6, 7), PAUSE_AFTER_CHANGE);
    EXPECT_EQ(State.Mode, DEVICE_WBRIDGE);
    EXPECT_EQ(State.IP.IPAddr, DottedToHost("10.0.0.20"));
    EXPECT_EQ(std::string(FieldText(State.Wireless.SSID)), "Office");
    ASSERT_TRUE(result.Config);
    EXPECT_EQ(result.Config->Mode, DEVICE_WBRIDGE) << "the configuration read after the last write";
}

// One run that must write nothing: with Check set and a differing device the status is
// WouldChange; with a matching device it is Unchanged either way.
struct NoWriteCase {
    const char* Name;
    bool Check;
    bool Matching; // the device already has the entry's state
    TApplyStatus Status;
};

// Gives gtest the case's name for its messages.
void PrintTo(const NoWriteCase& c, std::ostream* os) {
    *os << c.Name;
}

class ApplyRunNoWriteTest : public ApplyRunTest, public ::testing::WithParamInterface<NoWriteCase> {};

TEST_P(ApplyRunNoWriteTest, OnlyLoginReadAndLogout) {
    TDeviceState device = Device();
    if (GetParam().Matching) {
        device.Mode = DEVICE_WBRIDGE;
        device.IP.DHCP = 0;
        device.IP.IPAddr = DottedToHost("10.0.0.20");
        device.IP.NetMask = DottedToHost("255.255.255.0");
        CopyText(device.Wireless.SSID, "Office");
    }
    const TDeviceResult result = Run(Everything(), device, GetParam().Check);
    EXPECT_EQ(result.Status, GetParam().Status) << result.Reason;
    // In all three cases the run logs in, reads once and logs out.
    EXPECT_EQ(Codes, (std::vector<int>{UDP_REQ_LOGIN, UDP_REQ_GET_CONFIG, UDP_REQ_LOGOUT}));
}

INSTANTIATE_TEST_SUITE_P(Runs, ApplyRunNoWriteTest,
                         ::testing::Values(NoWriteCase{"Matching", false, true, TApplyStatus::Unchanged},
                                           NoWriteCase{"Check", true, false, TApplyStatus::WouldChange},
                                           NoWriteCase{"CheckMatching", true, true, TApplyStatus::Unchanged}),
                         [](const ::testing::TestParamInfo<NoWriteCase>& info) {
                             // Each case is named by its Name field, so the names must be unique
                             // and usable as gtest test names.
                             return std::string(info.param.Name);
                         });

TEST_F(ApplyRunTest, ARefusedWriteEndsTheRunWhichStillLogsOut) {
    // The mode write and its read go through first; the IP setting is refused.
    Refuse = UDP_REQ_IP_SETTING;
    const TDeviceResult result = Run(Everything(), Device());
    EXPECT_EQ(result.Status, TApplyStatus::Failed);
    EXPECT_NE(result.Reason.find("the device refused the IP setting"), std::string::npos) << result.Reason;
    // After the refusal neither a read nor the wireless setting follows, yet the session still
    // ends with a logout.
    EXPECT_EQ(Codes, (std::vector<int>{UDP_REQ_LOGIN, UDP_REQ_GET_CONFIG, UDP_REQ_SET_MODE,
                                       UDP_REQ_GET_CONFIG, UDP_REQ_IP_SETTING, UDP_REQ_LOGOUT}))
        << "no wireless setting after the refusal";
}

TEST_F(ApplyRunTest, ARefusedLoginSendsNothingElse) {
    // A refused login leaves LoggedInNow false, and the run sends neither a read nor a logout.
    Refuse = UDP_REQ_LOGIN;
    const TDeviceResult result = Run(Everything(), Device());
    EXPECT_EQ(result.Status, TApplyStatus::Failed);
    // rfind with position 0 returns 0 only when Reason begins with the login text.
    EXPECT_EQ(result.Reason.rfind("Unable to login the deivce.", 0), 0u) << result.Reason;
    EXPECT_EQ(Codes, (std::vector<int>{UDP_REQ_LOGIN}));
}

} // namespace

// The WPS follow rule shared by the WPS page and swpctl: the status texts, what each status does, the "Idle"
// window after "Start WSC Process" and the time limit, under the scaled tick clock.
#include "app/records.h"
#include "app/wait.h"
#include "link/logcapture.h"
#include "link/messages_udp.h"
#include "link/pagewaits.h"
#include "link/wpsfollow.h"
#include "link/wpsstatus.h"
#include "platform/tickclock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Codes right next to the named ones (below 0, above 38, below 257, above 264) and a very large
// code must all give "Unknown".
TEST(WpsStatusText, EveryNamedCodeAndUnknownAroundThem) {
    EXPECT_STREQ(WpsStatusText(0), "Not used");
    EXPECT_STREQ(WpsStatusText(2), "WSC Fail(Ignore this if Intel/Marvell registrar used)");
    EXPECT_STREQ(WpsStatusText(3), "Start WSC Process");
    EXPECT_STREQ(WpsStatusText(8), "Receive EAPReq with wrong WSC Vendor Type");
    EXPECT_STREQ(WpsStatusText(34), "Configured");
    EXPECT_STREQ(WpsStatusText(38), "WAIT PINCODE");
    EXPECT_STREQ(WpsStatusText(257), "PBC:TOO MANY AP");
    EXPECT_STREQ(WpsStatusText(264), "EAP_REQ_WRONG_VENDOR_TYPE");
    for (int code : {-1, 39, 256, 265, 1 << 30})
        EXPECT_STREQ(WpsStatusText(code), "Unknown") << code;
}

// One row of the rule table: status code, device mode, milliseconds since the run's "Start WSC
// Process" (none when no start was seen), and the step the rule must return.
struct RuleCase {
    int Code;
    int DeviceMode;
    std::optional<std::uint32_t> SinceStart;
    TWpsStep Expected;
};

// Lets gtest name a failing row by its inputs instead of printing raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "status " << c.Code << " mode " << c.DeviceMode << " since start "
        << (c.SinceStart ? std::to_string(*c.SinceStart) : std::string("none"));
}

class WpsRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(WpsRuleTest, EachStatusLeadsToItsStep) {
    EXPECT_EQ(WpsStatusRule(GetParam().Code, GetParam().DeviceMode, GetParam().SinceStart),
              GetParam().Expected);
}

constexpr TWpsStep kNone{TWpsAction::None, 0};
constexpr TWpsStep kFail{TWpsAction::Fail, 0};
constexpr TWpsStep kIdleRead{TWpsAction::ReadConfig, PAUSE_WPS_IDLE};

// Idle (status 1) reads the configuration with PAUSE_WPS_IDLE up to 100000 ms after the start,
// inclusive, and fails from 100001 ms on or with no start. Status 2 fails in both modes whatever
// the timing, and status 3 only notes the start. Configured (34) reads the configuration in AP
// mode but succeeds at once in bridge mode, and any other code, negative ones included, does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, WpsRuleTest,
    ::testing::Values(RuleCase{1, DEVICE_AP, 90000u, kIdleRead}, // Idle soon after the start
                      RuleCase{1, DEVICE_WBRIDGE, 0u, kIdleRead}, RuleCase{1, DEVICE_AP, 100000u, kIdleRead},
                      RuleCase{1, DEVICE_AP, 100001u, kFail},      // too late
                      RuleCase{1, DEVICE_AP, std::nullopt, kFail}, // no start seen in this run
                      RuleCase{2, DEVICE_AP, 1000u, kFail}, RuleCase{2, DEVICE_WBRIDGE, std::nullopt, kFail},
                      RuleCase{3, DEVICE_AP, std::nullopt, TWpsStep{TWpsAction::NoteStart, 0}},
                      RuleCase{34, DEVICE_AP, std::nullopt,
                               TWpsStep{TWpsAction::ReadConfig, PAUSE_WPS_CONFIGURED}},
                      RuleCase{34, DEVICE_WBRIDGE, std::nullopt, TWpsStep{TWpsAction::Succeed, 0}},
                      RuleCase{0, DEVICE_AP, 5u, kNone}, RuleCase{33, DEVICE_AP, 5u, kNone},
                      RuleCase{259, DEVICE_WBRIDGE, 5u, kNone}, RuleCase{-7, DEVICE_AP, 5u, kNone}));

// The follower alone, its ends recorded, with the WPS page's log prefix.
class WpsFollowerTest : public ::testing::Test {
protected:
    // Every fixture test follows an AP-mode run; OnStatus records each status the follower passes
    // on, so tests can tell heard statuses from ignored ones.
    void SetUp() override {
        TWpsFollowOptions options;
        options.DeviceMode = DEVICE_AP;
        options.LogPrefix = "TFrameWPSMethod";
        options.OnStatus = [this](int code) { Heard.push_back(code); };
        Follower = std::make_unique<CWpsFollower>(options);
        // The first end receives the pause before a configuration read. The second receives the
        // run's result (2 on a failure, 1 on the bridge's success) and stamps its tick time for
        // the time-limit check.
        Follower->SetEnds({[this](std::uint32_t pause) { Reads.push_back(pause); },
                           [this](int result) {
                               Finishes.push_back(result);
                               FinishedAt = TickClock::GetTickCount();
                           }});
    }
    // Restores the real clock rate so that a scaled test, even a failing one, cannot speed up the
    // tests after it.
    void TearDown() override { TickClock::SetTimeScale(1); }

    // Delivers a UDP event as the page would receive it; passing another type lets a test send
    // events that are not WPS statuses.
    void Event(int code, WPARAM type = UDP_EVENT_WPS_STATUS) {
        TMessage msg{UM_UDP_EVENT, type, code, 0};
        Follower->Event(msg);
    }

    std::unique_ptr<CWpsFollower> Follower;
    std::vector<int> Heard, Finishes;
    std::vector<std::uint32_t> Reads;
    std::uint32_t FinishedAt = 0;
};

// Whether an Idle arriving that many milliseconds after the start leads to a configuration read
// (Read) or to a failure.
struct WindowCase {
    std::optional<std::uint32_t> IdleAfterStart; // none: no start at all
    bool Read;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << (c.IdleAfterStart ? "Idle " + std::to_string(*c.IdleAfterStart / 1000) + " s after the start"
                             : std::string("Idle with no start"));
}

class WpsIdleWindowTest : public WpsFollowerTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WpsIdleWindowTest, IdleCountsOnlyWithin100SecondsOfTheStart) {
    TickClock::SetTimeScale(100); // 90 s last 0.9 s; timing slack stays far below the 10 s margins
    Follower->Accepted();
    // With no start, Idle is the run's first status.
    if (GetParam().IdleAfterStart) {
        Event(WPS_STATUS_START);
        WaitWithMessages(*GetParam().IdleAfterStart);
    }
    Event(WPS_STATUS_IDLE);
    // Either outcome ends the run.
    EXPECT_FALSE(Follower->Running());
    if (GetParam().Read) {
        EXPECT_EQ(Reads, std::vector<std::uint32_t>{PAUSE_WPS_IDLE});
        EXPECT_TRUE(Finishes.empty());
    } else {
        EXPECT_TRUE(Reads.empty());
        EXPECT_EQ(Finishes, std::vector<int>{2});
        EXPECT_EQ(Follower->Detail(), "WPS went idle without a recent start");
    }
}

// 90 s and 110 s lie 10 s either side of the 100 s window, so scheduling delay cannot move a case
// across it.
INSTANTIATE_TEST_SUITE_P(Windows, WpsIdleWindowTest,
                         ::testing::Values(WindowCase{90000u, true}, WindowCase{110000u, false},
                                           WindowCase{std::nullopt, false}));

TEST_F(WpsFollowerTest, LogsWithTheCallersPrefixAndIgnoresEventsBeforeTheRequestWasAccepted) {
    CLogCapture log;
    Event(WPS_STATUS_START);
    // Before Accepted the event is only logged as ignored, with its type and code, and never
    // reaches OnStatus.
    EXPECT_TRUE(log.Has("TFrameWPSMethod::WndProc ignore UM_UDP_EVENT 150, 3"));
    EXPECT_TRUE(Heard.empty());

    Follower->Accepted();
    Event(WPS_STATUS_START);
    // A non-status event type is logged by WndProc but not taken as a status, so Heard stays {3,
    // 34}.
    Event(7, 151);
    Event(WPS_STATUS_CONFIGURED);
    EXPECT_TRUE(log.Has("TFrameWPSMethod::RecvWPSStatus 3=Start WSC Process"));
    EXPECT_TRUE(log.Has("TFrameWPSMethod::WndProc UM_UDP_EVENT, 151, 7"));
    EXPECT_TRUE(log.Has("TFrameWPSMethod::RecvWPSStatus 34=Configured"));
    EXPECT_EQ(Heard, (std::vector<int>{3, 34}));
    // Configured in AP mode asks for a read rather than a finish.
    EXPECT_EQ(Reads, std::vector<std::uint32_t>{PAUSE_WPS_CONFIGURED});

    Event(WPS_STATUS_FAIL); // the run is over: ignored
    EXPECT_TRUE(Finishes.empty());
    EXPECT_EQ(Heard.size(), 2u);
}

// A start belongs to its run: a later run's Idle cannot lean on an earlier run's start.
TEST_F(WpsFollowerTest, AStartFromAnEarlierRunDoesNotCount) {
    Follower->Accepted();
    Event(WPS_STATUS_START);
    Event(WPS_STATUS_FAIL);
    ASSERT_EQ(Finishes, std::vector<int>{2});
    EXPECT_EQ(Follower->Detail(), "WPS failed: WSC Fail(Ignore this if Intel/Marvell registrar used)");

    // Accepting a new run clears the earlier failure's detail and, as the Idle below shows, the
    // start seen in that run.
    Follower->Accepted();
    EXPECT_TRUE(Follower->Detail().empty());
    Event(WPS_STATUS_IDLE);
    EXPECT_EQ(Finishes, (std::vector<int>{2, 2}));
    EXPECT_TRUE(Reads.empty());
}

TEST_F(WpsFollowerTest, WithoutAnEndingStatusTheRunFailsAfter180Seconds) {
    CLogCapture log;
    TickClock::SetTimeScale(1000);
    // Read before Accepted, so the measured span cannot come out shorter than the follower's own.
    const std::uint32_t accepted = TickClock::GetTickCount();
    Follower->Accepted();
    Event(WPS_STATUS_START);
    Event(10); // "Send M1": progress, no end
    // At 1000 times speed each 1000 ms wait lasts about 1 ms real. The loop allows up to 400 s of
    // product time, more than twice the limit, and stops as soon as the run has ended.
    for (int n = 0; n < 400 && Finishes.empty(); ++n)
        WaitWithMessages(1000);
    ASSERT_EQ(Finishes, std::vector<int>{2});
    EXPECT_GE(FinishedAt - accepted, WPS_TIME_LIMIT);
    EXPECT_TRUE(log.Has("TFrameWPSMethod::TimerTimeroutTimer"));
    EXPECT_EQ(Follower->Detail(), "no ending WPS status within 180 s");
    EXPECT_FALSE(Follower->Running());

    // Another full limit passes, so a repeat firing would show up as a second result.
    WaitWithMessages(WPS_TIME_LIMIT + 1000);
    EXPECT_EQ(Finishes.size(), 1u) << "the limit fires once";
}

TEST_F(WpsFollowerTest, ConfiguredEndsABridgeAtOnce) {
    TWpsFollowOptions options;
    options.DeviceMode = DEVICE_WBRIDGE;
    CWpsFollower bridge(options);
    std::vector<int> finishes;
    // The read end fails the test if it is called: a bridge's Configured must finish with 1
    // without reading the configuration.
    bridge.SetEnds({[](std::uint32_t) { ADD_FAILURE() << "no configuration read in bridge mode"; },
                    [&](int result) { finishes.push_back(result); }});
    bridge.Accepted();
    TMessage msg{UM_UDP_EVENT, UDP_EVENT_WPS_STATUS, WPS_STATUS_CONFIGURED, 0};
    bridge.Event(msg);
    EXPECT_EQ(finishes, std::vector<int>{1});
    EXPECT_FALSE(bridge.Running());
}

} // namespace

// The request pattern: the order of the requests it sends, its one extra login, its pause, how it ends, and
// that its owner may end or destroy it while it pauses. Most cases run on a scripted engine (the test answers
// for the device by handing the engine's messages to the pattern); one runs it on the real engine over the
// in-memory transport.
#include "link/enginefixture.h"
#include "link/pagerequests.h"
#include "link/pagewaits.h"
#include "link/requestengine.h"
#include "link/requestpattern.h"
#include "support/scriptedengine.h"

#include "app/wait.h"

#include <memory>
#include <ostream>

namespace {

using TStep = CRequestPattern::TStep;

using TReq = CScriptedEngine::TRequest;
using TReqs = std::vector<TReq>;

// Public: the table cases act on the fixture from outside.
class PatternTest : public ::testing::Test {
public:
    void SetUp() override { TickClock::SetTimeScale(100); } // the 3000 ms pause lasts 30 ms
    void TearDown() override {
        Main.OnMessage = nullptr;
        Pattern.reset();
        DeliverPosted();
        TickClock::SetTimeScale(1);
    }

    // A pattern whose request is the static IP setting (code 4, the IP page's wait).
    void Make(TPatternOptions options = {}, int code = UDP_REQ_IP_SETTING, std::uint32_t wait = 32000) {
        Pattern = std::make_unique<CRequestPattern>(
            Engine, [this, code, wait] { Engine.Send(code, wait); }, std::move(options));
    }
    void StartPattern() {
        // The owner forwards the engine's messages that reach it, as a page does.
        Main.OnMessage = [this](TMessage& msg) {
            if (Pattern) Pattern->Handle(msg);
        };
        Pattern->Start([this](const TPatternEnd& end) { Ends.push_back(end); });
    }

    // The engine's messages, handed to the pattern at once; the engine's state follows the answer first.
    void Result(int code, int result) {
        Engine.Pending = 0;
        if (code == UDP_REQ_LOGIN) Engine.LoggedInNow = result != 0;
        TMessage msg{UM_UDP_RESULT, static_cast<WPARAM>(code), result, 0};
        Pattern->Handle(msg);
    }
    void TimeOut(int code) {
        Engine.Pending = 0;
        TMessage msg{UM_UDP_TIMEOUT, static_cast<WPARAM>(code), 0, 0};
        Pattern->Handle(msg);
    }

    CScriptedEngine Engine;
    CMessageRecorder Main;
    std::unique_ptr<CRequestPattern> Pattern;
    std::vector<TPatternEnd> Ends;
};

TEST_F(PatternTest, LogsInFirstThenSendsPausesReadsAndSucceeds) {
    TPatternOptions options;
    options.Pause = TPatternPause::BeforeRead;
    Make(options);
    StartPattern();
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_LOGIN, PATTERN_LOGIN_WAIT}})) << "login first";
    Result(UDP_REQ_LOGIN, 1);
    EXPECT_EQ(Pattern->Step(), TStep::Requesting);
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_IP_SETTING, 32000}}));
    EXPECT_EQ(Pattern->RequestCode(), UDP_REQ_IP_SETTING);
    EXPECT_FALSE(Pattern->RetryLeft()) << "the start's login spent the one extra login";

    const std::uint32_t accepted = TickClock::GetTickCount();
    Result(UDP_REQ_IP_SETTING, 1); // the pause runs inside
    EXPECT_GE(TickClock::GetTickCount() - accepted, PATTERN_PAUSE)
        << "the configuration is read after the pause";
    EXPECT_EQ(Pattern->Step(), TStep::ReadingConfig);
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT}}));
    EXPECT_TRUE(Ends.empty());
    Result(UDP_REQ_GET_CONFIG, 1);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, 1);
    EXPECT_EQ(Ends[0].Reason, TPatternReason::None);
    EXPECT_FALSE(Pattern->Running());
    // Late messages change nothing.
    Result(UDP_REQ_GET_CONFIG, 1);
    TimeOut(UDP_REQ_IP_SETTING);
    EXPECT_EQ(Ends.size(), 1u);
    EXPECT_TRUE(Engine.Take().empty());
}

// After a time-out the page logs out (the device mode page does not) and in once, then sends again; a second
// time-out ends the wait. Nothing is tried a third time.
struct RetryCase {
    bool LogoutOnRetry;
    TReqs Retry;
};

void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << (c.LogoutOnRetry ? "logout then login" : "login only");
}

class PatternRetryTest : public PatternTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(PatternRetryTest, OneLoginAfterATimeoutThenTheRequestAgainThenFailure) {
    Engine.LoggedInNow = true;
    TPatternOptions options;
    options.LogoutOnRetry = GetParam().LogoutOnRetry;
    Make(options);
    StartPattern();
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_IP_SETTING, 32000}})) << "logged in: the request at once";
    EXPECT_TRUE(Pattern->RetryLeft());

    TimeOut(UDP_REQ_IP_SETTING);
    EXPECT_EQ(Pattern->Step(), TStep::LoggingIn);
    EXPECT_EQ(Engine.Take(), GetParam().Retry);
    Result(UDP_REQ_LOGIN, 1);
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_IP_SETTING, 32000}})) << "the request again";

    TimeOut(UDP_REQ_IP_SETTING);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, 2);
    EXPECT_EQ(Ends[0].Reason, TPatternReason::TimedOut);
    EXPECT_EQ(Ends[0].Code, UDP_REQ_IP_SETTING);
    EXPECT_TRUE(Engine.Take().empty()) << "no second retry";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PatternRetryTest,
    ::testing::Values(RetryCase{true, {{UDP_REQ_LOGOUT, 0}, {UDP_REQ_LOGIN, PATTERN_LOGIN_WAIT}}}, // IP, ...
                      RetryCase{false, {{UDP_REQ_LOGIN, PATTERN_LOGIN_WAIT}}})); // device mode

// The survey pages: a login first when needed, but a lost survey answer ends the pattern at once - the pages
// list what the engine holds instead of asking again.
TEST_F(PatternTest, TheSurveyLogsInFirstButDoesNotAskAgainAfterATimeout) {
    Make(SurveyRequest(WAIT_SURVEY_PAGE).Options, UDP_REQ_SITE_SURVEY, WAIT_SURVEY_PAGE);
    StartPattern();
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_LOGIN, PATTERN_LOGIN_WAIT}}));
    Result(UDP_REQ_LOGIN, 1);
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_SITE_SURVEY, WAIT_SURVEY_PAGE}}));
    TimeOut(UDP_REQ_SITE_SURVEY);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Reason, TPatternReason::TimedOut);
    EXPECT_EQ(Ends[0].Code, UDP_REQ_SITE_SURVEY);
    EXPECT_TRUE(Engine.Take().empty()) << "no logout, no login, no second survey";

    // Logged in from the start, the retry left unspent changes nothing.
    Ends.clear();
    Make(SurveyRequest(WAIT_SURVEY_PAGE).Options, UDP_REQ_SITE_SURVEY, WAIT_SURVEY_PAGE);
    StartPattern();
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_SITE_SURVEY, WAIT_SURVEY_PAGE}}));
    TimeOut(UDP_REQ_SITE_SURVEY);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_TRUE(Engine.Take().empty());
}

// Every way the pattern fails, and what it reports.
TEST_F(PatternTest, FailuresEndWithTheirReasonAndSendNothingMore) {
    struct Case {
        const char* Name;
        bool LoggedIn;
        bool Retry;
        std::function<void(PatternTest&)> Drive;
        TPatternEnd End;
    };
    const Case cases[] = {
        {"request refused",
         true,
         true,
         [](PatternTest& t) { t.Result(UDP_REQ_IP_SETTING, 0); },
         {2, TPatternReason::Refused, UDP_REQ_IP_SETTING}},
        {"login refused",
         false,
         true,
         [](PatternTest& t) { t.Result(UDP_REQ_LOGIN, 0); },
         {2, TPatternReason::Refused, UDP_REQ_LOGIN}},
        {"login timed out",
         false,
         true,
         [](PatternTest& t) { t.TimeOut(UDP_REQ_LOGIN); },
         {2, TPatternReason::TimedOut, UDP_REQ_LOGIN}},
        {"configuration read timed out",
         true,
         true,
         [](PatternTest& t) {
             t.Result(UDP_REQ_IP_SETTING, 1);
             t.Engine.Take();
             t.TimeOut(UDP_REQ_GET_CONFIG);
         },
         {2, TPatternReason::TimedOut, UDP_REQ_GET_CONFIG}},
        {"not logged in, no retry",
         false,
         false,
         [](PatternTest&) {},
         {2, TPatternReason::NoLogin, UDP_REQ_LOGIN}},
        {"time-out after the start's login",
         false,
         true,
         [](PatternTest& t) {
             t.Result(UDP_REQ_LOGIN, 1);
             t.Engine.Take();
             t.TimeOut(UDP_REQ_IP_SETTING); // the retry is spent: the start's login was it
         },
         {2, TPatternReason::TimedOut, UDP_REQ_IP_SETTING}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ends.clear();
        Engine = CScriptedEngine{};
        Engine.LoggedInNow = c.LoggedIn;
        TPatternOptions options;
        options.Retry = c.Retry;
        Make(options);
        StartPattern();
        Engine.Take();
        c.Drive(*this);
        ASSERT_EQ(Ends.size(), 1u);
        EXPECT_EQ(Ends[0].Result, c.End.Result);
        EXPECT_EQ(Ends[0].Reason, c.End.Reason);
        EXPECT_EQ(Ends[0].Code, c.End.Code);
        EXPECT_TRUE(Engine.Take().empty());
    }
}

TEST_F(PatternTest, ARequestSentWithoutAWaitEndsAtOnce) {
    Engine.LoggedInNow = true;
    Make({}, UDP_REQ_IP_SETTING, 0);
    StartPattern(); // the end may come before Start returns
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, 2);
    EXPECT_EQ(Ends[0].Reason, TPatternReason::TimedOut);
}

// The password page: a login whatever the state, then the configuration read, which may not time out.
TEST_F(PatternTest, LoginFirstReadsTheConfigurationAndItsTimeoutFails) {
    Engine.LoggedInNow = true;
    TPatternOptions options;
    options.Retry = false;
    options.LoginFirst = true;
    Make(options, UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT);
    StartPattern();
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_LOGIN, PATTERN_LOGIN_WAIT}})) << "a login although logged in";
    Result(UDP_REQ_LOGIN, 1);
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT}}));
    TimeOut(UDP_REQ_GET_CONFIG);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, 2);
    EXPECT_EQ(Ends[0].Reason, TPatternReason::TimedOut);
    EXPECT_EQ(Ends[0].Code, UDP_REQ_GET_CONFIG);
    EXPECT_TRUE(Engine.Take().empty());
}

// The device mode page pauses after the configuration answer instead of before the read.
TEST_F(PatternTest, PauseAfterReadComesBetweenTheAnswerAndTheEnd) {
    Engine.LoggedInNow = true;
    TPatternOptions options;
    options.Pause = TPatternPause::AfterRead;
    Make(options);
    StartPattern();
    Engine.Take();
    Result(UDP_REQ_IP_SETTING, 1);
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT}}))
        << "no pause before the read";
    const std::uint32_t answered = TickClock::GetTickCount();
    Result(UDP_REQ_GET_CONFIG, 1);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, 1);
    EXPECT_GE(TickClock::GetTickCount() - answered, PATTERN_PAUSE);
}

// The WPS page's custom handling: the accepted request hands over to the owner, which follows events and
// asks for the configuration read itself; events reach it only while the pattern runs.
TEST_F(PatternTest, CustomHandlingFollowsEventsAndEndsThroughTheConfigurationRead) {
    Engine.LoggedInNow = true;
    std::vector<int> accepted, events;
    TPatternOptions options;
    options.OnAccepted = [&](int result) { accepted.push_back(result); };
    options.OnEvent = [&](TMessage& msg) {
        events.push_back(static_cast<int>(msg.LParam));
        if (msg.LParam == 34) Pattern->ReadConfig(0);
    };
    Make(options, UDP_REQ_WPS_PBC, 10000);
    StartPattern();
    Engine.Take();
    Result(UDP_REQ_WPS_PBC, 1);
    EXPECT_EQ(Pattern->Step(), TStep::Following);
    EXPECT_EQ(accepted, std::vector<int>{1});
    EXPECT_TRUE(Engine.Take().empty()) << "no configuration read of its own";

    for (int status : {3, 34}) {
        TMessage event{UM_UDP_EVENT, UDP_EVENT_WPS_STATUS, status, 0};
        EXPECT_TRUE(Pattern->Handle(event));
    }
    EXPECT_EQ(Pattern->Step(), TStep::ReadingConfig);
    EXPECT_EQ(Engine.Take(), (TReqs{{UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT}}));
    Result(UDP_REQ_GET_CONFIG, 1);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, 1);
    EXPECT_EQ(events, (std::vector<int>{3, 34}));

    TMessage late{UM_UDP_EVENT, UDP_EVENT_WPS_STATUS, 1, 0};
    EXPECT_FALSE(Pattern->Handle(late));
    EXPECT_EQ(events.size(), 2u) << "no events after the end";
}

// While the pattern pauses, messages flow: the owner may end, cancel or destroy it from a handler. The
// pattern then touches none of its members and sends nothing more (under the address sanitizer a read of a
// destroyed pattern fails the test).
TEST_F(PatternTest, TheOwnerMayEndCancelOrDestroyThePatternDuringItsPause) {
    struct Case {
        const char* Name;
        std::function<void(PatternTest&)> Act;
        std::size_t Ends;
        TReqs After; // sent once the pause is over
        bool Running;
    };
    const Case cases[] = {
        {"destroy", [](PatternTest& t) { t.Pattern.reset(); }, 0, {}, false},
        {"cancel", [](PatternTest& t) { t.Pattern->Cancel(); }, 0, {}, false},
        {"cancel and destroy",
         [](PatternTest& t) {
             t.Pattern->Cancel();
             t.Pattern.reset();
         },
         0,
         {},
         false},
        {"finish", [](PatternTest& t) { t.Pattern->Finish(2); }, 1, {}, false},
        {"start again",
         [](PatternTest& t) {
             t.Pattern->Cancel();
             t.Pattern->Start([&t](const TPatternEnd& end) { t.Ends.push_back(end); });
         },
         0,
         {{UDP_REQ_IP_SETTING, 32000}},
         true}, // the new run's request only
    };
    for (const TPatternPause pause : {TPatternPause::BeforeRead, TPatternPause::AfterRead}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (pause == TPatternPause::BeforeRead ? ", before" : ", after"));
            Ends.clear();
            Engine = CScriptedEngine{};
            Engine.LoggedInNow = true;
            TPatternOptions options;
            options.Pause = pause;
            Make(options);
            StartPattern();
            Engine.Take();
            if (pause == TPatternPause::AfterRead) {
                Result(UDP_REQ_IP_SETTING, 1);
                ASSERT_EQ(Engine.Take(), (TReqs{{UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT}}));
            }
            // Delivered by the pause's own message loop.
            bool acted = false;
            Main.OnMessage = [&](TMessage& msg) {
                if (msg.Msg != WM_APP + 7) return;
                acted = true;
                c.Act(*this);
            };
            PostMessage(&Main, WM_APP + 7, 0, 0);
            Result(pause == TPatternPause::BeforeRead ? UDP_REQ_IP_SETTING : UDP_REQ_GET_CONFIG, 1); // pauses
            EXPECT_TRUE(acted);
            EXPECT_EQ(Ends.size(), c.Ends);
            EXPECT_EQ(Engine.Take(), c.After) << "nothing sent for the ended run after its pause";
            if (Pattern) {
                EXPECT_EQ(Pattern->Running(), c.Running);
            }
            Main.OnMessage = nullptr;
        }
    }
}

// The program's end cuts a pause short: the pattern ends with failure at once and sends nothing more.
TEST_F(PatternTest, TheProgramsEndCutsThePauseShort) {
    TickClock::SetTimeScale(1); // a pause of 3 s at full length, unless cut short
    Engine.LoggedInNow = true;
    TPatternOptions options;
    options.Pause = TPatternPause::BeforeRead;
    Make(options);
    StartPattern();
    Engine.Take();
    std::uint32_t paused = 0;
    QTimer::singleShot(0, [&] {
        PostMessage(&Main, WM_APP + 7, 0, 0);
        Main.OnMessage = [](TMessage& msg) {
            if (msg.Msg == WM_APP + 7) QCoreApplication::quit();
        };
        const std::uint32_t start = TickClock::GetTickCount();
        Result(UDP_REQ_IP_SETTING, 1);
        paused = TickClock::GetTickCount() - start;
    });
    QCoreApplication::exec(); // the quit ends it once the pattern has returned
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, 2);
    EXPECT_EQ(Ends[0].Reason, TPatternReason::Quit);
    EXPECT_LT(paused, PATTERN_PAUSE);
    EXPECT_TRUE(Engine.Take().empty()) << "no configuration read";
    EXPECT_TRUE(WaitWithMessages(10)) << "waits work again once the main loop has returned";
}

// The timer pause (sessions): the accepted answer returns at once, and patterns of several devices pause side
// by side - the one that paused first, for the shorter time, reads first although another paused after it
// (nested loops would hold it until the later, longer pause had ended).
TEST_F(PatternTest, TimerPausesOfSeveralPatternsRunSideBySide) {
    struct TFlow {
        CScriptedEngine Engine;
        std::unique_ptr<CRequestPattern> Pattern;
        std::vector<TPatternEnd> Ends;
    };
    TFlow flows[2];
    const std::uint32_t pauses[2] = {PATTERN_PAUSE, 10 * PATTERN_PAUSE};
    for (int n = 0; n < 2; ++n) {
        TFlow& f = flows[n];
        f.Engine.LoggedInNow = true;
        TPatternOptions options;
        options.Pause = TPatternPause::BeforeRead;
        options.PauseMs = pauses[n];
        options.AsyncPause = true;
        f.Pattern = std::make_unique<CRequestPattern>(
            f.Engine, [&f] { f.Engine.Send(UDP_REQ_IP_SETTING, 32000); }, options);
        f.Pattern->Start([&f](const TPatternEnd& end) { f.Ends.push_back(end); });
        EXPECT_EQ(f.Engine.Take(), (TReqs{{UDP_REQ_IP_SETTING, 32000}}));
    }
    const std::uint32_t accepted = TickClock::GetTickCount();
    for (TFlow& f : flows) {
        f.Engine.Pending = 0;
        TMessage msg{UM_UDP_RESULT, UDP_REQ_IP_SETTING, 1, 0};
        f.Pattern->Handle(msg);
        EXPECT_EQ(f.Pattern->Step(), TStep::Pausing) << "the answer's handler returns during the pause";
        EXPECT_TRUE(f.Engine.Take().empty());
    }
    ASSERT_TRUE(RunUntil([&] { return flows[0].Pattern->Step() == TStep::ReadingConfig; }));
    EXPECT_GE(TickClock::GetTickCount() - accepted, PATTERN_PAUSE);
    EXPECT_EQ(flows[0].Engine.Take(), (TReqs{{UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT}}));
    EXPECT_EQ(flows[1].Pattern->Step(), TStep::Pausing) << "the longer pause goes on by itself";
    ASSERT_TRUE(RunUntil([&] { return flows[1].Pattern->Step() == TStep::ReadingConfig; }));
    EXPECT_EQ(flows[1].Engine.Take(), (TReqs{{UDP_REQ_GET_CONFIG, PATTERN_CONFIG_WAIT}}));
    for (TFlow& f : flows) {
        TMessage msg{UM_UDP_RESULT, UDP_REQ_GET_CONFIG, 1, 0};
        f.Pattern->Handle(msg);
        ASSERT_EQ(f.Ends.size(), 1u);
        EXPECT_EQ(f.Ends[0].Result, 1);
    }
}

// A timer pause outlived by its run: ended, restarted or destroyed meanwhile, nothing is sent when its time
// comes.
TEST_F(PatternTest, ATimerPauseOfAnEndedRunSendsNothing) {
    struct Case {
        const char* Name;
        std::function<void(PatternTest&)> Act;
        TReqs After;
    };
    const Case cases[] = {
        {"destroy", [](PatternTest& t) { t.Pattern.reset(); }, {}},
        {"finish", [](PatternTest& t) { t.Pattern->Finish(2); }, {}},
        {"start again",
         [](PatternTest& t) {
             t.Pattern->Cancel();
             t.Pattern->Start([&t](const TPatternEnd& end) { t.Ends.push_back(end); });
         },
         {{UDP_REQ_IP_SETTING, 32000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine = CScriptedEngine{};
        Engine.LoggedInNow = true;
        TPatternOptions options;
        options.Pause = TPatternPause::BeforeRead;
        options.AsyncPause = true;
        Make(options);
        StartPattern();
        Engine.Take();
        Result(UDP_REQ_IP_SETTING, 1);
        c.Act(*this);
        EXPECT_TRUE(WaitWithMessages(2 * PATTERN_PAUSE)); // the pause's time passes
        EXPECT_EQ(Engine.Take(), c.After);
    }
}

// The pattern on the real engine over the in-memory transport: the IP page's whole run.
class PatternOnEngineTest : public EngineTest {};

TEST_F(PatternOnEngineTest, TheRealEngineCarriesThePattern) {
    Discover();
    TPatternOptions options;
    options.Pause = TPatternPause::BeforeRead;
    CRequestPattern pattern(
        *Engine, [this] { Engine->SendIPSetting(32000); }, options);
    std::vector<TPatternEnd> ends;
    Main.OnMessage = [&](TMessage& msg) { pattern.Handle(msg); };
    pattern.Start([&](const TPatternEnd& end) { ends.push_back(end); });
    auto ops = [this] {
        std::vector<int> codes;
        for (const auto& s : Net.TakeSent())
            codes.push_back(s.Bytes[15]);
        return codes;
    };
    EXPECT_EQ(ops(), std::vector<int>{1});
    Answer(1, LoginAnswer(1, DevicePort));
    EXPECT_EQ(ops(), std::vector<int>{4});
    Answer(9, {0x91, 1, 1}); // accepted; the pause runs
    EXPECT_EQ(ops(), std::vector<int>{3});
    Answer(3, golden::Bytes(golden::ConfigAnswer.Hex));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Result, 1);
    EXPECT_STREQ(g_Var.WlProfile.SSID, "wireless");
}

} // namespace

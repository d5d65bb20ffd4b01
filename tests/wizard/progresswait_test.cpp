// The page's device wait in the progress window: the pattern starts on the window's first tick, its end
// closes the window, a window that ends by itself leaves no pattern behind, and the engine's messages reach
// the wait while it runs and the page's own handler otherwise.
#include "link/pagewaits.h"
#include "platform/tickclock.h"
#include "support/globalresets.h"
#include "support/scriptedengine.h"
#include "wizard/base/framenavpage.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class TestPage : public TFrameNavPage {
public:
    using TFrameNavPage::RunWait;
    using TFrameNavPage::Wait;
    void IdleMessage(TMessage& msg) override { Idle.push_back(msg.Msg); }
    std::vector<unsigned> Idle;
};

class ProgressWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        TickClock::SetTimeScale(200);
        Host.resize(600, 450);
        Page = new TestPage;
        Page->setParent(&Host);
        Engine.LoggedInNow = true;
    }
    // The time scale goes back after every test (support/globalresets.h).

    // The pattern of a page that sends the static IP setting, the pause before the read.
    CRequestPattern Make() {
        TPatternOptions options;
        options.Pause = TPatternPause::BeforeRead;
        return CRequestPattern(
            Engine, [this] { Engine.Send(UDP_REQ_IP_SETTING, WAIT_IP_SETTING_IP_PAGE); }, options);
    }
    // The engine's message to the page, as the wizard window forwards it.
    void Deliver(unsigned msg, int code, int value) {
        if (msg == UM_UDP_RESULT || msg == UM_UDP_TIMEOUT) Engine.Pending = 0;
        SendMessage(Page, msg, static_cast<WPARAM>(code), value);
    }
    // Runs `step` once the progress window is up and its first tick has started the pattern.
    void WhenStarted(std::function<void()> step) {
        QTimer::singleShot(0, Page, [this, step] {
            if (Engine.Requests.empty()) return WhenStarted(step);
            step();
        });
    }

    QWidget Host;
    TestPage* Page = nullptr;
    CScriptedEngine Engine;
};

TEST_F(ProgressWaitTest, ThePatternRunsInTheWindowAndItsEndClosesIt) {
    CRequestPattern pattern(Make());
    TFormProgress* window = nullptr;
    WhenStarted([&] {
        window = Page->Wait.Window();
        Deliver(UM_UDP_RESULT, UDP_REQ_IP_SETTING, 1); // the pause runs in here
        Deliver(UM_UDP_RESULT, UDP_REQ_GET_CONFIG, 1);
    });
    EXPECT_EQ(Page->RunWait(pattern), 1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Page->Wait.LastEnd().Result, 1);
    EXPECT_FALSE(Page->Wait.Running());
    EXPECT_EQ(Page->Wait.Window(), nullptr) << "the window is freed after the wait";
    EXPECT_TRUE(Page->Idle.empty()) << "the messages belonged to the wait";
    const CScriptedEngine::TRequest ip{UDP_REQ_IP_SETTING, WAIT_IP_SETTING_IP_PAGE};
    const CScriptedEngine::TRequest read{UDP_REQ_GET_CONFIG, WAIT_GET_CONFIG};
    EXPECT_EQ(Engine.Requests, (std::vector<CScriptedEngine::TRequest>{ip, read}));
}

TEST_F(ProgressWaitTest, ARefusalEndsTheWaitWithTwo) {
    CRequestPattern pattern(Make());
    WhenStarted([&] { Deliver(UM_UDP_RESULT, UDP_REQ_IP_SETTING, 0); });
    EXPECT_EQ(Page->RunWait(pattern), 2);
    EXPECT_EQ(Page->Wait.LastEnd().Reason, TPatternReason::Refused);
}

// The window's own 300 s limit ends the wait; an answer that comes afterwards finds no pattern to act on
// (it would end a window that no longer exists) and goes to the page's own handler.
TEST_F(ProgressWaitTest, TheWindowsOwnLimitCancelsThePattern) {
    TickClock::SetTimeScale(5000);
    CRequestPattern pattern(Make());
    EXPECT_EQ(Page->RunWait(pattern), 2);
    EXPECT_FALSE(pattern.Running());
    EXPECT_EQ(Page->Wait.LastEnd().Result, 2);
    EXPECT_EQ(Page->Wait.LastEnd().Reason, TPatternReason::Custom);
    Engine.Requests.clear();
    Deliver(UM_UDP_RESULT, UDP_REQ_IP_SETTING, 1);
    EXPECT_TRUE(Engine.Requests.empty()) << "no configuration read after the wait ended";
    EXPECT_EQ(Page->Idle, std::vector<unsigned>{UM_UDP_RESULT});
}

TEST_F(ProgressWaitTest, TheOwnerEndsARunningWait) {
    CRequestPattern pattern(Make());
    WhenStarted([&] { Page->Wait.End(2); });
    EXPECT_EQ(Page->RunWait(pattern), 2);
    EXPECT_FALSE(pattern.Running());
}

// While the start menu is hidden the wizard is the only window; the progress window closing must not count
// as the last window and end the program right after the wait.
TEST_F(ProgressWaitTest, TheWindowBelongsToTheWizardAndItsClosingEndsNothing) {
    Host.show();
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    CRequestPattern pattern(Make());
    QWidget* parent = nullptr;
    WhenStarted([&] {
        parent = Page->Wait.Window()->parentWidget();
        Deliver(UM_UDP_RESULT, UDP_REQ_IP_SETTING, 0);
    });
    EXPECT_EQ(Page->RunWait(pattern), 2);
    EXPECT_EQ(parent, &Host);
    QCoreApplication::processEvents();
    EXPECT_EQ(lastClosed.count(), 0);
}

TEST_F(ProgressWaitTest, OneWaitAtATime) {
    CRequestPattern first(Make()), second(Make());
    int nested = -1;
    WhenStarted([&] {
        nested = Page->RunWait(second);
        Deliver(UM_UDP_RESULT, UDP_REQ_IP_SETTING, 0);
    });
    EXPECT_EQ(Page->RunWait(first), 2);
    EXPECT_EQ(nested, 0);
    EXPECT_FALSE(second.Running());
}

} // namespace

/*
 * Tests the small helpers: MAC text, hex and WPS PIN checks, and WaitWithMessages.
 * WaitWithMessages waits a span of TickClock product time while still dispatching posted messages
 * and Qt timers. The wait tests check three things: how long it lasts in product time, how much
 * processor time it burns, and that it ends early once the application is asked to quit. When it
 * ends early it returns false.
 */
#include "app/utils.h"
#include "app/wait.h"
#include "platform/message.h"
#include "platform/tickclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <ctime>

TEST(Utils, MacToStr) {
    const std::uint8_t mac[6] = {0x00, 0x0A, 0xFF, 0x01, 0x02, 0x03};
    // Each byte becomes two uppercase hex digits, leading zeros kept, joined by colons.
    EXPECT_EQ(MacToStr(mac), "00:0A:FF:01:02:03");
}

TEST(Utils, IsHexText) {
    struct Case {
        const char* Text;
        bool Expected;
    } cases[] = {
        {"", true}, {"0123456789abcdefABCDEF", true}, {"0x12", false}, {"12 3", false}, {"g", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsHexText(c.Text), c.Expected) << c.Text;
}

TEST(Utils, IsValidWpsPin) {
    struct Case {
        const char* Text;
        bool Expected;
    } cases[] = {
        {"12345670", true}, {"12345671", false}, // checksum digit
        {"00000000", true}, {"1234567", false},  {"1234567a", false}, {"123456789", false}, {"1230", false},
        {"1234", false},    {"0000", true},      {"5050", true}, // 4 digits weigh 3,1,3,1
        {"", false},        {" 2345670", false},
    };
    // The expected results fit digits weighted 3,1,3,1: for 12345670, 1·3+2·1+3·3+4·1+5·3+6·1+7·3
    // = 60 and the last digit 0 keeps a multiple of ten, so 12345671 fails; for 5050, 15+0+15+0 =
    // 30 passes while 1234 gives 18 and fails.
    for (const auto& c : cases)
        EXPECT_EQ(IsValidWpsPin(c.Text), c.Expected) << c.Text;
}

namespace {
// Counts the messages delivered to it; event passes message events to DispatchMessageEvent and
// anything else to QObject, so a posted message reaches WndProc only when an event loop dispatches
// it.
class Counter : public QObject, public CMessageReceiver {
public:
    int Seen = 0;
    void WndProc(TMessage&) override { ++Seen; }
    bool event(QEvent* e) override { return DispatchMessageEvent(e) || QObject::event(e); }
};
} // namespace

TEST(WaitWithMessages, ZeroReturnsAtOnce) {
    QElapsedTimer t;
    t.start();
    // A zero length is expected to count as a full wait, hence true.
    EXPECT_TRUE(WaitWithMessages(0));
    EXPECT_LT(t.elapsed(), 50);
}

TEST(WaitWithMessages, DispatchesMessagesAndTimersWhileWaitingProductTime) {
    // At scale 100 each real millisecond counts as 100 product ones, so the 3000 ms wait needs
    // about 30 ms of real time.
    TickClock::SetTimeScale(100);
    Counter target;
    // Posted before the wait, so only the wait's own dispatching can deliver it and raise Seen to
    // 1.
    PostMessage(&target, WM_APP + 102, 0, 0);
    bool timerRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    const std::uint32_t start = TickClock::GetTickCount();
    QElapsedTimer real;
    real.start();
    EXPECT_TRUE(WaitWithMessages(3000)); // 3 s of product time, about 30 ms real
    EXPECT_GE(TickClock::GetTickCount() - start, 3000u);
    EXPECT_LT(real.elapsed(), 1000);
    TickClock::SetTimeScale(1);
    EXPECT_EQ(target.Seen, 1);
    EXPECT_TRUE(timerRan);
}

namespace {
// Processor time this thread has used, in milliseconds.
double ThreadCpuMs() {
    // For example 1 s and 500000000 ns give 1000 + 500 = 1500 ms.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
} // namespace

TEST(WaitWithMessages, LastsItsWholeLengthAsleep) {
    for (int run = 0; run < 3; ++run) {
        const std::uint32_t start = TickClock::GetTickCount();
        const double cpu = ThreadCpuMs();
        EXPECT_TRUE(WaitWithMessages(300));
        EXPECT_GE(TickClock::GetTickCount() - start, 300u);
        // A wait that polled instead of sleeping would use close to its whole 300 ms of processor
        // time.
        EXPECT_LT(ThreadCpuMs() - cpu, 150.0) << "the wait sleeps until each next message";
    }
}

// Once the program is asked to quit, every running event loop ends and no new one runs until the main loop
// has returned: a wait then ends at once instead of spinning through loops that return at once.
TEST(WaitWithMessages, EndsEarlyWithoutSpinningOnceTheProgramQuits) {
    struct Case {
        const char* Name;
        int QuitAfterMs; // -1: before the wait starts
    };
    for (const Case& c : {Case{"quit before the wait", -1}, Case{"quit during the wait", 50}}) {
        SCOPED_TRACE(c.Name);
        constexpr std::uint32_t Wait = 20000;
        bool full = true;
        std::uint32_t waited = 0;
        double cpu = 0;
        // The wait runs inside exec, as it would in the program; the quit is asked for either
        // before the wait starts or 50 ms into it.
        QTimer::singleShot(0, [&] {
            if (c.QuitAfterMs < 0)
                QCoreApplication::quit();
            else
                QTimer::singleShot(c.QuitAfterMs, [] { QCoreApplication::quit(); });
            const std::uint32_t start = TickClock::GetTickCount();
            const double cpuStart = ThreadCpuMs();
            full = WaitWithMessages(Wait);
            waited = TickClock::GetTickCount() - start;
            cpu = ThreadCpuMs() - cpuStart;
        });
        QCoreApplication::exec(); // the quit ends it once the wait has returned
        EXPECT_FALSE(full);
        EXPECT_LT(waited, Wait);
        // The limit is a tenth of the length, 2000 ms of processor time.
        EXPECT_LT(cpu, Wait / 10.0) << "a spinning wait burns the processor for its whole length";
    }
    EXPECT_TRUE(WaitWithMessages(10)) << "waits work again once the main loop has returned";
}

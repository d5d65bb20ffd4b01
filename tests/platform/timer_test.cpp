#include "platform/tickclock.h"
#include "platform/timer.h"
#include "support/rununtil.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
struct ScaleGuard {
    explicit ScaleGuard(double f) { TickClock::SetTimeScale(f); }
    ~ScaleGuard() { TickClock::SetTimeScale(1); }
};
} // namespace

TEST(TickClock, ScaledTimeRunsFasterAndNeverBackwards) {
    const std::uint32_t before = TickClock::GetTickCount();
    ScaleGuard scale(1000);
    QTest::qWait(20);
    const std::uint32_t after = TickClock::GetTickCount();
    EXPECT_GE(after - before, 10000u); // 20 ms real is about 20 s of product time
    TickClock::SetTimeScale(1);
    EXPECT_GE(TickClock::GetTickCount(), after);
}

TEST(TickClock, RealIntervalIsScaledAndNeverZeroForAWait) {
    ScaleGuard scale(1000);
    EXPECT_EQ(TickClock::RealInterval(0), 0);
    EXPECT_EQ(TickClock::RealInterval(1), 1);
    EXPECT_EQ(TickClock::RealInterval(300000), 300);
}

TEST(TTimer, FiresUnderTheTestTimeScale) {
    ScaleGuard scale(100);
    TTimer timer(nullptr, 2000, true); // 2 s of product time, 20 ms real
    int fired = 0;
    timer.OnTimer = [&](TTimer* t) {
        ++fired;
        t->SetEnabled(false);
    };
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 2000));
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(fired, 1);
}

TEST(TTimer, SettingIntervalRestartsARunningTimerAndZeroNeverFires) {
    TTimer timer(nullptr, 60000, true);
    int fired = 0;
    timer.OnTimer = [&](TTimer*) { ++fired; };
    timer.SetInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 2000));
    timer.SetInterval(0);
    const int seen = fired;
    QTest::qWait(50);
    EXPECT_EQ(fired, seen);
    EXPECT_TRUE(timer.Enabled());
}

// Every wait of the program is a TTimer: none may end before its interval has passed on the tick clock (a
// coarse timer fires up to 5 % early). Several timers run side by side, so one run samples several intervals.
TEST(TTimer, NeverFiresBeforeItsInterval) {
    ScaleGuard scale(1);
    for (int run = 0; run < 3; ++run) {
        struct TProbe {
            std::unique_ptr<TTimer> Timer;
            std::uint32_t Start = 0, Fired = 0;
        };
        std::vector<TProbe> probes(8);
        for (std::size_t n = 0; n < probes.size(); ++n) {
            TProbe& p = probes[n];
            p.Timer = std::make_unique<TTimer>(nullptr, static_cast<std::uint32_t>(300 + 13 * n), false);
            p.Timer->OnTimer = [&p](TTimer* t) {
                p.Fired = TickClock::GetTickCount();
                t->SetEnabled(false);
            };
            // Read before the start: a read after it may come late on a loaded machine and make the wait look
            // short.
            p.Start = TickClock::GetTickCount();
            p.Timer->SetEnabled(true);
        }
        ASSERT_TRUE(RunUntil([&] {
            return std::all_of(probes.begin(), probes.end(), [](const TProbe& p) { return p.Fired != 0; });
        }));
        for (const TProbe& p : probes)
            EXPECT_GE(p.Fired - p.Start, p.Timer->Interval()) << "run " << run;
    }
}

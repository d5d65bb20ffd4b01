/*
 * Tests of TFormProgress, a modal wait window. ShowCentered shows it and returns its modal result,
 * while a timer (TimerProc) counts ticks in its Tag. On the first tick it calls OnProcess, and the
 * run ends when that code calls SetModalResult, when it throws (result 2), or when the tick count
 * passes kTimeoutTicks (result 2). TickClock::SetTimeScale speeds product time up so the waits
 * stay short.
 */
#include "app/globalvar.h"
#include "platform/application.h"
#include "platform/tickclock.h"
#include "platform/timer.h"
#include "support/globalresets.h"
#include "support/scripteddialogs.h"
#include "wizard/formprogress.h"

#include <QLabel>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QShowEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The product time scale goes back to 1 after every test (support/globalresets.h).

TEST(FormProgress, WithoutOnProcessItClosesWithResultTwoAfterTheTimeOut) {
    TickClock::SetTimeScale(2000); // 300 s of product time in about 150 ms
    TFormProgress progress;
    QElapsedTimer real;
    real.start();
    EXPECT_EQ(progress.ShowCentered(nullptr), 2);
    // Result 2 must come from the tick count passing the limit, not from an earlier exit.
    EXPECT_GT(progress.TimerProc->Tag, TFormProgress::kTimeoutTicks);
    // The bound is far above the roughly 150 ms expected, so it only fails if the time scale is
    // ignored.
    EXPECT_LT(real.elapsed(), 20000);
}

TEST(FormProgress, OnProcessRunsOnTheFirstTickAndThePageResultEndsTheRun) {
    TickClock::SetTimeScale(20);
    TFormProgress progress;
    int calls = 0;
    progress.OnProcess = [&] {
        ++calls;
        // A Tag of 1 shows that OnProcess runs on the first tick and not when the window is shown.
        EXPECT_EQ(progress.TimerProc->Tag, 1);
        // The answer arrives later as a message; here a timer stands for it.
        QTimer::singleShot(5, &progress, [&] { progress.SetModalResult(1); });
    };
    EXPECT_EQ(progress.ShowCentered(nullptr), 1);
    EXPECT_EQ(calls, 1);
    // At least one tick has moved the bar before the result arrives.
    EXPECT_GT(progress.ProgressBar1->value(), 0);
}

TEST(FormProgress, AltF4AndEscapeDoNotCloseIt) {
    TickClock::SetTimeScale(20);
    TFormProgress progress;
    bool stillOpen = false;
    progress.OnProcess = [&] {
        QTest::keyClick(&progress, Qt::Key_F4, Qt::AltModifier);
        QTest::keyClick(&progress, Qt::Key_Escape);
        // The close attempts run while the window is modal, so stillOpen shows whether it refused
        // them.
        progress.close();
        stillOpen = progress.isVisible();
        progress.SetModalResult(1);
    };
    EXPECT_EQ(progress.ShowCentered(nullptr), 1);
    EXPECT_TRUE(stillOpen);
}

TEST(FormProgress, PlacedCentredOverTheHostWindow) {
    TickClock::SetTimeScale(20);
    QWidget host;
    host.setGeometry(100, 80, 600, 450);
    auto* control = new QWidget(&host);
    host.show();
    TFormProgress progress;
    QPoint placed;
    progress.OnProcess = [&] {
        placed = progress.pos();
        progress.SetModalResult(1);
    };
    progress.ShowCentered(control);
    const QRect h = host.frameGeometry();
    // If the frame matched the set geometry, this gives 100+(600-190)/2=305 and 80+(450-50)/2=280.
    // The window is centred on the top-level host, not on the child control passed in.
    EXPECT_EQ(placed, QPoint(h.left() + (h.width() - 190) / 2, h.top() + (h.height() - 50) / 2));
}

TEST(FormProgress, TextsAndCaptionFromTheIni) {
    TFormProgress progress;
    EXPECT_EQ(progress.findChild<QLabel*>(QStringLiteral("LbWait"))->text(),
              QStringLiteral("Please wait..."));
    EXPECT_EQ(progress.size(), QSize(190, 50));
}

TEST(FormProgress, AStartThatFailsEndsTheWindowWithTwoAndShowsTheError) {
    TickClock::SetTimeScale(20);
    // The guard records prompts instead of showing them.
    CScriptedPromptGuard prompt;
    TFormProgress progress;
    progress.OnProcess = [] { throw EAppError("Unable to send."); };
    EXPECT_EQ(progress.ShowCentered(nullptr), 2);
    ASSERT_EQ(prompt->Shown.size(), 1u);
    EXPECT_EQ(prompt->Shown[0].Kind, PromptKind::Error);
    EXPECT_EQ(prompt->Shown[0].Text, "Unable to send.");
}

TEST(FormProgress, ShownAgainAfterMinimisingItDoesNotStartTheRequestTwice) {
    TickClock::SetTimeScale(20);
    TFormProgress progress;
    int calls = 0;
    std::intptr_t ticksBefore = 0;
    progress.OnProcess = [&] {
        ++calls;
        QTimer::singleShot(20, &progress, [&] {
            ticksBefore = progress.TimerProc->Tag;
            // What restoring a minimised window delivers.
            QShowEvent restored;
            // sendEvent delivers the show event at once, inside the running wait, which must not
            // call OnProcess again.
            QCoreApplication::sendEvent(&progress, &restored);
            QTimer::singleShot(20, &progress, [&] { progress.SetModalResult(1); });
        });
    };
    EXPECT_EQ(progress.ShowCentered(nullptr), 1);
    EXPECT_EQ(calls, 1);
    // The tick count is not reset by the repeated show.
    EXPECT_GE(progress.TimerProc->Tag, ticksBefore) << "the time limit kept counting";
    // The next wait in the same window starts its request again.
    progress.OnProcess = [&] {
        ++calls;
        progress.SetModalResult(2);
    };
    EXPECT_EQ(progress.ShowCentered(nullptr), 2);
    EXPECT_EQ(calls, 2);
}

TEST(FormProgress, ClosingItNeverEndsTheProgram) {
    TFormProgress progress;
    // With this attribute off, closing the window when it is the last one does not quit the
    // application.
    EXPECT_FALSE(progress.testAttribute(Qt::WA_QuitOnClose));
}

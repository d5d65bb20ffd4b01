#include "app/wait.h"

#include "platform/tickclock.h"

#include <QEventLoop>
#include <QTimer>

bool WaitWithMessages(std::uint32_t ms) {
    const std::uint32_t start = TickClock::GetTickCount();
    for (;;) {
        const std::uint32_t elapsed = TickClock::GetTickCount() - start; // unsigned, survives the wrap
        if (elapsed >= ms) return true;
        // The loop sleeps until a message arrives or the rest of the wait has passed. A precise timer: a
        // coarse one may fire up to 5 % early.
        QEventLoop loop;
        QTimer rest;
        rest.setSingleShot(true);
        rest.setTimerType(Qt::PreciseTimer);
        bool restPassed = false;
        QObject::connect(&rest, &QTimer::timeout, &loop, [&] {
            restPassed = true;
            loop.quit();
        });
        rest.start(TickClock::RealInterval(ms - elapsed));
        loop.exec();
        // Only the application's end stops the loop otherwise: it ends every running loop and refuses new
        // ones until the main loop has returned. Waiting on would spin.
        if (!restPassed) return false;
    }
}

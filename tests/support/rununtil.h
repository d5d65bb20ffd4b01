// Runs the event loop until a condition holds, sleeping until each next event (a timer of the code under
// test, a posted message, a socket): no polling sleeps. Under the scaled tick clock the product's waits run
// out in milliseconds.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// True when `done` came to hold; false after `limitMs` real milliseconds without it (a safety net only).
template <class P> bool RunUntil(P done, int limitMs = 10000) {
    bool expired = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] { expired = true; });
    limit.start(limitMs);
    while (!done()) {
        if (expired) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Test code run from the event loop - inside modal runs too, where a test's own code does not run.
//
// CWhen: runs an action once a condition holds. After `giveUpMs` of real time `giveUp` runs instead, so a
// test that waits in vain fails rather than hangs. Stops with the object.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

class CWhen {
public:
    CWhen(std::function<bool()> ready, std::function<void()> action, std::function<void()> giveUp = {},
          int giveUpMs = 20000) {
        m_clock.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, ready, action, giveUp, giveUpMs] {
            if (ready()) {
                m_timer.stop();
                m_done = true;
                action();
            } else if (m_clock.elapsed() > giveUpMs) {
                m_timer.stop();
                if (giveUp) giveUp();
            }
        });
        m_timer.start();
    }
    bool Done() const { return m_done; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_done = false;
};

// CEvery: runs `look` every `intervalMs` of real time for as long as the object lives, e.g. to record what a
// window showed while a click that runs a modal wait has not returned.
class CEvery {
public:
    explicit CEvery(std::function<void()> look, int intervalMs = 2) {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(look));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

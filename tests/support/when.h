// CWhen: runs an action once a condition holds, checked from the event loop - inside modal runs too, where a
// test's own code does not run. After `giveUpMs` of real time `giveUp` runs instead, so a test that waits in
// vain fails rather than hangs. Stops with the object.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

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

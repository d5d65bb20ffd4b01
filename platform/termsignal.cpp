/*
 * Turns SIGTERM, SIGINT and SIGHUP into event-loop work through a non-blocking pipe: the handler
 * writes the signal's number as one byte, and a socket notifier drains the read end, keeps the
 * last number and runs Watch's function. Catch must come before Watch, which does nothing without
 * the pipe.
 */
#include "platform/termsignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> g_notifier;
int g_last = 0;

// Only an async-signal-safe write here (the signal's number); the event loop does the rest.
void onSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}
} // namespace

namespace TermSignals {
void Catch() {
    // A second call reuses the existing pipe; if pipe2 fails, no handler is installed.
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        sigaction(sig, &sa, nullptr);
}

void Watch(std::function<void()> handler) {
    if (g_pipe[0] < 0) return;
    g_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(g_notifier.get(), &QSocketNotifier::activated, [handler = std::move(handler)] {
        char buffer[16];
        // Signals that arrive before one wake-up run the handler once, with the latest number.
        for (ssize_t n; (n = read(g_pipe[0], buffer, sizeof buffer)) > 0;)
            g_last = static_cast<unsigned char>(buffer[n - 1]);
        if (handler) handler();
    });
}

int LastSignal() {
    return g_last;
}

void Release() {
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    g_notifier.reset();
}
} // namespace TermSignals

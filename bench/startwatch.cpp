// startwatch: starts a program on the X display and reports how long it took until its first window was
// mapped (viewable: what `xdotool search --onlyvisible` finds), and its peak resident memory at that point.
//
//   startwatch [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]
//
// Prints one line, "visible_ms=<float> peak_kib=<int>", then ends the program (SIGTERM) and waits for it, so
// the next run never meets its single-instance lock. The peak memory (VmHWM) is read MS milliseconds after
// the window appeared (default 500), once the program has settled at its first window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process id a window names in _NET_WM_PID (Qt sets it on every top-level window), 0 when none.
long windowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int usage() {
    std::fputs("usage: startwatch [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]\n", stderr);
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    int settleMs = 500, timeoutMs = 20000, i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) return usage();
        if (std::strcmp(argv[i], "--settle") == 0)
            settleMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            timeoutMs = std::atoi(argv[++i]);
        else
            return usage();
    }
    if (i + 1 >= argc) return usage();
    char** command = argv + i + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("startwatch: cannot open the display\n", stderr);
        return 1;
    }
    // Without a window manager a program's top-level windows are children of the root: their mapping is
    // reported to whoever listens for the root's substructure.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(command[0], command);
        std::perror("startwatch: exec");
        _exit(127);
    }

    double visibleMs = -1;
    while (visibleMs < 0 && msSince(start) < timeoutMs) {
        if (!XPending(display)) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, 50);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fputs("startwatch: the program ended before showing a window\n", stderr);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect) continue;
        const double at = msSince(start);
        if (windowPid(display, event.xmap.window) == child) visibleMs = at;
    }
    long peak = -1;
    if (visibleMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        peak = peakKib(child);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (visibleMs < 0) {
        std::fputs("startwatch: no window within the time limit\n", stderr);
        return 1;
    }
    std::printf("visible_ms=%.1f peak_kib=%ld\n", visibleMs, peak);
    return 0;
}

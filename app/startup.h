// The entry path: configuration, single instance, application object, skin holder, windows, message loop.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

// One window of the creation order; the first one created becomes the main window.
struct TWindowFactory {
    std::string Name;
    std::function<QObject*()> Create;
};

struct TStartupOptions {
    // Program file the ini and the single-instance name derive from; the running program when empty.
    std::string ProgramPath;
    // Built-in pictures the first window shows: decoded on a second thread while the display connection is
    // made (CEarlyPictures).
    std::vector<std::string> EarlyPictures;
};

// What a stop request of the session (SIGTERM, SIGINT, SIGHUP) does: every event loop ends at once, the modal
// ones included, without asking any window; the start-up path then tears everything down as usual (a
// logged-in engine logs out on its way).
void EndOnStopRequest();

// Brings the program's front window (an open message box or the wizard, else the start menu) to the front,
// restored when minimised: what a second copy asks for.
void RaiseRunningWindow();

// Runs the program and returns its exit code (0 on every path).
int RunStartup(int& argc, char** argv, const std::vector<TWindowFactory>& windows,
               const TStartupOptions& options = {});

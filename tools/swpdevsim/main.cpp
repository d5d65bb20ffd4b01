// swpdevsim: the device simulator program; flags and scenario in, READY line out, runs until a signal.
#include "simserver.h"
#include "simsettings.h"

#include "platform/version.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The two ends of a local socket pair. The signal handler writes to end 1 and the Qt event loop
// watches end 0. Both stay -1 until main creates the pair.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, so it does nothing but write one byte. The byte's value is never read;
// what matters is that end 0 becomes readable. The result of write is discarded.
void OnSignal(int) {
    const char c = 1;
    const ssize_t written = write(g_signalPipe[1], &c, 1);
    (void)written;
}

} // namespace

int main(int argc, char** argv) {
    // The arguments after the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    swpsim::SimSettings settings;
    std::string error;
    if (!swpsim::ParseCommandLine(args, settings, error)) {
        std::fprintf(stderr, "swpdevsim: %s\nTry swpdevsim --help.\n", error.c_str());
        return 2;
    }
    // Help and version are checked only after a successful parse, so a bad flag next to --help
    // still ends with code 2.
    if (settings.help) {
        std::fputs(swpsim::HelpText().c_str(), stdout);
        return 0;
    }
    if (settings.version) {
        std::printf("swpdevsim %s\n", CorvanaVersion());
        return 0;
    }
    std::vector<swpsim::SimDevice> devices;
    // Code 2 is used for errors in the settings or devices, and code 1 for failures at run time
    // (socketpair, server start).
    if (!swpsim::BuildDevices(settings, devices, error)) {
        std::fprintf(stderr, "swpdevsim: %s\n", error.c_str());
        return 2;
    }

    QCoreApplication app(argc, argv);
    // The pair is created before the handlers are installed, so a signal never writes to
    // descriptor -1.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        std::perror("swpdevsim: socketpair");
        return 1;
    }
    QSocketNotifier quitNotifier(g_signalPipe[0], QSocketNotifier::Read);
    // A byte arriving on end 0 makes app.exec() return, which lets the server be stopped in order.
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    // The count is taken here because `devices` is moved into Start.
    const std::size_t count = devices.size();
    swpsim::CSimServer server;
    if (!server.Start(settings.process, std::move(devices), error)) {
        std::fprintf(stderr, "swpdevsim: %s\n", error.c_str());
        return 1;
    }
    // This line is printed only after Start has succeeded, and flushed so that it leaves at once
    // even when standard output is block-buffered.
    std::printf("READY port=%u devices=%zu interface=%s address=%s\n", server.DiscoveryPort(), count,
                server.Interface().name.c_str(), swpsim::Ipv4Text(server.Interface().address).c_str());
    std::fflush(stdout);
    const int rc = app.exec();
    server.Stop();
    return rc;
}

// swpctl: provisions devices from a terminal or a script, on the protocol engine the wizard uses.
#include "app/globalvar.h"
#include "cli/cliargs.h"
#include "cli/clilog.h"
#include "cli/climainform.h"
#include "cli/clioutput.h"
#include "cli/clisession.h"
#include "cli/commands.h"
#include "cli/consoleprompt.h"
#include "cli/devicechoice.h"
#include "cli/secrets.h"
#include "link/capturetransport.h"
#include "platform/application.h"
#include "platform/prompt.h"
#include "platform/termsignal.h"
#include "platform/tickclock.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <cstdio>
#include <cstring>
#include <memory>

int RunCommand(CCliSession& session) {
    const std::string& command = session.Args().Command;
    // A DEVICE shaped like a MAC address but not one is refused before anything is sent.
    if (command != "discover" && command != "apply") {
        TDeviceChoice choice;
        std::string error;
        if (!ParseDeviceChoice(session.Args().Arguments[0], choice, error)) return session.Usage(error);
    }
    if (command == "discover") return RunDiscover(session);
    if (command == "show") return RunShow(session);
    if (command == "survey") return RunSurvey(session);
    if (command == "set-ip") return RunSetIP(session);
    if (command == "set-mode") return RunSetMode(session);
    if (command == "set-wireless") return RunSetWireless(session);
    if (command == "wps") return RunWps(session);
    if (command == "apply") return RunApply(session);
    return session.Usage("unknown command '" + command + "'");
}

namespace {

// Whether the command line asks for JSON: read before and whatever the parse says, so a usage error can be
// reported in the same shape as every other failure.
bool g_jsonWanted = false;

int UsageError(const std::string& error) {
    std::fprintf(stderr, "swpctl: %s\nTry 'swpctl --help' for more information.\n", error.c_str());
    COutput(g_jsonWanted, false).ErrorDocument(error, "usage");
    return EXIT_INVALID;
}

// The password and the wireless key from wherever they were given; false after a usage error message.
bool ReadSecrets(TCliArgs& args, int& rc) {
    TSecretSource password{"password",        args.Password,     args.PasswordGiven,
                           args.PasswordFile, "SWPCTL_PASSWORD", "Device password: "};
    TSecretSource key{"key",        args.Option("key"), args.Has("key"), args.Option("key-file"),
                      "SWPCTL_KEY", "Wireless key: "};
    std::string error;
    bool found = false;
    if (!ReadSecret(password, args.Password, found, error)) {
        rc = UsageError(error);
        return false;
    }
    args.PasswordGiven = found;
    // The key is only set-wireless's; the variable is read there alone, so a key in the environment does not
    // count as given elsewhere.
    if (args.Command != "set-wireless") return true;
    if (args.Has("key") && args.Has("key-file")) {
        rc = UsageError("give the key once: --key or --key-file");
        return false;
    }
    // A security that takes no key is never asked one: the command refuses the key option instead.
    if (args.Option("security") == "none" && (args.Has("key") || args.Has("key-file"))) {
        args.KeyGiven = true;
        return true;
    }
    if (!ReadSecret(key, args.Key, found, error)) {
        rc = UsageError(error);
        return false;
    }
    args.KeyGiven = found;
    args.KeyFromEnvironment = found && !args.Has("key") && !args.Has("key-file");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    TCliArgs args;
    std::string error;
    for (int i = 1; i < argc; ++i)
        g_jsonWanted = g_jsonWanted || std::strcmp(argv[i], "--json") == 0;
    if (!ParseArgs(argc, argv, args, error)) return UsageError(error);
    if (args.Help) {
        std::fputs(UsageText(), stdout);
        return EXIT_DONE;
    }
    if (args.Version) {
        std::printf("swpctl %s\n", CorvanaVersion());
        return EXIT_DONE;
    }
    int rc = EXIT_DEVICE;
    if (!ReadSecrets(args, rc)) return rc;
    // --pcap: the transport writes what it carries into the capture; the file is made before anything is
    // sent.
    CPcapWriter pcap;
    std::unique_ptr<CCaptureTransport> capture;
    if (!args.PcapFile.empty()) {
        std::string why;
        if (!pcap.Open(args.PcapFile, why)) {
            std::fprintf(stderr, "swpctl: cannot write the capture file '%s': %s\n", args.PcapFile.c_str(),
                         why.c_str());
            return EXIT_INVALID;
        }
        capture = std::make_unique<CCaptureTransport>(UDPTransport(), pcap);
    }

    // Caught from here on; handed to the session once the event loop can run it.
    TermSignals::Catch();
    TGuardedCoreApplication app(argc, argv);
    std::unique_ptr<CCliLog> log;
    if (!args.LogFile.empty() || args.Verbose) {
        log = std::make_unique<CCliLog>(args.LogFile, args.Verbose);
        if (!args.LogFile.empty() && !log->FileOpen()) {
            return UsageError("cannot write the log file '" + args.LogFile + "'");
        }
        RedirectLog(log.get());
    }
    g_Var.LoadConfig();
    if (args.PasswordGiven) g_Var.Password = args.Password;
    TickClock::SetTimeScale(args.TimeScale);
    // Message boxes (the adapter failure, an uncaught exception) become lines on standard error.
    auto previousPrompt = Prompt::Install(std::make_unique<CConsolePrompt>());
    TApplication::Instance().SetTitle("swpctl");
    // A signal ends every wait at once; the session then logs out as it goes.
    TermSignals::Watch([] {
        CCliSession::Interrupt(TermSignals::LastSignal());
        QCoreApplication::exit(EXIT_SIGNAL_BASE + TermSignals::LastSignal());
    });

    CCliMainForm mainForm;
    TApplication::Instance().SetMainForm(&mainForm);
    const COutput out(args.Json, args.Quiet);
    {
        CCliSession session(args, mainForm, out, capture.get());
        rc = RunCommand(session);
    }
    if (pcap.Failed())
        std::fprintf(stderr, "swpctl: the capture file '%s' is incomplete (a write failed)\n",
                     args.PcapFile.c_str());
    // A run whose work was done when the signal came keeps its result.
    if (const int signal = CCliSession::Interrupted(); signal && rc != EXIT_DONE) {
        rc = EXIT_SIGNAL_BASE + signal;
        COutput::Error("swpctl: interrupted");
        out.ErrorDocument("Interrupted.", "interrupted");
    }
    TermSignals::Release();
    TApplication::Instance().SetMainForm(nullptr);
    Prompt::Install(std::move(previousPrompt));
    RedirectLog(nullptr);
    return rc;
}

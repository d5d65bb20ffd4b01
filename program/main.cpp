// corvana-setup: the set-up wizard program.
#include "app/debug.h"
#include "app/formres.h"
#include "app/setupargs.h"
#include "app/startup.h"
#include "launcher/formautorun.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "platform/version.h"
#include "wizard/formmain.h"
#include "wizard/formwpssurvey.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    TSetupArgs args;
    std::string error;
    if (!TakeSetupArgs(argc, argv, args, error)) {
        std::fprintf(stderr, "corvana-setup: %s\nTry 'corvana-setup --help' for more information.\n",
                     error.c_str());
        return 2;
    }
    // Both answer without a display.
    if (args.Help) {
        std::fputs(SetupUsageText(), stdout);
        return 0;
    }
    if (args.Version) {
        std::printf("corvana-setup %s\n", CorvanaVersion());
        return 0;
    }
    // An installed copy cannot have a log file beside it (the folder is not the user's): --log names one.
    std::unique_ptr<CDebug> log;
    if (!args.LogFile.empty()) {
        log = std::make_unique<CDebug>(CDebug::TFile{args.LogFile});
        if (!log->Enabled()) {
            std::fprintf(stderr, "corvana-setup: cannot write the log file '%s'\n", args.LogFile.c_str());
            return 2;
        }
        RedirectLog(log.get());
    }
    IPHelp().SetInterfaceFilter(args.Interfaces);
    // The windows in their creation order; the first becomes the main window.
    const std::vector<TWindowFactory> windows = {
        {"FormAutorun", [] { return FormAutorun = new TFormAutorun(); }},
        {"FormMain", [] { return FormMain = new TFormMain(); }},
        {"FormUDP", [] { return new TFormUDP(); }}, // the protocol engine, never shown; sets FormUDP
        {"FormWPSSurvey", [] { return FormWPSSurvey = new TFormWPSSurvey(); }}, // hidden
    };
    TStartupOptions options;
    options.EarlyPictures = TFormRes::StartMenuNames();
    const int rc = RunStartup(argc, argv, windows, options);
    RedirectLog(nullptr);
    return rc;
}

// apply: every device of a site file brought to the state the file gives it; only what differs is sent.
#include "app/globalvar.h"
#include "cli/applyfile.h"
#include "cli/applyreport.h"
#include "cli/applyrun.h"
#include "cli/cliargs.h"
#include "cli/clisession.h"
#include "cli/commands.h"
#include "link/pagewaits.h"

#include <QEventLoop>

#include <cstdlib>

namespace {

// Used when --parallel is not given.
constexpr unsigned long DefaultParallel = 16;
// Upper bound handed to ParseNumber; a value of 0 parses but is refused by the "parallel < 1"
// test, so the accepted range is 1 to 1024.
constexpr unsigned long MaxParallel = 1024;

// Handed to LoadApplyFile as its environment lookup; it returns std::getenv's pointer, which is
// null for an unset variable.
const char* Environment(const char* name) {
    return std::getenv(name);
}

} // namespace

int RunApply(CCliSession& session) {
    const TCliArgs& args = session.Args();
    TApplyOptions options;
    options.Check = args.Has("check");
    options.ResendSecrets = args.Has("resend-secrets");
    unsigned long parallel = DefaultParallel;
    if (args.Has("parallel") &&
        (!ParseNumber(args.Option("parallel"), MaxParallel, parallel) || parallel < 1))
        return session.Usage("--parallel needs a number from 1 to " + std::to_string(MaxParallel));
    options.Parallel = parallel;
    // A zero Wait means no wait was given, so the discovery default applies.
    options.DiscoverWait = args.Wait ? args.Wait : WAIT_DISCOVER;
    options.Password = g_Var.Password;
    options.CipherTexts = &g_Var.CipherStr;

    // The whole file is judged before anything is sent.
    TApplyFile file;
    std::vector<std::string> errors;
    // Each error goes to standard error; the JSON document takes the first as its message and
    // joins the rest with newlines. For errors A, B, C: i=1 gives rest "B", and i=2 gives "B\nC".
    if (!LoadApplyFile(args.Arguments[0], file, errors, Environment)) {
        std::string rest;
        for (std::size_t i = 0; i < errors.size(); ++i) {
            COutput::Error(errors[i]);
            if (i > 0) rest += (i > 1 ? "\n" : "") + errors[i];
        }
        session.Out().ErrorDocument(errors.front(), "invalid-input", rest);
        return EXIT_INVALID;
    }
    for (const std::string& notice : file.Notices)
        session.Out().Notice(notice);

    CApplyRunner runner(session.Engine(), session.MainForm(), file, options);
    CProgress& progress = session.Progress();
    const std::size_t total = file.Devices.size();
    // Rewrites the progress line with the runner's finished count, for example "Applying: 3 of 10
    // devices done".
    auto stage = [&] {
        progress.Stage("Applying: " + std::to_string(runner.Finished()) + " of " + std::to_string(total) +
                       " devices done");
    };
    // The progress line is cleared first so a result line is not printed over it, then the stage
    // is shown again.
    runner.OnDevice = [&](const TDeviceResult& result) {
        progress.Clear();
        if (!args.Quiet) COutput::Error("swpctl: " + ResultLine(result));
        stage();
    };
    QEventLoop loop;
    bool ended = false, opened = true;
    stage();
    // The callback's argument tells whether the adapters could be opened. The callback may run
    // before Start returns, which is why `ended` is tested before the loop is entered.
    runner.Start([&](bool adapters) {
        ended = true;
        opened = adapters;
        loop.quit();
    });
    if (!ended && !CCliSession::Interrupted()) loop.exec();
    progress.Clear();
    // Leaving the loop without the completion callback means a signal ended the wait.
    if (!ended) return EXIT_DEVICE; // a signal: the session logs out as it ends
    if (!opened) return session.AdapterFailure();

    const std::vector<TDeviceResult>& results = runner.Results();
    session.Out().Document(ApplyJson(results));
    for (const TDeviceResult& result : results) {
        session.Out().Line(ResultLine(result));
        if (args.Has("diff"))
            for (const std::string& line : DiffLines(result))
                session.Out().Line(line);
    }
    session.Out().Line(SummaryLine(results));
    // Any device that did not reach its state makes the whole run EXIT_DEVICE.
    return ApplyExitCode(results) == 0 ? EXIT_DONE : EXIT_DEVICE;
}

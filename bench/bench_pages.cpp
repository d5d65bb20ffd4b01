// Moving on stays instant: each wizard page, entered for the first time in a fresh wizard window with the
// sample disc's texts and the built-in skin, is made, entered and drawn within one frame (16 ms). Off screen;
// message boxes a page raises without a device are answered at once. Before them, the wizard's first opening
// from the start menu, which also loads the window font.
#include "app/formres.h"
#include "app/globalvar.h"
#include "app/programlook.h"
#include "support/scriptedprompt.h"
#include "wizard/base/framebase.h"
#include "wizard/base/navigation.h"
#include "wizard/formmain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace {
using Clock = std::chrono::steady_clock;

// Processor time of this thread: the work itself, whatever else the machine runs.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const char* pageName(PageId id) {
    static const char* const names[] = {"None",       "Welcome",     "License",   "Tutorial",    "DevList",
                                        "Password",   "SetupMethod", "DevIPCfg",  "SetWlMethod", "WPSMethod",
                                        "Success",    "WlProfile",   "AdhocMode", "WlModeSel",   "WlConfig",
                                        "SiteSurvey", "Tutorial2"};
    return names[static_cast<int>(id)];
}

// The start menu's Setup Wizard button on a fresh program: the wizard, a shell until then, loads the window
// font (the font configuration is read for the first time in the process), decodes its background, makes the
// licence page and is drawn. Once per process, as for a user: run it first or alone
// (--benchmark_filter=WizardFirstOpening).
void BM_WizardFirstOpening(benchmark::State& state) {
    g_Var.LoadConfig(CORVANA_SAMPLE_DISC "/corvana-setup");
    CScriptedPromptGuard prompt;
    ApplyProgramLook(FontLoad::OnFirstText);
    FormRes = new TFormRes(nullptr);
    auto form = std::make_unique<TFormMain>();
    QCoreApplication::processEvents();
    double cpu = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadSeconds();
        form->show();
        QCoreApplication::processEvents();
        form->repaint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        cpu += threadSeconds() - cpuStart;
    }
    state.counters["thread_cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
    form.reset();
    delete FormRes;
    FormRes = nullptr;
}
BENCHMARK(BM_WizardFirstOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the move to the page (made on first use) to the window drawn with it.
void BM_PageFirstEntry(benchmark::State& state) {
    const auto id = static_cast<PageId>(state.range(0));
    state.SetLabel(pageName(id));
    g_Var.LoadConfig(CORVANA_SAMPLE_DISC "/corvana-setup");
    CScriptedPromptGuard prompt;
    FormRes = new TFormRes(nullptr);
    double cpu = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TFormMain>();
        form->show();
        // The window's first move, posted when it is first shown, goes to the licence page: that one is timed
        // as it comes; every other page is moved to after it.
        Clock::time_point start = Clock::now();
        double cpuStart = threadSeconds();
        QCoreApplication::processEvents();
        if (id != PageId::License) {
            start = Clock::now();
            cpuStart = threadSeconds();
            form->SwitchFrame(form->Page(id), DIR_FORWARD, 0);
        }
        form->repaint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        cpu += threadSeconds() - cpuStart;
        form->hide();
    }
    // The same move in processor time of the thread, in ms: the figure on a machine that runs nothing else.
    state.counters["thread_cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
    delete FormRes;
    FormRes = nullptr;
}
BENCHMARK(BM_PageFirstEntry)
    ->DenseRange(static_cast<int>(PageId::Welcome), static_cast<int>(PageId::Tutorial2))
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

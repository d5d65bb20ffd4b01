// Moving on stays instant: each wizard page, entered for the first time in a fresh wizard window with the
// sample disc's texts and the built-in skin, is made, entered and drawn within one frame (16 ms). Off screen;
// message boxes a page raises without a device are answered at once.
#include "app/formres.h"
#include "app/globalvar.h"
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
        // The window's first move, posted at its creation, goes to the licence page: that one is timed as it
        // comes; every other page is moved to after it.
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

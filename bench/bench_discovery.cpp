// Discovery of many simulated devices (1000, and 4096: as many as the engine lists) that answer one broadcast
// together, on loopback: how many the engine finds and how long until the last one is in its list.
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/netutil.h"
#include "support/simprocess.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

void BM_Discover(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    CSimProcess sim;
    if (!sim.Start({QStringLiteral("--devices=%1").arg(count), "--name=Bench"})) {
        state.SkipWithError(("simulator did not start: " + sim.Errors()).c_str());
        return;
    }
    CIPHelp help;
    help.SetInterfaceFilter({"lo"});
    TFormUDP engine(nullptr, &help);
    engine.SetPorts(FreeUdpPort(), sim.Port());

    std::size_t found = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.SendDiscover(60000, true);
        // Wait in the event loop (no busy loop) until every device is listed or 10 s have passed.
        QEventLoop loop;
        QTimer check, limit;
        std::vector<tag_DEVICE_INFO> devices;
        QObject::connect(&check, &QTimer::timeout, [&] {
            devices.clear();
            engine.GetDevList(devices);
            if (devices.size() >= count) loop.quit();
        });
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        check.start(1);
        limit.start(10000);
        loop.exec();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        found = devices.size();
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["lost"] = static_cast<double>(count - found);
}
BENCHMARK(BM_Discover)->Arg(1000)->Arg(4096)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

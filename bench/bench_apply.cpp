// swpctl apply to N simulated devices on loopback, each getting a static address and a new network name
// (two writes, each with its pause and configuration read), against the same to one device: the time of
// the whole run and how many devices ended changed, in product time: the ratio of N devices to one is what
// the figure is about. A faster time scale would shorten the waits as well as the pauses: at 100 times, the
// login's 5 s wait becomes 50 ms, less than one machine playing 256 devices needs to answer 256 logins at
// once.
#include "support/freeport.h"
#include "support/simprocess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double TimeScale = 1;

// The hardware address of the simulator's device `index` (0: the first), counting up from 02:53:57:50:00:01.
QString Mac(int index) {
    const int n = index + 1;
    return QString::asprintf("02:53:57:50:%02X:%02X", (n >> 8) & 0xFF, n & 0xFF);
}

QString SiteFile(int count) {
    QString text = "devices:\n";
    for (int i = 0; i < count; ++i)
        text += QString("  - device: \"%1\"\n"
                        "    ip: {address: 10.1.%2.%3, mask: 255.255.0.0, gateway: 10.1.0.1}\n"
                        "    wireless: {mode: bgn, ssid: Bench-%4}\n")
                    .arg(Mac(i))
                    .arg(1 + i / 200)
                    .arg(2 + i % 200)
                    .arg(i);
    return text;
}

void BM_Apply(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    QFile site(dir.filePath("site.yml"));
    if (!site.open(QIODevice::WriteOnly) || site.write(SiteFile(count).toUtf8()) < 0) {
        state.SkipWithError("cannot write the site file");
        return;
    }
    site.close();
    int changed = 0;
    for (auto _ : state) {
        // A fresh simulator each time, so every device has something to change.
        CSimProcess sim;
        if (!sim.Start({QStringLiteral("--devices=%1").arg(count), "--mac=02:53:57:50:00:01"}, TimeScale)) {
            state.SkipWithError(("simulator did not start: " + sim.Errors()).c_str());
            return;
        }
        const QStringList args = {"--interface",
                                  "lo",
                                  "--client-port",
                                  QString::number(FreeUdpPort()),
                                  "--device-port",
                                  QString::number(sim.Port()),
                                  "--time-scale",
                                  QString::number(TimeScale),
                                  "-q",
                                  "--json",
                                  "apply",
                                  site.fileName(),
                                  "--parallel",
                                  QString::number(count),
                                  "--wait",
                                  "200000"};
        const auto start = std::chrono::steady_clock::now();
        QProcess ctl;
        ctl.start(SWPCTL_PATH, args);
        const bool finished = ctl.waitForFinished(3600 * 1000);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!finished) {
            state.SkipWithError("swpctl did not finish");
            return;
        }
        changed = 0;
        const QJsonObject doc = QJsonDocument::fromJson(ctl.readAllStandardOutput()).object();
        for (const auto& device : doc["devices"].toArray())
            changed += device.toObject()["status"].toString() == "changed";
    }
    state.counters["changed"] = changed;
    state.counters["lost"] = count - changed;
}
BENCHMARK(BM_Apply)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Apply)->Arg(256)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// The two long lists of the wizard at scale, off screen: the device list page listing 1000 devices at the
// end of a search, and the site survey list showing 256 access points sorted by signal. Each figure is the
// fill and the list's repaint, as the user would wait for it.
#include "controls/sortlistview.h"
#include "link/fakeadapters.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "support/memtransport.h"
#include "wizard/base/navigation.h"
#include "wizard/base/surveylist.h"
#include "wizard/pages/framedevlist.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A device's answer to the discovery: header, then its name item (never enciphered).
std::vector<std::uint8_t> discoveryAnswer(int n) {
    const std::string name = "Bench device " + std::to_string(n);
    const std::size_t payload = 2 + name.size();
    std::vector<std::uint8_t> d(18 + payload);
    std::memcpy(d.data(), "SWP12345", 8);
    d[8] = 2; // version
    const std::uint8_t mac[6] = {
        0x02, 0x53, 0x57, 0x50, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
    std::memcpy(d.data() + 9, mac, sizeof mac);
    d[15] = 0; // discovery
    d[16] = static_cast<std::uint8_t>(payload >> 8);
    d[17] = static_cast<std::uint8_t>(payload);
    d[18] = 0x01; // the device name
    d[19] = static_cast<std::uint8_t>(name.size());
    std::memcpy(d.data() + 20, name.data(), name.size());
    return d;
}

// The device list page at the end of a search that `count` devices answered: from the engine's end of the
// search (its time-out message) to the list drawn.
void BM_DeviceListFill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CMemTransport net; // nothing leaves the process
    auto help = LoopbackHelp({LoopbackAdapter(1)});
    TFormUDP engine(nullptr, help.get(), &net);
    QWidget window;
    window.setFixedSize(600, 323);
    auto* page = new TFrameDevList(&window);
    page->setGeometry(0, 0, 600, 323);
    page->InitFrame();
    window.show();
    QCoreApplication::processEvents();

    int listed = 0;
    for (auto _ : state) {
        // A search: the page empties its list and asks the engine, the answers arrive and are read.
        page->CanEnter(nullptr, DIR_FORWARD, 0);
        page->AfterEnter(nullptr, DIR_FORWARD, 0);
        for (int n = 0; n < count; ++n)
            net.Inject(discoveryAnswer(n), 0, "127.0.0.1");
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        SendMessage(page, UM_UDP_TIMEOUT, 0, 0);
        page->LvDevList->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        listed = page->LvDevList->topLevelItemCount();
    }
    state.counters["listed"] = listed;
    page->DoneFrame();
}
BENCHMARK(BM_DeviceListFill)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Access points as a busy neighbourhood shows them: mixed names, channels, signals and security.
std::vector<tag_AP_ROFIILE> accessPoints(int count) {
    std::mt19937 random(514);
    std::vector<tag_AP_ROFIILE> entries(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        tag_AP_ROFIILE& e = entries[static_cast<std::size_t>(n)];
        e.SSID = (n % 3 ? "Network " : "cafe-") + std::to_string(random() % 1000);
        for (int b = 0; b < 6; ++b)
            e.BSSID[b] = static_cast<std::uint8_t>(random());
        e.Signal = static_cast<std::int32_t>(random() % 101);
        e.Channel = static_cast<std::int32_t>(1 + random() % 13);
        e.Cipher = static_cast<std::uint8_t>(random() % 4);
        e.AuthType = static_cast<std::uint8_t>(random() % 6);
        e.WpsFlag = static_cast<std::uint8_t>(random() % 2);
    }
    return entries;
}

// The site survey page's list: emptied, filled with `count` access points, sorted by signal, drawn.
void BM_SurveyListFill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<tag_AP_ROFIILE> entries = accessPoints(count);
    QWidget window;
    window.setFixedSize(600, 323);
    auto* list = new TSurveyList(&window, SURVEY_PAGE_KIND);
    list->setGeometry(20, 20, 553, 200);
    window.show();
    QCoreApplication::processEvents();

    int listed = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        list->ClearList();
        list->FillList(entries);
        list->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        listed = list->topLevelItemCount();
    }
    state.counters["listed"] = listed;
    state.counters["sorted_by_signal"] = list->SortColunm() == SURVEY_COL_SIGNAL;
}
BENCHMARK(BM_SurveyListFill)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

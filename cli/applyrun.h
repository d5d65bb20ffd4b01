// The runs of `swpctl apply`, driven by the engine's messages and timers (no wait blocks): one discovery for
// every device of the file, then per device a login with the configuration read, the plan, the writes in
// order (mode, IP, wireless; each with the pause and the configuration read its page makes) and the logout.
// Up to --parallel devices run at once, as many as the engine's links allow.
#pragma once

#include "cli/applyfile.h"
#include "cli/applylink.h"
#include "cli/applyreport.h"
#include "link/requestpattern.h"
#include "platform/timer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCliMainForm;
class TFormUDP;

struct TApplyOptions {
    bool Check = false;         // read only: report what would change
    bool ResendSecrets = false; // send the wireless settings with key and 802.11 mode even when they match
    std::size_t Parallel = 1;
    std::uint32_t DiscoverWait = 4000;
    std::string Password; // for entries whose file names none
    const std::string (*CipherTexts)[3] = nullptr;
};

// One device: login, plan, writes, logout. Its end is in `result`.
class CApplyDeviceRun {
public:
    CApplyDeviceRun(std::unique_ptr<IApplyLink> link, const TApplyEntry& entry, const TApplyOptions& options,
                    TDeviceResult& result);
    ~CApplyDeviceRun();
    CApplyDeviceRun(const CApplyDeviceRun&) = delete;
    CApplyDeviceRun& operator=(const CApplyDeviceRun&) = delete;

    // `done` hears the end once (never before Start returns).
    void Start(std::function<void()> done);

private:
    enum class TWrite { Mode, IP, Wireless, None };
    void LoggedIn(const TPatternEnd& end);
    // The next write from `from` on, planned afresh on what the device reported last.
    void Write(TWrite from);
    // After an accepted write: the configuration read and the pause, in the order of the write's page.
    void Settle(TWrite write);
    void ReadConfig(std::function<void()> then);
    void Pause(std::function<void()> then);
    void RunPattern(CRequestPattern::TSend send, TPatternOptions options, const char* failKey,
                    std::function<void()> then);
    void Fail(const std::string& reason);
    void Finish();
    TPlanOptions PlanOptions() const;

    std::unique_ptr<IApplyLink> m_link;
    const TApplyEntry& m_entry;
    const TApplyOptions& m_options;
    TDeviceResult& m_result;
    std::function<void()> m_done;
    std::unique_ptr<CRequestPattern> m_pattern;
    TTimer m_timer;
    std::function<void()> m_afterTimer;
    bool m_wireless =
        false; // the first plan sends the wireless settings: they go even if a read then matches
    bool m_wrote = false;
};

// Every device of the file.
class CApplyRunner {
public:
    CApplyRunner(TFormUDP& engine, CCliMainForm& mainForm, const TApplyFile& file,
                 const TApplyOptions& options);
    ~CApplyRunner();
    CApplyRunner(const CApplyRunner&) = delete;
    CApplyRunner& operator=(const CApplyRunner&) = delete;

    // Hears each device as it ends.
    std::function<void(const TDeviceResult& result)> OnDevice;
    // `done` hears the end; `opened` false when no adapter could be opened (the engine has shown why).
    void Start(std::function<void(bool opened)> done);
    // In file order.
    const std::vector<TDeviceResult>& Results() const { return m_results; }
    std::size_t Finished() const { return m_finished; }

private:
    void Look();
    void Discovered();
    void StartNext();
    void DeviceDone(std::size_t index);
    void End(bool opened);

    TFormUDP& m_engine;
    CCliMainForm& m_main;
    const TApplyFile& m_file;
    const TApplyOptions& m_options;
    std::vector<TDeviceResult> m_results;
    std::vector<tag_DEVICE_INFO> m_found; // per entry, when found
    std::vector<std::size_t> m_queue;     // entries to run, in file order
    std::vector<std::unique_ptr<CApplyDeviceRun>> m_runs;
    std::size_t m_running = 0, m_finished = 0, m_next = 0;
    TTimer m_look;
    std::uint32_t m_namedAt = 0;
    bool m_discovering = false;
    std::function<void(bool)> m_done;
};

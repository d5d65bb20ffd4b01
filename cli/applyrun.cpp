/*
 * Carries out apply without blocking, driven by the engine's messages and timers. CApplyRunner
 * runs one discovery, matches each file entry to one answering device, queues the matches in file
 * order and keeps up to a limit of CApplyDeviceRun objects going at once. Each run writes into the
 * runner's result for its entry and holds one CRequestPattern at a time: the login read, then for
 * each planned write the write, the settle read and the pause, and last the logout. Each end is
 * passed on through a zero-delay timer, so no callback runs on the stack of the object that ended.
 */
#include "cli/applyrun.h"

#include "app/messages.h"
#include "app/utils.h"
#include "cli/climainform.h"
#include "cli/clisession.h"
#include "cli/devicechoice.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "link/pagerequests.h"
#include "link/pagewaits.h"
#include "platform/tickclock.h"

#include <algorithm>

namespace {

// A page's options for the write alone: the pause and the configuration read follow as steps of their own,
// so that nothing waits inside the pattern.
TPatternOptions WriteOnly(TPatternOptions options) {
    options.ReadConfig = false;
    options.Pause = TPatternPause::None;
    return options;
}

} // namespace

// m_result refers into the runner's results, which are sized once in the runner's constructor, so
// the reference stays valid while the run lives. The timer starts disabled and only Pause arms it.
CApplyDeviceRun::CApplyDeviceRun(std::unique_ptr<IApplyLink> link, const TApplyEntry& entry,
                                 const TApplyOptions& options, TDeviceResult& result)
    : m_link(std::move(link)), m_entry(entry), m_options(options), m_result(result),
      m_timer(nullptr, 0, false) {
    m_timer.OnTimer = [this](TTimer*) {
        m_timer.SetEnabled(false);
        // The continuation is moved out before it runs, so it can call Pause and leave a new one
        // without replacing itself mid-call.
        if (const auto then = std::move(m_afterTimer)) then();
    };
}

CApplyDeviceRun::~CApplyDeviceRun() {
    // Cancelling the pattern and detaching the handler keep later messages from reaching this run
    // once it is destroyed.
    if (m_pattern) m_pattern->Cancel();
    m_link->OnMessage(nullptr);
}

void CApplyDeviceRun::Start(std::function<void()> done) {
    m_done = std::move(done);
    IRequestEngine& requests = m_link->Requests();
    // The password page's login and configuration read.
    const TPageRequest login = PasswordPageRequest();
    m_pattern = std::make_unique<CRequestPattern>(
        requests, [&requests, wait = login.Wait] { requests.SendGetConfig(wait); }, login.Options);
    // Each step below replaces m_pattern, and the handler looks the pattern up on every message,
    // so messages always go to the current step.
    m_link->OnMessage([this](TMessage& msg) {
        if (m_pattern) m_pattern->Handle(msg);
    });
    // Started from the event loop, so that the end is never heard before Start returns.
    QTimer::singleShot(0, &m_timer,
                       [this] { m_pattern->Start([this](const TPatternEnd& end) { LoggedIn(end); }); });
}

TPlanOptions CApplyDeviceRun::PlanOptions() const {
    TPlanOptions options;
    // Once the first plan has sent wireless settings, every replan keeps them, even when the read
    // after an earlier write already matches.
    options.ResendSecrets = m_options.ResendSecrets || m_wireless;
    options.LocalIP = m_link->LocalIP();
    options.CipherTexts = m_options.CipherTexts;
    return options;
}

void CApplyDeviceRun::LoggedIn(const TPatternEnd& end) {
    // Any result but 1 fails the run with the login message and the pattern's reason.
    if (end.Result != 1) {
        Fail(MessageText("ER_LOGIN") + " (" + ReasonText(end) + ")");
        return;
    }
    const TDeviceState state = m_link->Reported();
    // The configuration is recorded before planning, so a plan error still reports what was read.
    m_result.Config = state;
    const TApplyPlan plan = MakePlan(m_entry, state, PlanOptions());
    if (!plan.Error.empty()) {
        Fail(plan.Error);
        return;
    }
    m_result.Changes = plan.Changes;
    if (!plan.Writes()) {
        m_result.Status = TApplyStatus::Unchanged;
        Finish();
    } else if (m_options.Check) {
        m_result.Status = TApplyStatus::WouldChange;
        Finish();
    } else {
        m_wireless = plan.Wireless.has_value();
        Write(TWrite::Mode);
    }
}

// Each step replans on the latest report, and `from` skips the steps already done: after the IP
// write, Write(Wireless) ignores a mode or IP the new plan may still hold. The `<=` tests rely on
// the enumeration order Mode, IP, Wireless, None, and a step with nothing planned falls through to
// the next.
void CApplyDeviceRun::Write(TWrite from) {
    const TApplyPlan plan = MakePlan(m_entry, m_link->Reported(), PlanOptions());
    if (!plan.Error.empty()) {
        Fail(plan.Error);
        return;
    }
    IApplyLink& link = *m_link;
    if (from == TWrite::Mode && plan.Mode) {
        const int mode = *plan.Mode;
        const TPageRequest page = DeviceModePageRequest(mode);
        // The send lambdas hold a reference to the link. m_pattern is declared after m_link, so
        // the pattern is destroyed first.
        RunPattern([&link, mode, wait = page.Wait] { link.SendSetMode(wait, mode); }, WriteOnly(page.Options),
                   "ER_CONNECT", [this] { Settle(TWrite::Mode); });
    } else if (from <= TWrite::IP && plan.IP) {
        const tag_IP_SETTING ip = *plan.IP;
        // DHCP goes the set-up method page's way, a static address the IP page's.
        const TPageRequest page = ip.DHCP ? SetupMethodPageRequest(ip) : IPPageRequest(ip);
        RunPattern([&link, ip, wait = page.Wait] { link.SendIPSetting(wait, ip); }, WriteOnly(page.Options),
                   "ER_CONNECT", [this] { Settle(TWrite::IP); });
    } else if (from <= TWrite::Wireless && plan.Wireless) {
        const tag_WL_PROFILE profile = *plan.Wireless;
        const bool station = plan.Station;
        const TPageRequest page = ConfirmPageRequest(station ? DEVICE_WBRIDGE : DEVICE_AP, profile);
        RunPattern([&link, profile, station, wait = page.Wait] { link.SendWireless(wait, station, profile); },
                   WriteOnly(page.Options), "ER_CONNECT", [this] { Settle(TWrite::Wireless); });
    } else {
        // This branch runs when no planned step remains; the result is Unchanged when no write was
        // accepted because the replans found nothing left to send.
        m_result.Status = m_wrote ? TApplyStatus::Changed : TApplyStatus::Unchanged;
        m_result.Config = m_link->Reported();
        Finish();
    }
}

void CApplyDeviceRun::Settle(TWrite write) {
    m_wrote = true;
    // After Wireless, `next` is None, which Write turns into the final result.
    const TWrite next = static_cast<TWrite>(static_cast<int>(write) + 1);
    // The device mode page pauses after the read (the device may still be switching); the others before it.
    if (write == TWrite::Mode)
        ReadConfig([this, next] { Pause([this, next] { Write(next); }); });
    else
        Pause([this, next] { ReadConfig([this, next] { Write(next); }); });
}

void CApplyDeviceRun::ReadConfig(std::function<void()> then) {
    IRequestEngine& requests = m_link->Requests();
    TPatternOptions options;
    options.RetryAfterTimeout = false; // the pattern's own read after a change is not tried twice either
    RunPattern([&requests] { requests.SendGetConfig(WAIT_GET_CONFIG); }, options, "ER_CONNECT",
               std::move(then));
}

void CApplyDeviceRun::Pause(std::function<void()> then) {
    // Only one continuation waits at a time: a second Pause before the timer fires replaces the
    // first.
    m_afterTimer = std::move(then);
    m_timer.SetInterval(PAUSE_AFTER_CHANGE);
    m_timer.SetEnabled(true);
}

void CApplyDeviceRun::RunPattern(CRequestPattern::TSend send, TPatternOptions options, const char* failKey,
                                 std::function<void()> then) {
    if (m_pattern) m_pattern->Cancel();
    m_pattern = std::make_unique<CRequestPattern>(m_link->Requests(), std::move(send), std::move(options));
    m_pattern->Start([this, failKey, then = std::move(then)](const TPatternEnd& end) {
        // Result 1 goes on with `then`; any other result fails the run with the message for
        // failKey and the pattern's reason.
        if (end.Result == 1)
            then();
        else
            Fail(MessageText(failKey) + " (" + ReasonText(end) + ")");
    });
}

void CApplyDeviceRun::Fail(const std::string& reason) {
    m_result.Status = TApplyStatus::Failed;
    m_result.Reason = reason;
    // The configuration is read back only after a write. Before any write, the login read stays,
    // or nothing when the login failed.
    if (m_wrote) m_result.Config = m_link->Reported();
    Finish();
}

void CApplyDeviceRun::Finish() {
    m_link->OnMessage(nullptr);
    // The handler is detached first so no reply reaches a finished run. The logout goes out only
    // while the engine reports a login.
    if (m_link->Requests().LoggedIn()) m_link->Requests().SendLogout(0);
    // The end is heard from the event loop: the pattern that called here may still be on the stack.
    QTimer::singleShot(0, &m_timer, [this] {
        if (const auto done = std::move(m_done)) done();
    });
}

// Results are sized to the file and named by its text up front, so an entry that no device matches
// still reports what the file called it. m_look polls with an interval of 50 and stays disabled
// until Start.
CApplyRunner::CApplyRunner(TFormUDP& engine, CCliMainForm& mainForm, const TApplyFile& file,
                           const TApplyOptions& options)
    : m_engine(engine), m_main(mainForm), m_file(file), m_options(options), m_look(nullptr, 50, false) {
    m_results.resize(file.Devices.size());
    m_found.resize(file.Devices.size());
    for (std::size_t i = 0; i < file.Devices.size(); ++i)
        m_results[i].Device = file.Devices[i].Device;
    m_look.OnTimer = [this](TTimer*) { Look(); };
}

CApplyRunner::~CApplyRunner() {
    // The message hook is cleared before the runs are destroyed, so a discovery timeout cannot
    // reach a runner that is going away.
    m_main.Handler = nullptr;
    m_runs.clear();
}

void CApplyRunner::Start(std::function<void(bool)> done) {
    m_done = std::move(done);
    // An empty file ends at once as a success, but through the event loop like every other end.
    // When the discovery cannot be sent, the run ends with opened false.
    if (m_file.Devices.empty()) {
        QTimer::singleShot(0, &m_look, [this] { End(true); });
        return;
    }
    if (!m_engine.SendDiscover(m_options.DiscoverWait, true)) {
        QTimer::singleShot(0, &m_look, [this] { End(false); });
        return;
    }
    m_discovering = true;
    m_main.Handler = [this](TMessage& msg) {
        if (msg.Msg == UM_UDP_TIMEOUT && msg.WParam == static_cast<WPARAM>(UDP_REQ_DISCOVER)) Discovered();
    };
    m_look.SetEnabled(true);
}

// The search ends early once every device of the file answered (a name after a short settling time).
void CApplyRunner::Look() {
    std::vector<tag_DEVICE_INFO> found;
    m_engine.GetDevList(found);
    bool named = false;
    for (const TApplyEntry& entry : m_file.Devices) {
        TDeviceChoice choice;
        std::string error;
        ParseDeviceChoice(entry.Device, choice, error);
        // Any entry still without an answering device keeps the search going until the next poll
        // or the timeout.
        if (MatchDevice(found, choice).Count == 0) return;
        named = named || choice.Kind == TDeviceChoice::Name;
    }
    if (named) {
        // The `| 1` keeps the start tick nonzero, because 0 means not started: a tick of 0 is
        // stored as 1. The unsigned subtraction stays correct when the tick counter wraps.
        if (!m_namedAt) m_namedAt = TickClock::GetTickCount() | 1;
        if (TickClock::GetTickCount() - m_namedAt < NameSettle) return;
    }
    Discovered();
}

void CApplyRunner::Discovered() {
    // Both the timeout and Look call here; the flag makes the second call do nothing.
    if (!m_discovering) return;
    m_discovering = false;
    m_look.SetEnabled(false);
    m_main.Handler = nullptr;
    std::vector<tag_DEVICE_INFO> found;
    m_engine.GetDevList(found);
    std::vector<std::pair<std::string, std::size_t>> taken; // MAC and the entry that has it
    for (std::size_t i = 0; i < m_file.Devices.size(); ++i) {
        const TApplyEntry& entry = m_file.Devices[i];
        TDeviceResult& result = m_results[i];
        TDeviceChoice choice;
        std::string error;
        ParseDeviceChoice(entry.Device, choice, error);
        const TDeviceMatch match = MatchDevice(found, choice);
        if (match.Count > 1) {
            result.Reason = "several devices are named '" + entry.Device + "'; give the MAC address";
        } else if (!match.Device) {
            result.Reason = "no device answered as '" + entry.Device + "' (" + std::to_string(found.size()) +
                            " answered)";
        } else {
            result.Mac = MacToStr(match.Device->MacAddr);
            result.Name = std::string(FieldText(match.Device->DevName));
            const auto same = std::find_if(taken.begin(), taken.end(),
                                           [&result](const auto& t) { return t.first == result.Mac; });
            // When two entries reach the same MAC, the later one fails and names the line of the
            // entry that took the device first.
            if (same != taken.end()) {
                result.Reason = "the same device as the entry on line " +
                                std::to_string(m_file.Devices[same->second].Place.Line);
            } else {
                taken.emplace_back(result.Mac, i);
                m_found[i] = *match.Device;
                m_queue.push_back(i);
                continue;
            }
        }
        // Failures found here are counted and reported at once, before any device run starts.
        result.Status = TApplyStatus::Failed;
        ++m_finished;
        if (OnDevice) OnDevice(result);
    }
    // m_runs is indexed by entry, like m_results and m_found.
    m_runs.resize(m_file.Devices.size());
    StartNext();
}

void CApplyRunner::StartNext() {
    // At least one device runs even when Parallel is 0, and never more than the engine's links
    // allow: Parallel 16 with a limit of 4 gives 4.
    const std::size_t limit = std::max<std::size_t>(1, std::min(m_options.Parallel, ApplyLinkLimit()));
    while (m_running < limit && m_next < m_queue.size()) {
        const std::size_t index = m_queue[m_next++];
        const TApplyEntry& entry = m_file.Devices[index];
        auto link =
            OpenApplyLink(m_engine, m_main, m_found[index], entry.Password.value_or(m_options.Password));
        m_runs[index] =
            std::make_unique<CApplyDeviceRun>(std::move(link), entry, m_options, m_results[index]);
        ++m_running;
        m_runs[index]->Start([this, index] { DeviceDone(index); });
    }
    // This also ends the run when every entry failed in discovery and the queue is empty.
    if (m_running == 0 && m_next >= m_queue.size()) End(true);
}

void CApplyRunner::DeviceDone(std::size_t index) {
    // The run's own timer called here: it goes once the event loop is back, and the next link opens in its
    // place.
    std::shared_ptr<CApplyDeviceRun> run = std::move(m_runs[index]);
    QTimer::singleShot(0, &m_look, [this, index, run]() mutable {
        run.reset();
        --m_running;
        ++m_finished;
        if (OnDevice) OnDevice(m_results[index]);
        StartNext();
    });
}

void CApplyRunner::End(bool opened) {
    if (const auto done = std::move(m_done)) done(opened);
}

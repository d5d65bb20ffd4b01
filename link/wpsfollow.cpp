/*
 * Follows one WPS run at a time. Accepted starts the run and arms the time limit, Event passes
 * each status event to Status, and Status asks WpsStatusRule what to do. It then either keeps the
 * start tick or stops the run and hands the decision to the ends set by Follow or SetEnds. Without
 * ends, a decision only stops the run.
 */
#include "link/wpsfollow.h"

#include "app/debug.h"
#include "app/records.h"
#include "link/messages_udp.h"
#include "link/pagewaits.h"
#include "link/requestpattern.h"
#include "link/wpsstatus.h"
#include "platform/tickclock.h"
#include "platform/timer.h"

// Only the four codes of wpsstatus.h decide here; every other code gets the default step (None, no
// pause), so progress codes such as the M1 to M8 messages are only logged.
TWpsStep WpsStatusRule(int code, int deviceMode, std::optional<std::uint32_t> sinceStart) {
    switch (code) {
    case WPS_STATUS_IDLE:
        // A start never seen counts as long ago.
        if (sinceStart && *sinceStart <= WPS_IDLE_WINDOW) return {TWpsAction::ReadConfig, PAUSE_WPS_IDLE};
        return {TWpsAction::Fail};
    case WPS_STATUS_FAIL:
        return {TWpsAction::Fail};
    case WPS_STATUS_START:
        return {TWpsAction::NoteStart};
    case WPS_STATUS_CONFIGURED:
        // A bridge has joined once configured; an access point is read back after it settled.
        if (deviceMode == DEVICE_AP) return {TWpsAction::ReadConfig, PAUSE_WPS_CONFIGURED};
        return {TWpsAction::Succeed};
    default:
        return {};
    }
}

CWpsFollower::CWpsFollower(TWpsFollowOptions options)
    : m_options(std::move(options)), m_limit(std::make_unique<TTimer>(nullptr, WPS_TIME_LIMIT, false)) {
    m_limit->OnTimer = [this](TTimer*) { LimitTimer(); };
}

CWpsFollower::~CWpsFollower() = default;

void CWpsFollower::Follow(CRequestPattern& pattern) {
    // Both ends hold `pattern` by reference, so the pattern must outlive this follower unless
    // SetEnds replaces them.
    m_ends.ReadConfig = [&pattern](std::uint32_t pauseMs) { pattern.ReadConfig(pauseMs); };
    // Result 1 ends with no reason; any other result ends with TPatternReason::Custom.
    m_ends.Finish = [&pattern](int result) {
        pattern.Finish(result, result == 1 ? TPatternReason::None : TPatternReason::Custom,
                       pattern.RequestCode());
    };
}

void CWpsFollower::Accepted() {
    m_running = true;
    m_started.reset();
    m_detail.clear();
    m_acceptedAt = TickClock::GetTickCount();
    // The interval is reset because LimitTimer may have shortened it for an early tick in an
    // earlier run.
    m_limit->SetInterval(WPS_TIME_LIMIT);
    m_limit->SetEnabled(true);
}

void CWpsFollower::LimitTimer() {
    // A system timer may fire a little early; the limit is the clock's, so an early tick waits out the rest.
    const std::uint32_t elapsed = TickClock::GetTickCount() - m_acceptedAt;
    if (elapsed < WPS_TIME_LIMIT) {
        m_limit->SetInterval(WPS_TIME_LIMIT - elapsed);
        return;
    }
    Log("%s::TimerTimeroutTimer", m_options.LogPrefix.c_str());
    Fail("no ending WPS status within " + std::to_string(WPS_TIME_LIMIT / 1000) + " s");
}

void CWpsFollower::Event(const TMessage& msg) {
    const char* prefix = m_options.LogPrefix.c_str();
    // Once Stop has run, every event is ignored, so a status that comes after the run ended cannot
    // end the pattern again.
    if (!m_running) {
        Log("%s::WndProc ignore UM_UDP_EVENT %d, %d", prefix, static_cast<int>(msg.WParam),
            static_cast<int>(msg.LParam));
        return;
    }
    if (msg.WParam != static_cast<WPARAM>(UDP_EVENT_WPS_STATUS)) {
        Log("%s::WndProc UM_UDP_EVENT, %d, %d", prefix, static_cast<int>(msg.WParam),
            static_cast<int>(msg.LParam));
        return;
    }
    Status(static_cast<int>(msg.LParam));
}

void CWpsFollower::Status(int code) {
    Log("%s::RecvWPSStatus %d=%s", m_options.LogPrefix.c_str(), code, WpsStatusText(code));
    // The listener hears the status before the rule acts, so it also sees the status that ends the
    // run.
    if (m_options.OnStatus) m_options.OnStatus(code);
    const std::uint32_t now = TickClock::GetTickCount();
    const std::optional<std::uint32_t> since =
        m_started ? std::optional<std::uint32_t>(now - *m_started) : std::nullopt;
    const TWpsStep step = WpsStatusRule(code, m_options.DeviceMode, since);
    switch (step.Action) {
    case TWpsAction::None:
        break;
    case TWpsAction::NoteStart:
        m_started = now;
        break;
    case TWpsAction::ReadConfig:
        // Stopping first disables the time limit, so it cannot fire a failure after the pattern
        // moved on.
        Stop();
        if (m_ends.ReadConfig) m_ends.ReadConfig(step.PauseMs);
        break;
    case TWpsAction::Succeed:
        Stop();
        if (m_ends.Finish) m_ends.Finish(1);
        break;
    case TWpsAction::Fail:
        Fail(code == WPS_STATUS_IDLE ? std::string("WPS went idle without a recent start")
                                     : std::string("WPS failed: ") + WpsStatusText(code));
        break;
    }
}

void CWpsFollower::Stop() {
    m_running = false;
    m_limit->SetEnabled(false);
}

void CWpsFollower::Fail(const std::string& detail) {
    Stop();
    // The detail is set before Finish, so whatever Finish sets off can already read it through
    // Detail().
    m_detail = detail;
    if (m_ends.Finish) m_ends.Finish(2);
}

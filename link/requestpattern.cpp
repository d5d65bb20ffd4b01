/*
 * Runs one page request through its steps: login when needed, the send, one retry after a
 * time-out, an optional pause, and the configuration read. The steps are driven by the engine's
 * result and time-out messages that the owner forwards to Handle. m_step decides which message
 * codes count, so answers for another step are ignored. m_run and the shared m_alive flag let a
 * pause tell whether its run was restarted, ended or destroyed while messages flowed. Finish takes
 * m_done out before calling it, so the end is reported once and the callback may destroy the
 * pattern.
 */
#include "link/requestpattern.h"

#include "app/wait.h"
#include "link/messages_udp.h"
#include "link/requestengine.h"
#include "platform/timer.h"

#include <utility>

CRequestPattern::CRequestPattern(IRequestEngine& engine, TSend send, TPatternOptions options)
    : m_engine(engine), m_send(std::move(send)), m_options(std::move(options)) {}

CRequestPattern::~CRequestPattern() {
    *m_alive = false;
}

void CRequestPattern::Start(TDone done) {
    m_done = std::move(done);
    // A new run number makes any pause left over from an earlier run give up when it ends.
    ++m_run;
    m_retry = m_options.Retry;
    m_requestCode = 0;
    m_step = TStep::LoggingIn; // running from here on, so an end inside the first step is reported
    if (m_options.LoginFirst)
        Login();
    else
        StartStep();
}

bool CRequestPattern::Handle(TMessage& msg) {
    // Returning false when idle or done lets the owner handle the message another way.
    if (!Running()) return false;
    switch (msg.Msg) {
    case UM_UDP_RESULT:
        // A result message carries the request code in WParam and the device's result in LParam.
        OnResult(static_cast<int>(msg.WParam), static_cast<int>(msg.LParam));
        return true;
    case UM_UDP_TIMEOUT:
        OnTimeout(static_cast<int>(msg.WParam));
        return true;
    case UM_UDP_EVENT:
        // A copy: the owner may destroy the pattern (and its options) inside its handler.
        if (const auto onEvent = m_options.OnEvent) onEvent(msg);
        return true;
    default:
        return false;
    }
}

void CRequestPattern::StartStep() {
    // If not logged in, one login is spent from the retry allowance; once it is spent, the pattern
    // ends with NoLogin on the login code.
    if (m_engine.LoggedIn()) {
        m_step = TStep::Requesting;
        m_send();
        // Read right after the send, so it names the page's request; this is the code OnResult and
        // OnTimeout match against.
        m_requestCode = m_engine.PendingCode();
        // A request sent without a wait can never be answered to us; do not wait for nothing.
        if (m_requestCode == 0) Finish(2, TPatternReason::TimedOut, 0);
    } else if (m_retry) {
        m_retry = false;
        Login();
    } else {
        Finish(2, TPatternReason::NoLogin, UDP_REQ_LOGIN);
    }
}

void CRequestPattern::Login() {
    m_step = TStep::LoggingIn;
    m_engine.SendLogin(PATTERN_LOGIN_WAIT);
}

void CRequestPattern::OnResult(int code, int result) {
    // A non-zero login result goes back to StartStep. If the engine still reports not logged in,
    // StartStep spends the retry or ends with NoLogin.
    if (m_step == TStep::LoggingIn && code == UDP_REQ_LOGIN) {
        if (result != 0)
            StartStep(); // now logged in: the request goes out
        else
            Finish(2, TPatternReason::Refused, UDP_REQ_LOGIN);
    } else if (m_step == TStep::Requesting && code == m_requestCode) {
        // Branch order: a refusal ends the run first; OnAccepted then takes over entirely;
        // otherwise the configuration is read and the run ends with success. For example, with
        // Pause BeforeRead and PauseMs 3000, this goes ReadConfig(3000), then the pause, then
        // SendConfigRead, and its answer finishes on UDP_REQ_GET_CONFIG.
        if (m_options.CheckResult && result == 0) {
            Finish(2, TPatternReason::Refused, code);
        } else if (const auto onAccepted = m_options.OnAccepted) {
            // In Following, neither OnResult nor OnTimeout acts on any code; the owner goes on
            // with ReadConfig or Finish.
            m_step = TStep::Following;
            onAccepted(result); // a copy, as for OnEvent
        } else if (code == UDP_REQ_GET_CONFIG) {
            ConfigAnswered(); // the request was the configuration read itself
        } else if (m_options.ReadConfig) {
            ReadConfig(m_options.Pause == TPatternPause::BeforeRead ? m_options.PauseMs : 0);
        } else {
            Finish(1, TPatternReason::None, code);
        }
    } else if (m_step == TStep::ReadingConfig && code == UDP_REQ_GET_CONFIG) {
        ConfigAnswered();
    }
}

void CRequestPattern::OnTimeout(int code) {
    // A time-out while Pausing or Following, or for another code, is ignored.
    if (m_step == TStep::Requesting && code == m_requestCode) {
        if (!m_retry || !m_options.RetryAfterTimeout) {
            Finish(2, TPatternReason::TimedOut, code);
            return;
        }
        // The device may have dropped the login while it was busy: once, log in afresh and send again.
        m_retry = false;
        // The logout is sent with a wait of 0, so nothing waits for its answer. The retry is
        // already spent, so a second failure ends the run.
        if (m_options.LogoutOnRetry) m_engine.SendLogout(0);
        Login();
    } else if ((m_step == TStep::LoggingIn && code == UDP_REQ_LOGIN) ||
               (m_step == TStep::ReadingConfig && code == UDP_REQ_GET_CONFIG)) {
        Finish(2, TPatternReason::TimedOut, code);
    }
}

void CRequestPattern::ConfigAnswered() {
    if (m_options.Pause == TPatternPause::AfterRead)
        PauseThen(m_options.PauseMs, &CRequestPattern::FinishAfterRead);
    else
        FinishAfterRead();
}

void CRequestPattern::FinishAfterRead() {
    Finish(1, TPatternReason::None, UDP_REQ_GET_CONFIG);
}

void CRequestPattern::PauseThen(std::uint32_t ms, void (CRequestPattern::*next)()) {
    if (!m_options.AsyncPause) {
        // After a false return the pattern may be gone, so nothing of it is touched.
        if (!Pause(ms, TStep::Pausing)) return;
        (this->*next)();
        return;
    }
    m_step = TStep::Pausing;
    m_pauseRun = m_run;
    m_afterPause = next;
    // Made once and reused. It is disabled before the new interval is set so the count starts
    // afresh, and 0 ms becomes 1 ms.
    if (!m_pauseTimer) {
        m_pauseTimer = std::make_unique<TTimer>(nullptr, 1000, false);
        m_pauseTimer->OnTimer = [this](TTimer*) { PauseEnded(); };
    }
    m_pauseTimer->SetEnabled(false);
    m_pauseTimer->SetInterval(ms > 0 ? ms : 1);
    m_pauseTimer->SetEnabled(true);
}

void CRequestPattern::PauseEnded() {
    // Disabling first makes the timer fire only once per pause.
    m_pauseTimer->SetEnabled(false);
    // The owner may have ended or restarted the pattern meanwhile.
    if (m_step != TStep::Pausing || m_pauseRun != m_run || !m_afterPause) return;
    const auto next = m_afterPause;
    // Cleared before the call, so a pause that `next` starts sets its own follow-up without it
    // being wiped out afterwards.
    m_afterPause = nullptr;
    (this->*next)();
}

bool CRequestPattern::Pause(std::uint32_t ms, TStep during) {
    m_step = during;
    const unsigned run = m_run;
    // Taken before the wait, because the members may no longer exist when it returns.
    const std::shared_ptr<bool> alive = m_alive;
    // A wait of 0 skips the nested loop entirely. When WaitWithMessages returns false, the pause
    // counts as cut short.
    const bool full = ms == 0 || WaitWithMessages(ms);
    // Messages flowed meanwhile: the owner may have ended, restarted or destroyed the pattern.
    if (!*alive || m_run != run || m_step != during) return false;
    if (!full) {
        Finish(2, TPatternReason::Quit, 0);
        return false;
    }
    return true;
}

void CRequestPattern::ReadConfig(std::uint32_t pauseMs) {
    // Public, so a call after the end is ignored.
    if (!Running()) return;
    if (pauseMs > 0)
        PauseThen(pauseMs, &CRequestPattern::SendConfigRead);
    else
        SendConfigRead();
}

void CRequestPattern::SendConfigRead() {
    // This step is what lets the UDP_REQ_GET_CONFIG answer or time-out end the run.
    m_step = TStep::ReadingConfig;
    m_engine.SendGetConfig(PATTERN_CONFIG_WAIT);
}

void CRequestPattern::Finish(int result, TPatternReason reason, int code) {
    // Makes any second Finish a no-op.
    if (!Running()) return;
    // Set before the callback so that Running() is false inside it.
    m_step = TStep::Done;
    TDone done = std::move(m_done);
    // The moved-from std::function is left in an unspecified state, so it is cleared explicitly.
    // The local copy keeps the callback alive even if it destroys the pattern.
    m_done = nullptr;
    if (done) done(TPatternEnd{result, reason, code});
}

void CRequestPattern::Cancel() {
    // m_run is not changed, but Pause and PauseEnded both see the step is no longer Pausing and
    // stop there.
    m_step = TStep::Done;
    m_done = nullptr;
}

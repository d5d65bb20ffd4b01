// CWpsFollower: after the device accepted a WPS request, follows its status events for at most 180 s and
// decides how the request pattern ends: configuration read after "Configured" (access point) or after
// "Idle" soon after "Start WSC Process", success at once after "Configured" in bridge mode, failure on
// "WSC Fail", on an "Idle" without a recent start, or at the time limit. Shared by the WPS page and swpctl.
#pragma once

#include "platform/message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CRequestPattern;
class TTimer;

// What one status does while WPS runs.
enum class TWpsAction {
    None,       // logged only
    NoteStart,  // "Start WSC Process": keep the tick
    ReadConfig, // pause `PauseMs`, then read the configuration; its answer ends with success
    Succeed,    // end with success at once
    Fail,       // end with failure
};

struct TWpsStep {
    TWpsAction Action = TWpsAction::None;
    std::uint32_t PauseMs = 0;
    bool operator==(const TWpsStep&) const = default;
};

// The follow rule as a pure function. `sinceStart`: milliseconds since the last "Start WSC Process" of this
// run, none when none came (an "Idle" then fails).
TWpsStep WpsStatusRule(int code, int deviceMode, std::optional<std::uint32_t> sinceStart);

struct TWpsFollowOptions {
    int DeviceMode = 0; // DEVICE_AP or DEVICE_WBRIDGE
    // Names the owner in the log lines: "<prefix>::RecvWPSStatus %d=%s", "<prefix>::WndProc ignore
    // UM_UDP_EVENT %d, %d", "<prefix>::WndProc UM_UDP_EVENT, %d, %d", "<prefix>::TimerTimeroutTimer"
    // (the WPS page passes "TFrameWPSMethod").
    std::string LogPrefix = "CWpsFollower";
    // Hears every status followed while WPS runs (swpctl prints them).
    std::function<void(int status)> OnStatus;
};

class CWpsFollower {
public:
    // Where the decisions go; Follow() wires them to a request pattern.
    struct TEnds {
        std::function<void(std::uint32_t pauseMs)> ReadConfig;
        std::function<void(int result)> Finish; // 1 success, 2 failure
    };

    explicit CWpsFollower(TWpsFollowOptions options);
    ~CWpsFollower();
    CWpsFollower(const CWpsFollower&) = delete;
    CWpsFollower& operator=(const CWpsFollower&) = delete;

    // Ends the pattern whose WPS request this follows (its ReadConfig, or Finish with the request's code).
    // CWpsRun (link/pagerequests.h) wires its pattern's options to Accepted and Event.
    void Follow(CRequestPattern& pattern);
    void SetEnds(TEnds ends) { m_ends = std::move(ends); }

    // The device accepted the WPS request: a new run starts, the time limit runs.
    void Accepted();
    // A UM_UDP_EVENT of the device while the pattern runs.
    void Event(const TMessage& msg);

    bool Running() const { return m_running; }
    // Why the run failed, for a report.
    const std::string& Detail() const { return m_detail; }

private:
    void LimitTimer();
    void Status(int code);
    void Stop();
    void Fail(const std::string& detail);

    TWpsFollowOptions m_options;
    TEnds m_ends;
    std::unique_ptr<TTimer> m_limit;
    bool m_running = false;
    std::uint32_t m_acceptedAt = 0; // the tick the time limit counts from
    // The tick of the last "Start WSC Process" of this run. Kept per run, not process-wide: a start left
    // from an earlier, failed run would otherwise make a later run's "Idle" pass as success.
    std::optional<std::uint32_t> m_started;
    std::string m_detail;
};

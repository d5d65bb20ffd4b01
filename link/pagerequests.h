// One request per page, named after its page: which request it sends, how long it waits for the answer and
// how its request pattern runs, with the record it carries passed in. The pages, swpctl and the end-to-end
// tests all run these; the waits themselves are in link/pagewaits.h.
#pragma once

#include "app/records.h"
#include "link/requestpattern.h"
#include "link/wpsfollow.h"

#include <cstdint>
#include <functional>

class TFormUDP;

struct TPageRequest {
    int Code = 0;           // the request code its answer or time-out carries (UDP_REQ_...)
    std::uint32_t Wait = 0; // how long the engine waits for the answer
    TPatternOptions Options;
    // Sends the request with `wait`; holds the record the request carries.
    std::function<void(TFormUDP& engine, std::uint32_t wait)> Sender;

    // Sends the request with its wait, outside any pattern.
    void Send(TFormUDP& engine) const { Sender(engine, Wait); }
    // The send as a pattern takes it: on `engine`, with a copy of the request.
    CRequestPattern::TSend SendOn(TFormUDP& engine) const;
    // The pattern that runs the request on `engine`.
    CRequestPattern Pattern(TFormUDP& engine) const;
};

// Password page: a login whatever the engine's state, then the configuration read; no extra login (the user
// presses Login again).
TPageRequest PasswordPageRequest();
// Set-up method page: `setting` with DHCP on; the pause comes before the configuration read.
TPageRequest SetupMethodPageRequest(const tag_IP_SETTING& setting);
// IP page: the static `setting`; the pause comes before the configuration read.
TPageRequest IPPageRequest(const tag_IP_SETTING& setting);
// Device mode page, on entry: asks for the mode (sent on its own, not as a pattern).
TPageRequest ModeQueryRequest();
// Device mode page: sets `mode`. The device may be busy switching, so a time-out logs in again without a
// logout first; the pause comes after the configuration answer.
TPageRequest DeviceModePageRequest(int mode);
// Confirmation page: the wireless setting of `profile` (access point) or its station setting (any other
// mode); the pause before the configuration read, a logout before the extra login.
TPageRequest ConfirmPageRequest(int deviceMode, const tag_WL_PROFILE& profile);
// The WPS page's read of the device's own PIN on entry (bridge mode): a login first when needed, one try,
// no configuration read. The PIN arrives in g_Var.ClientPIN.
TPageRequest StationPinRequest();
// Site survey (survey page, WPS survey dialog, swpctl survey) with the asker's `wait`: a login first when
// needed; any answer counts (the survey answer always reports 0) and ends at once; a time-out ends it too:
// the asker then lists what the engine holds instead of trying again.
TPageRequest SurveyRequest(std::uint32_t wait);

// What the WPS request sends: push button, or the PIN in `Profile` (EnrolleePin; in bridge mode also the
// network name of the access point to join).
struct TWpsOrder {
    bool PushButton = true;
    int DeviceMode = 0;
    tag_WL_PROFILE Profile{};
};
// WPS page: the push-button or PIN request, as a plain request; CWpsRun follows what the device reports.
TPageRequest WpsPageRequest(const TWpsOrder& order);

// The WPS page's request with the follower of the device's status events that ends it: the follower hears
// the accepted request and the events, and ends the pattern by its rule.
class CWpsRun {
public:
    // `follow.DeviceMode` is taken from `order`.
    CWpsRun(TFormUDP& engine, const TWpsOrder& order, TWpsFollowOptions follow);
    CWpsRun(const CWpsRun&) = delete;
    CWpsRun& operator=(const CWpsRun&) = delete;

    CRequestPattern& Pattern() { return m_pattern; }
    CWpsFollower& Follower() { return m_follower; }

private:
    CWpsFollower m_follower;
    CRequestPattern m_pattern;
};

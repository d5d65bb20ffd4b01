/*
 * Builds one TPageRequest per page from its request code, its wait from link/pagewaits.h, its
 * pattern options and a sender lambda that holds the record by value and writes it to g_Var just
 * before calling the engine's sender. SendOn and Pattern turn a request into what CRequestPattern
 * runs. CWpsRun ties the WPS request to a CWpsFollower: it builds the follower, then the pattern
 * whose accepted and event callbacks call that follower, and only then hands the pattern to the
 * follower.
 */
#include "link/pagerequests.h"

#include "app/globalvar.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "link/pagewaits.h"

#include <utility>

// The engine's senders still build their packets from the records in g_Var: a request that carries a
// record puts it there as it sends, so a repeated send after a new login carries the same record.

namespace {

// The IP, set-up method and confirmation pages: pause, then read the settings back.
TPatternOptions PauseBeforeRead() {
    TPatternOptions options;
    options.Pause = TPatternPause::BeforeRead;
    return options;
}

TPageRequest IPSettingRequest(const tag_IP_SETTING& setting, std::uint32_t wait) {
    // The lambda keeps its own copy of `setting`, so every resend, including one after a new
    // login, writes the same record into g_Var.NewIPSetting.
    return {UDP_REQ_IP_SETTING, wait, PauseBeforeRead(), [setting](TFormUDP& engine, std::uint32_t w) {
                g_Var.NewIPSetting = setting;
                engine.SendIPSetting(w);
            }};
}

} // namespace

CRequestPattern::TSend TPageRequest::SendOn(TFormUDP& engine) const {
    // Sender and Wait are copied into the send, so it stays valid after this TPageRequest is gone;
    // `engine` is held by reference and must outlive the send.
    return [&engine, sender = Sender, wait = Wait] { sender(engine, wait); };
}

CRequestPattern TPageRequest::Pattern(TFormUDP& engine) const {
    return CRequestPattern(engine, SendOn(engine), Options);
}

TPageRequest PasswordPageRequest() {
    TPatternOptions options;
    options.Retry = false;
    options.LoginFirst = true;
    return {UDP_REQ_GET_CONFIG, WAIT_GET_CONFIG, options,
            [](TFormUDP& engine, std::uint32_t wait) { engine.SendGetConfig(wait); }};
}

TPageRequest SetupMethodPageRequest(const tag_IP_SETTING& setting) {
    // The DHCP flag is forced on a copy; the caller's `setting` keeps its own DHCP value.
    tag_IP_SETTING dhcp = setting;
    dhcp.DHCP = 1;
    return IPSettingRequest(dhcp, WAIT_IP_SETTING_METHOD_PAGE);
}

TPageRequest IPPageRequest(const tag_IP_SETTING& setting) {
    return IPSettingRequest(setting, WAIT_IP_SETTING_IP_PAGE);
}

TPageRequest ModeQueryRequest() {
    TPatternOptions options;
    options.ReadConfig = false;
    return {UDP_REQ_GET_CONFIG, WAIT_GET_MODE, options,
            [](TFormUDP& engine, std::uint32_t wait) { engine.SendGetMode(wait); }};
}

TPageRequest DeviceModePageRequest(int mode) {
    TPatternOptions options;
    options.LogoutOnRetry = false;
    options.Pause = TPatternPause::AfterRead;
    return {UDP_REQ_SET_MODE, WAIT_SET_MODE, options,
            [mode](TFormUDP& engine, std::uint32_t wait) { engine.SendSetMode(wait, mode); }};
}

TPageRequest ConfirmPageRequest(int deviceMode, const tag_WL_PROFILE& profile) {
    // Only DEVICE_AP takes the wireless setting; every other mode takes the station setting, and
    // the answer is expected with the matching request code.
    const bool ap = deviceMode == DEVICE_AP;
    return {ap ? UDP_REQ_WL_SETTING : UDP_REQ_WL_STATION_SETTING, WAIT_WL_SETTING, PauseBeforeRead(),
            [ap, profile](TFormUDP& engine, std::uint32_t wait) {
                g_Var.NewWlProfile = profile;
                if (ap)
                    engine.SendWlSetting(wait);
                else
                    engine.SendWlStationSetting(wait);
            }};
}

TPageRequest StationPinRequest() {
    TPatternOptions options;
    // A login first when the session was dropped, as every page request does; no second try on a time-out.
    options.RetryAfterTimeout = false;
    options.ReadConfig = false;
    return {UDP_REQ_STATION_GET_CONFIG, WAIT_STATION_PIN, options,
            [](TFormUDP& engine, std::uint32_t wait) { engine.SendStationGetConfig(wait); }};
}

TPageRequest SurveyRequest(std::uint32_t wait) {
    TPatternOptions options;
    options.RetryAfterTimeout = false;
    options.CheckResult = false;
    options.ReadConfig = false;
    return {UDP_REQ_SITE_SURVEY, wait, options,
            [](TFormUDP& engine, std::uint32_t w) { engine.SendSiteSurvey(w); }};
}

TPageRequest WpsPageRequest(const TWpsOrder& order) {
    if (order.PushButton)
        return {UDP_REQ_WPS_PBC, WAIT_WPS_REQUEST, {}, [](TFormUDP& engine, std::uint32_t wait) {
                    engine.SendWPSPBC(wait);
                }};
    return {UDP_REQ_WPS_PIN, WAIT_WPS_REQUEST, {}, [order](TFormUDP& engine, std::uint32_t wait) {
                // The PIN request needs both the mode and the profile in g_Var before SendWPSPIN
                // builds its packet.
                g_Var.DeviceMode = order.DeviceMode;
                g_Var.NewWlProfile = order.Profile;
                engine.SendWPSPIN(wait);
            }};
}

namespace {

TPageRequest Followed(TPageRequest request, CWpsFollower& follower) {
    // Both callbacks hold `follower` by reference, so the follower must outlive the pattern that
    // calls them.
    request.Options.OnAccepted = [&follower](int) { follower.Accepted(); };
    request.Options.OnEvent = [&follower](TMessage& msg) { follower.Event(msg); };
    return request;
}

TWpsFollowOptions ForMode(TWpsFollowOptions follow, int deviceMode) {
    follow.DeviceMode = deviceMode;
    return follow;
}

} // namespace

CWpsRun::CWpsRun(TFormUDP& engine, const TWpsOrder& order, TWpsFollowOptions follow)
    : m_follower(ForMode(std::move(follow), order.DeviceMode)),
      m_pattern(Followed(WpsPageRequest(order), m_follower).Pattern(engine)) {
    // Follow needs the finished pattern, so it can only come after both members are built.
    m_follower.Follow(m_pattern);
}

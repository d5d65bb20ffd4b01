/*
 * Sends requests to one device through the shared TFormUDP port and turns the device's answers
 * into posted messages. Each request stores its code in m_pending, and with a nonzero wait it
 * starts the timer, which disables itself on its first tick. A matching answer stops the wait,
 * writes its notes, updates the records and posts UM_UDP_RESULT. A time-out instead posts
 * UM_UDP_TIMEOUT with the pending code. Answers of a request that is not pending are dropped,
 * except event answers, which are taken at any time. A login sets the peer address and port that
 * later requests go to.
 */
#include "link/devicesession.h"

#include "app/debug.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "link/packet.h"
#include "platform/application.h"
#include "platform/timer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

CDeviceSession::CDeviceSession(TFormUDP& port, QObject* receiver)
    : m_port(&port), m_receiver(receiver), m_timer(std::make_unique<TTimer>(nullptr, 1000, false)) {
    m_timer->OnTimer = [this](TTimer*) { TimerWaitTimer(); };
    // The session registers with the port so the port can hand it answers; the destructor undoes
    // this.
    port.Register(this);
}

CDeviceSession::~CDeviceSession() {
    if (m_port) m_port->Unregister(this);
}

// ---- Sending ----------------------------------------------------------------------------------------------

bool CDeviceSession::Send(TRequest request, std::uint32_t wait, const TRequestData& data) {
    LogText(RequestKind(request).Sender);
    if (!m_port) return false;
    if (request == TRequest::Login) {
        m_remotePort = m_port->DevicePort();
        // Only the device asked answers a login; after an earlier login the peer is still the device then
        // chosen, and this one's answer would be dropped as another device's.
        std::memcpy(m_peerAddr.data(), m_device.MacAddr, 6);
    }
    return Request(request, wait, data);
}

bool CDeviceSession::SendDiscover(std::uint32_t wait) {
    if (!m_port) return false;
    // All-0xFF peer address, so an answer from any device is accepted while discovering.
    m_peerAddr.fill(0xFF);
    m_remotePort = m_port->DevicePort();
    return Request(TRequest::Discover, wait, {});
}

bool CDeviceSession::SendLogin(std::uint32_t wait) {
    return Send(TRequest::Login, wait, {.DeviceMac = m_device.MacAddr});
}
bool CDeviceSession::SendLogout(std::uint32_t wait) {
    return Send(TRequest::Logout, wait);
}
bool CDeviceSession::SendGetConfig(std::uint32_t wait) {
    return Send(TRequest::GetConfig, wait);
}
bool CDeviceSession::SendGetMode(std::uint32_t wait) {
    return Send(TRequest::GetMode, wait);
}
bool CDeviceSession::SendSiteSurvey(std::uint32_t wait) {
    return Send(TRequest::SiteSurvey, wait);
}
bool CDeviceSession::SendStationGetConfig(std::uint32_t wait) {
    return Send(TRequest::StationGetConfig, wait);
}
bool CDeviceSession::SendIPSetting(std::uint32_t wait, const tag_IP_SETTING& setting) {
    return Send(TRequest::IPSetting, wait, {.IP = &setting});
}
bool CDeviceSession::SendWlSetting(std::uint32_t wait, const tag_WL_PROFILE& profile) {
    return Send(TRequest::WlSetting, wait, {.Profile = &profile});
}
bool CDeviceSession::SendWlStationSetting(std::uint32_t wait, const tag_WL_PROFILE& profile) {
    return Send(TRequest::WlStationSetting, wait, {.Profile = &profile});
}
bool CDeviceSession::SendWPSPBC(std::uint32_t wait) {
    return Send(TRequest::WPSPBC, wait);
}
bool CDeviceSession::SendWPSPIN(std::uint32_t wait, int deviceMode, const tag_WL_PROFILE& profile) {
    return Send(TRequest::WPSPIN, wait, {.Profile = &profile, .Mode = deviceMode});
}
bool CDeviceSession::SendSetMode(std::uint32_t wait, int mode) {
    return Send(TRequest::SetMode, wait, {.Mode = mode});
}

bool CDeviceSession::Request(TRequest request, std::uint32_t wait, const TRequestData& data) {
    const int code = RequestKind(request).Code;
    // The code is stored before sending, so the answer is matched against this request and not the
    // one it replaces.
    m_pending = code;
    CPacket packet;
    BuildRequest(packet, m_port->ClientAddr().data(), request, data);
    m_port->SendPacket(packet, m_key, m_remotePort);
    if (wait > 0) {
        m_timer->SetInterval(wait);
        m_timer->SetEnabled(true);
    } else {
        // Nothing is awaited any more: the wait of the request this one replaces ends unreported, so its
        // time-out cannot reach whatever the next page starts.
        m_timer->SetEnabled(false);
        m_pending = 0;
        // With no wait, the logout answer will not be taken, so the session counts itself logged
        // out at once.
        if (code == UDP_REQ_LOGOUT) m_loggedIn = false;
    }
    return true;
}

bool CDeviceSession::Waiting() const {
    return m_timer->Enabled();
}

void CDeviceSession::StopWait() {
    m_timer->SetEnabled(false);
    m_pending = 0;
}

void CDeviceSession::Post(unsigned msg, int wParam, int lParam) const {
    // Falls back to the main form when the session was made without a receiver.
    PostMessage(m_receiver ? m_receiver : TApplication::Instance().MainForm(), msg,
                static_cast<WPARAM>(wParam), lParam);
}

void CDeviceSession::TimerWaitTimer() {
    m_timer->SetEnabled(false);
    Log("TFormUDP::TimerWaitTimer() %d", m_pending);
    // The time-out carries the code of the request that ran out. Clearing the pending code
    // afterwards makes a late answer be ignored.
    Post(UM_UDP_TIMEOUT, m_pending, 0);
    m_pending = 0;
}

// ---- Receiving --------------------------------------------------------------------------------------------

bool CDeviceSession::Pending(int code) const {
    if (m_pending == code) return true;
    LogText("  ignore data");
    return false;
}

void CDeviceSession::Take(const TAnswer& answer) {
    std::visit(
        [this](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            // Discovery answers are the port's; the rest carries nothing to act on.
            if constexpr (!std::is_same_v<T, TDiscoverAnswer> && !std::is_same_v<T, TOtherAnswer>) Take(a);
        },
        answer);
}

void CDeviceSession::Take(const TLoginAnswer& answer) {
    LogText("TFormUDP::RecvLogin()");
    if (!Pending(UDP_REQ_LOGIN)) return;
    StopWait();
    WriteNotes(answer.Notes);
    if (answer.HasPort) m_remotePort = answer.Port;
    // A nonzero login result counts as logged in, and only then does the answer's header address
    // become the peer.
    m_loggedIn = answer.Result != 0;
    if (m_loggedIn) m_peerAddr = answer.Mac;
    Post(UM_UDP_RESULT, UDP_REQ_LOGIN, answer.Result);
}

void CDeviceSession::Take(const TResultAnswer& answer) {
    if (answer.Logout) {
        LogText("TFormUDP::RecvLogout()");
        if (!Pending(UDP_REQ_LOGOUT)) return;
        StopWait();
        WriteNotes(answer.Notes);
        m_loggedIn = answer.Result == 0;
        Post(UM_UDP_RESULT, UDP_REQ_LOGOUT, answer.Result);
        return;
    }
    LogText("TFormUDP::RecvSetConfig()");
    static constexpr int served[] = {UDP_REQ_IP_SETTING, UDP_REQ_WL_SETTING, UDP_REQ_WPS_PBC,
                                     UDP_REQ_WPS_PIN,    UDP_REQ_SET_MODE,   UDP_REQ_WL_STATION_SETTING};
    // A set answer is accepted while any one of these six requests is pending.
    if (std::find(std::begin(served), std::end(served), m_pending) == std::end(served)) {
        LogText("  ignore data");
        return;
    }
    WriteNotes(answer.Notes);
    // Posted before StopWait, because the message takes the pending code, which StopWait clears.
    Post(UM_UDP_RESULT, m_pending, answer.Result);
    StopWait();
}

void CDeviceSession::Take(const TConfigAnswer& answer) {
    LogText("TFormUDP::RecvGetConfig()");
    if (!Pending(UDP_REQ_GET_CONFIG)) return;
    StopWait();
    WriteNotes(answer.Notes);
    ApplyConfigAnswer(answer, m_records.DeviceMode, m_records.IPSetting, m_records.WlProfile);
    // Extra targets get the answer only when all three are set.
    if (m_targets.DeviceMode && m_targets.IPSetting && m_targets.WlProfile)
        ApplyConfigAnswer(answer, *m_targets.DeviceMode, *m_targets.IPSetting, *m_targets.WlProfile);
    Post(UM_UDP_RESULT, UDP_REQ_GET_CONFIG, 1);
}

void CDeviceSession::Take(const TSurveyAnswer& answer) {
    LogText("TFormUDP::RecvSiteSurvey()");
    if (!Pending(UDP_REQ_SITE_SURVEY)) return;
    StopWait();
    m_records.Survey = answer.Entries;
    // The survey list is replaced whole, even by an empty answer.
    Post(UM_UDP_RESULT, UDP_REQ_SITE_SURVEY, 0);
}

void CDeviceSession::Take(const TStationConfigAnswer& answer) {
    LogText("TFormUDP::RecvStationGetConfig()");
    if (!Pending(UDP_REQ_STATION_GET_CONFIG)) return;
    StopWait();
    WriteNotes(answer.Notes);
    ApplyStationConfigAnswer(answer, m_records.ClientPIN);
    if (m_targets.ClientPIN) ApplyStationConfigAnswer(answer, *m_targets.ClientPIN);
    Post(UM_UDP_RESULT, UDP_REQ_STATION_GET_CONFIG, 1);
}

void CDeviceSession::Take(const TEventAnswer& answer) {
    LogText("TFormUDP::RecvEvent()");
    WriteNotes(answer.Notes);
    // A connection time-out only clears the logged-in flag. Each WPS status is posted as its own
    // event, in item order.
    for (const TEventItem& item : answer.Items) {
        if (item.Type == TEventItem::ConnectTimeout)
            m_loggedIn = false;
        else
            Post(UM_UDP_EVENT, UDP_EVENT_WPS_STATUS, item.Status);
    }
}

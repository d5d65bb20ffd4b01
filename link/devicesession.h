// CDeviceSession: everything the engine keeps for one device - login state and command port, the pending
// request and its wait, the cipher key, the peer address and the records read. Many sessions share one port
// (TFormUDP: the endpoints and the one client port per interface), which hands each answer to the session
// whose device's hardware address stands in the answer's header.
//
// Running N devices at once on one port (no nested waits: give each pattern TPatternOptions::AsyncPause):
//
//   TFormUDP port(nullptr, &ipHelp);              // SendDiscover(wait, true) opens the endpoints and lists
//   ...                                           // the devices (GetDevList) when its time-out comes
//   for (const tag_DEVICE_INFO& device : devices) {
//       auto flow = std::make_unique<TFlow>();    // a QObject whose event() calls DispatchMessageEvent and
//       flow->Session = std::make_unique<CDeviceSession>(port, flow.get()); // whose WndProc forwards
//       flow->Session->SetDevice(device);        // UM_UDP_RESULT / _TIMEOUT / _EVENT to its pattern
//       flow->Session->SetKey(password);
//       flow->Pattern = std::make_unique<CRequestPattern>(*flow->Session,
//           [s = flow->Session.get(), ip] { s->SendIPSetting(IPCFG_WAIT, ip); }, options);
//       flow->Pattern->Start(onDone);
//   }
//   // ...the one event loop runs; each session's messages reach only its own receiver.
//
// The results and time-outs are posted (UM_UDP_RESULT, UM_UDP_TIMEOUT, UM_UDP_EVENT, as the engine always
// posted them) to the session's receiver, or to the program's main form when it has none.
#pragma once

#include "app/records.h"
#include "link/answers.h"
#include "link/requestengine.h"
#include "link/requests.h"
#include "link/udpdefs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QObject;
class TFormUDP;
class TTimer;

// What a session has read from its device.
struct TDeviceRecords {
    int DeviceMode = 0;
    tag_IP_SETTING IPSetting;
    tag_WL_PROFILE WlProfile;
    char ClientPIN[12] = {};
    std::vector<tag_AP_ROFIILE> Survey;
};

// Where a session writes the records a configuration and a station configuration answer carry. A session
// writes its own records unless bound elsewhere (the wizard's session writes the wizard's global view, so
// the pages read what they always read).
struct TRecordTargets {
    int* DeviceMode = nullptr;
    tag_IP_SETTING* IPSetting = nullptr;
    tag_WL_PROFILE* WlProfile = nullptr;
    char (*ClientPIN)[12] = nullptr;
};

class CDeviceSession : public IRequestEngine {
public:
    // Registers with `port`; the session must go before the port does. `receiver` (may be null: the main
    // form at the time of posting) gets the session's messages.
    explicit CDeviceSession(TFormUDP& port, QObject* receiver = nullptr);
    ~CDeviceSession();
    CDeviceSession(const CDeviceSession&) = delete;
    CDeviceSession& operator=(const CDeviceSession&) = delete;

    // The device this session serves (from a discovery). The login names it and makes it the peer.
    void SetDevice(const tag_DEVICE_INFO& device) { m_device = device; }
    const tag_DEVICE_INFO& Device() const { return m_device; }
    // The device's password: the key of every payload sent and read.
    void SetKey(std::string key) { m_key = std::move(key); }
    const std::string& Key() const { return m_key; }
    void SetReceiver(QObject* receiver) { m_receiver = receiver; }
    void BindRecords(const TRecordTargets& targets) { m_targets = targets; }

    // ---- Requests ----
    // Each sends its request and waits `wait` ms for the answer: the answer posts UM_UDP_RESULT (wParam the
    // request code, lParam the result), no answer in time UM_UDP_TIMEOUT (wParam the code). A wait of 0
    // waits for nothing: the pending code returns to 0 at once and the wait of the request it replaces
    // ends unreported. A new request replaces the pending one. Each returns true (false only without a
    // port).
    //
    // Login: to the device port, naming Device(); result nonzero = logged in, the command port learnt.
    bool SendLogin(std::uint32_t wait) override;
    // Logout: result 1 = logged out. Sent with a wait of 0 the session counts as logged out at once.
    bool SendLogout(std::uint32_t wait) override;
    // Configuration read: the answer overwrites the fields it carries in Records() (result always 1).
    bool SendGetConfig(std::uint32_t wait) override;
    // Mode read: the same answer and code as the configuration read, asking only for the mode.
    bool SendGetMode(std::uint32_t wait);
    // Site survey: the answer's entries replace Records().Survey (result 0).
    bool SendSiteSurvey(std::uint32_t wait);
    // Station configuration read: the client PIN into Records().ClientPIN (result 1).
    bool SendStationGetConfig(std::uint32_t wait);
    // The set requests; result 1 = accepted, 0 = refused.
    bool SendIPSetting(std::uint32_t wait, const tag_IP_SETTING& setting);
    bool SendWlSetting(std::uint32_t wait, const tag_WL_PROFILE& profile);        // access point
    bool SendWlStationSetting(std::uint32_t wait, const tag_WL_PROFILE& profile); // station (bridge)
    bool SendWPSPBC(std::uint32_t wait);
    // `deviceMode` DEVICE_AP sends the profile's EnrolleePin, otherwise its network name.
    bool SendWPSPIN(std::uint32_t wait, int deviceMode, const tag_WL_PROFILE& profile);
    bool SendSetMode(std::uint32_t wait, int mode);
    // Any row of the request table.
    bool Send(TRequest request, std::uint32_t wait, const TRequestData& data = {});

    // ---- State ----
    bool LoggedIn() const override { return m_loggedIn; }
    int PendingCode() const override { return m_pending; }
    // True while the wait of the pending request runs (its time-out is still to come).
    bool Waiting() const;
    const TMacAddr& PeerAddr() const { return m_peerAddr; }
    std::uint16_t RemotePort() const { return m_remotePort; }
    const TDeviceRecords& Records() const { return m_records; }

private:
    friend class TFormUDP;

    // The port's discovery through this session (the wizard's): peer broadcast, the device port.
    bool SendDiscover(std::uint32_t wait);
    // Sets the pending code, sends, and starts the wait (or clears the pending code for a wait of 0).
    bool Request(TRequest request, std::uint32_t wait, const TRequestData& data);
    void StopWait();
    void TimerWaitTimer();
    void Post(unsigned msg, int wParam, int lParam) const;
    // The port hands over an answer whose header named this session's peer.
    void Take(const TAnswer& answer);
    void Take(const TLoginAnswer& answer);
    void Take(const TResultAnswer& answer);
    void Take(const TConfigAnswer& answer);
    void Take(const TEventAnswer& answer);
    void Take(const TSurveyAnswer& answer);
    void Take(const TStationConfigAnswer& answer);
    // Returns true when `code` is pending, otherwise logs "  ignore data".
    bool Pending(int code) const;
    void Detach() { m_port = nullptr; }

    TFormUDP* m_port;
    QObject* m_receiver;
    std::unique_ptr<TTimer> m_timer;
    tag_DEVICE_INFO m_device;
    std::string m_key;
    int m_pending = 0;
    bool m_loggedIn = false;
    TMacAddr m_peerAddr{}; // no device yet: every answer is another's
    std::uint16_t m_remotePort = 0;
    TDeviceRecords m_records;
    TRecordTargets m_targets;
};

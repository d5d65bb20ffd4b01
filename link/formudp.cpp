/*
 * Serves as the one UDP port for every device session: it opens one endpoint per adapter, sends
 * each session's packets through all of them, and routes each datagram it reads to a session.
 * Routing goes by the hardware address in the datagram's header, while discovery answers go into
 * the device list. The wizard's session is owned here and bound to g_Var's records. Before each
 * wizard request, SyncWizard copies g_Var's password and chosen device into it. A search starts
 * with SendDiscover(wait, true), which closes and reopens the endpoints. Closing logs every
 * logged-in session out before the endpoints are released.
 */
#include "link/formudp.h"

#include "app/debug.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "app/utils.h"
#include "link/answers.h"
#include "link/iphelp.h"
#include "link/packet.h"
#include "link/portholder.h"
#include "link/recvdispatch.h"
#include "platform/application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Set by the first engine constructed and cleared only by that engine's destructor.
TFormUDP* FormUDP = nullptr;

namespace {
// A flood of answers with made-up addresses must not grow the device list without end.
constexpr std::size_t MaxDevices = 4096;
} // namespace

// Null helpers fall back to the program's IPHelp() and UDPTransport(). m_sessions is declared
// before m_session, so the list already exists when the wizard's session registers, and that
// session comes first in it.
TFormUDP::TFormUDP(QObject* parent, CIPHelp* ipHelp, ITransport* transport)
    : QObject(parent), m_ipHelp(ipHelp ? *ipHelp : IPHelp()),
      m_transport(transport ? *transport : UDPTransport()), m_recvBuffer(UDP_RECV_BUFFER),
      m_session(std::make_unique<CDeviceSession>(*this)) {
    // Answers read by the wizard's session land in g_Var, where the pages look, rather than in the
    // session's own records.
    m_session->BindRecords({&g_Var.DeviceMode, &g_Var.IPSetting, &g_Var.WlProfile, &g_Var.ClientPIN});
    if (!FormUDP) FormUDP = this;
}

// Computed on first call and cached in the mutable optional, so later calls return the same
// address. The first adapter's address is used; if none is found, six random bytes are used.
const TMacAddr& TFormUDP::ClientAddr() const {
    if (m_clientAddr) return *m_clientAddr;
    TMacAddr mac{};
    std::uint32_t address = 0, netmask = 0, gateway = 0;
    if (!m_ipHelp.FindAdapter(address, netmask, gateway, mac.data())) {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        for (auto& b : mac)
            b = static_cast<std::uint8_t>(std::rand() % 256);
    }
    return m_clientAddr.emplace(mac);
}

// Endpoints are closed first so logged-in sessions can still send their logout. The wizard's
// session is destroyed before the remaining sessions are detached.
TFormUDP::~TFormUDP() {
    CloseInterface();
    ClearDevList();
    ClearSurveyList();
    m_session.reset();
    // Sessions left behind send nothing any more.
    for (CDeviceSession* session : m_sessions)
        session->Detach();
    if (FormUDP == this) FormUDP = nullptr;
}

void TFormUDP::Register(CDeviceSession* session) {
    m_sessions.push_back(session);
}

// Removes every entry equal to the pointer; does nothing when it is absent.
void TFormUDP::Unregister(CDeviceSession* session) {
    m_sessions.erase(std::remove(m_sessions.begin(), m_sessions.end(), session), m_sessions.end());
}

// Runs before each wizard request and datagram, so edits to g_Var.Password or g_Var.DevInfo take
// effect on the next send.
void TFormUDP::SyncWizard() {
    m_session->SetKey(g_Var.Password);
    m_session->SetDevice(g_Var.DevInfo);
}

// Open endpoints keep their port; InitInterface reads m_clientPort only when it opens them.
void TFormUDP::SetPorts(std::uint16_t clientPort, std::uint16_t devicePort) {
    m_clientPort = clientPort;
    m_devicePort = devicePort;
}

bool TFormUDP::event(QEvent* e) {
    if (DispatchMessageEvent(e)) return true;
    return QObject::event(e);
}

// A read notification carries the endpoint pointer in LParam. Every message, read or not, then
// reaches DefaultHandler.
void TFormUDP::WndProc(TMessage& msg) {
    if (msg.Msg == UM_UDP_READ && msg.WParam == 1) {
        auto* endpoint = reinterpret_cast<ITransportEndpoint*>(msg.LParam);
        // Only endpoints of our own list are read; a closed one may still have a notification on its way.
        if (std::find(m_endpoints.begin(), m_endpoints.end(), endpoint) != m_endpoints.end())
            UDPSocketRead(endpoint);
    }
    DefaultHandler(msg);
}

bool TFormUDP::InitInterface() {
    m_busyInterfaces.clear();
    for (const TAdapter& adapter : m_ipHelp.GetAdapterList()) {
        for (const TAdapterAddress& address : adapter.Addresses) {
            if (DottedToHost(address.IP) == 0) continue;
            Log("Addr=%s, IP=%s, Iface=%s", MacToStr(adapter.MacAddr.data()).c_str(), address.IP.c_str(),
                adapter.Name.c_str());
            TEndpointInfo info;
            info.AdapterAddr = adapter.MacAddr;
            info.LocalIP = address.IP;
            info.NetMask = address.Mask;
            info.LocalPort = m_clientPort;
            info.Interface = adapter.Name;
            info.Broadcast = CIPHelp::BroadcastAddress(adapter, address);
            TOpenFailure failure;
            if (ITransportEndpoint* endpoint = m_transport.Open(info, this, UM_UDP_READ, &failure)) {
                m_endpoints.push_back(endpoint);
                break; // one endpoint per adapter, on its first address that opens
            }
            if (failure.PortInUse) {
                // The port is the interface's, whatever the address: the next one would meet the same client.
                m_busyInterfaces.push_back(adapter.Name);
                break;
            }
        }
    }
    return !m_endpoints.empty();
}

// With two busy interfaces named eth0 and wlan0, the list reads "eth0, wlan0".
std::string TFormUDP::PortInUseText() const {
    std::string interfaces;
    for (const std::string& name : m_busyInterfaces)
        interfaces += (interfaces.empty() ? "" : ", ") + name;
    const std::string holders = PortHoldersText(FindUdpPortHolders(m_clientPort), "another program");
    return MessageTextWith("ER_Port_InUse", {std::to_string(m_clientPort), interfaces, holders});
}

// Logouts go with a wait of 0, so nothing waits for their answers. Once the list is cleared, late
// read notifications for released endpoints fail WndProc's lookup.
void TFormUDP::CloseInterface() {
    if (m_session && m_session->LoggedIn()) SendLogout(0);
    for (CDeviceSession* session : m_sessions)
        if (session != m_session.get() && session->LoggedIn()) session->SendLogout(0);
    for (ITransportEndpoint* endpoint : m_endpoints)
        endpoint->Release(); // freed later: a readiness notification of it may still be on the stack
    m_endpoints.clear();
}

void TFormUDP::ClearDevList() {
    m_devices.clear();
}

// Only the wizard's survey is cleared; other sessions keep theirs.
void TFormUDP::ClearSurveyList() {
    if (m_session) m_session->m_records.Survey.clear();
}

void TFormUDP::GetDevList(std::vector<tag_DEVICE_INFO>& list) const {
    list.insert(list.end(), m_devices.begin(), m_devices.end());
}

void TFormUDP::GetSurveyList(std::vector<tag_AP_ROFIILE>& list) const {
    const auto& survey = m_session->Records().Survey;
    list.insert(list.end(), survey.begin(), survey.end());
}

// Keeps only entries whose WpsFlag is set, in survey order.
void TFormUDP::GetWPSSurveyList(std::vector<tag_AP_ROFIILE>& list) const {
    for (const tag_AP_ROFIILE& ap : m_session->Records().Survey)
        if (ap.WpsFlag) list.push_back(ap);
}

// ---- Sending ----------------------------------------------------------------------------------------------

void TFormUDP::SendPacket(CPacket& packet, const std::string& key, std::uint16_t remotePort) {
    // Logged before enciphering, so the log shows the plain payload.
    if (DebugLog().Enabled()) {
        char line[32];
        std::snprintf(line, sizeof line, "[Tx] size=%d", static_cast<int>(packet.Size()));
        LogPacket(line, packet.Data(), packet.Size());
    }
    // The payload is enciphered once, in place. Each endpoint then only restamps the adapter
    // address, so one copy goes out per open endpoint and nothing goes out when none is open.
    EncipherPayload(packet.Data(), packet.Size(), key);
    for (ITransportEndpoint* endpoint : m_endpoints) {
        const TEndpointInfo& info = endpoint->Info();
        packet.SetMac(info.AdapterAddr.data());
        endpoint->Send(packet.Data(), static_cast<int>(packet.Size()), remotePort, info.Broadcast);
    }
}

bool TFormUDP::Waiting() const {
    return m_session->Waiting();
}

// Without reopen, the endpoints and device list stay as they are. With reopen, it fails only when
// no endpoint opened: the busy-port message is shown if any interface was busy, otherwise the
// interface error.
bool TFormUDP::SendDiscover(std::uint32_t wait, bool reopen) {
    LogText("TFormUDP::SendDiscover()");
    if (reopen) {
        CloseInterface();
        ClearDevList();
        // Broadcasts need no neighbour entries, so there is no cache to flush here.
        LogText("  no ARP cache flush needed");
        const bool opened = InitInterface();
        if (!opened && !m_busyInterfaces.empty()) {
            LogText("TFormUDP::SendDiscover() FAIL port in use");
            ShowMessageText(PortInUseText());
            return false;
        }
        if (!opened) {
            LogText("TFormUDP::SendDiscover() FAIL init interface");
            ShowMessage("ER_Ethr_Interface");
            return false;
        }
        // The search goes on where the port is ours; the caller names the busy interfaces beside its result
        // (BusyInterfaces), since devices behind them answer the other program.
        for (const std::string& name : m_busyInterfaces)
            Log("TFormUDP::SendDiscover() port in use on %s, searching without it", name.c_str());
    }
    SyncWizard();
    return m_session->SendDiscover(wait);
}

// The wizard's requests: its session with the data of its records.
bool TFormUDP::SendLogin(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendLogin(wait);
}
bool TFormUDP::SendLogout(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendLogout(wait);
}
bool TFormUDP::SendGetConfig(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendGetConfig(wait);
}
bool TFormUDP::SendGetMode(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendGetMode(wait);
}
bool TFormUDP::SendSiteSurvey(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendSiteSurvey(wait);
}
bool TFormUDP::SendStationGetConfig(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendStationGetConfig(wait);
}
// Sends g_Var's new settings; the answer's records go to g_Var.IPSetting via the binding, not to
// NewIPSetting.
bool TFormUDP::SendIPSetting(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendIPSetting(wait, g_Var.NewIPSetting);
}
bool TFormUDP::SendWlSetting(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendWlSetting(wait, g_Var.NewWlProfile);
}
bool TFormUDP::SendWlStationSetting(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendWlStationSetting(wait, g_Var.NewWlProfile);
}
bool TFormUDP::SendWPSPBC(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendWPSPBC(wait);
}
bool TFormUDP::SendWPSPIN(std::uint32_t wait) {
    SyncWizard();
    return m_session->SendWPSPIN(wait, g_Var.DeviceMode, g_Var.NewWlProfile);
}
bool TFormUDP::SendSetMode(std::uint32_t wait, int mode) {
    SyncWizard();
    return m_session->SendSetMode(wait, mode);
}

// ---- Receiving --------------------------------------------------------------------------------------------

void TFormUDP::UDPSocketRead(ITransportEndpoint* endpoint) {
    // The receiving endpoint's local IP is recorded even when Recv then fails.
    const std::string& localIP = endpoint->Info().LocalIP;
    Log("Local IP:%s", localIP.c_str());
    m_lastLocalIP = localIP;
    std::uint16_t port = 0;
    std::string address;
    const int n = endpoint->Recv(m_recvBuffer.data(), static_cast<int>(m_recvBuffer.size()), port, address);
    // A result of zero or less is only logged; nothing is dispatched.
    if (n > 0)
        ProcRecvData(m_recvBuffer.data(), static_cast<std::size_t>(n), address, port, endpoint);
    else
        Log("TFormUDP::UDPSocketRead() %d", n);
}

// The adapter addresses of the open endpoints are passed to ReadDatagram's checks. An empty
// optional means the datagram failed them and is dropped.
void TFormUDP::ProcRecvData(std::uint8_t* data, std::size_t size, const std::string& fromIP,
                            std::uint16_t fromPort, const ITransportEndpoint* endpoint) {
    std::vector<TMacAddr> adapters;
    adapters.reserve(m_endpoints.size());
    for (const ITransportEndpoint* e : m_endpoints)
        adapters.push_back(e->Info().AdapterAddr);
    // Set before SessionFor, since any datagram may fall to the wizard's session and must be read
    // with the current password.
    m_session->SetKey(g_Var.Password); // the wizard's key is the one its records hold now
    CDeviceSession& session = SessionFor(data, size);
    const std::optional<TAnswer> answer = ReadDatagram(
        data, size, TRecvChecks{adapters, ClientAddr(), session.PeerAddr(), session.Key()}, fromIP, fromPort);
    if (!answer) return;
    if (const auto* discover = std::get_if<TDiscoverAnswer>(&*answer))
        RecvDiscover(*discover, session, fromIP, endpoint);
    else
        session.Take(*answer);
}

// Discovery answers and datagrams shorter than a header go to the wizard. Otherwise the first
// session, in registration order, whose peer matches the header's six address bytes wins. An
// unmatched address also falls to the wizard, whose peer check in ReadDatagram then rejects or
// accepts it.
CDeviceSession& TFormUDP::SessionFor(const std::uint8_t* data, std::size_t size) const {
    if (data && size >= UDP_HEADER_SIZE && HeaderOpCode(data) != OP_DISCOVER) {
        const std::uint8_t* mac = HeaderMac(data);
        for (CDeviceSession* session : m_sessions)
            if (std::memcmp(session->PeerAddr().data(), mac, 6) == 0) return *session;
    }
    return *m_session;
}

void TFormUDP::RecvDiscover(const TDiscoverAnswer& answer, const CDeviceSession& session,
                            const std::string& fromIP, const ITransportEndpoint* endpoint) {
    LogText("TFormUDP::RecvDiscover()");
    // Answers arriving when no discovery is pending on that session are dropped.
    if (session.PendingCode() != UDP_REQ_DISCOVER) {
        LogText("  ignore data");
        return;
    }
    for (const tag_DEVICE_INFO& d : m_devices) {
        // Devices are deduplicated by hardware address, so repeated answers from one device
        // through several adapters add it once.
        if (std::memcmp(d.MacAddr, answer.Mac.data(), 6) == 0) {
            LogText("  already exist");
            return;
        }
    }
    if (m_devices.size() >= MaxDevices) {
        LogText("  too many devices");
        return;
    }
    // Notes are written even for an answer without items, which then adds no device.
    WriteNotes(answer.Notes);
    if (!answer.HasItems) return;
    tag_DEVICE_INFO device{};
    if (answer.DevName) CopyText(device.DevName, *answer.DevName);
    // Without an endpoint, the local address and mask stay 0.
    device.LocalIP = endpoint ? DottedToHost(endpoint->Info().LocalIP) : 0;
    device.LocalMask = endpoint ? DottedToHost(endpoint->Info().NetMask) : 0;
    device.DeviceIP = DottedToHost(fromIP);
    std::memcpy(device.MacAddr, answer.Mac.data(), 6);
    m_devices.push_back(device);
}

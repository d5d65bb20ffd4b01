// TFormUDP: the protocol engine's port. Owns the adapter endpoints (the one client port per interface), the
// client address and the devices found by discovery; sends the requests of its sessions and hands every
// answer to the session whose device's hardware address stands in the answer's header (CDeviceSession, one
// per device). It holds the wizard's session: the SendXxx below send through it with the wizard's records
// (g_Var: the chosen device, the password, the new settings) and its answers fill g_Var's records read, so
// the pages read what they always read; results go to the main form as before.
#pragma once

#include "app/records.h"
#include "link/answers.h"
#include "link/devicesession.h"
#include "link/messages_udp.h"
#include "link/requestengine.h"
#include "link/transport.h"
#include "link/udpdefs.h"
#include "platform/message.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CIPHelp;
class CPacket;

class TFormUDP : public QObject, public CMessageReceiver, public IRequestEngine {
    Q_OBJECT
public:
    // `ipHelp` null uses the program's adapter list, `transport` null the UDP sockets. The first engine
    // created becomes FormUDP.
    explicit TFormUDP(QObject* parent = nullptr, CIPHelp* ipHelp = nullptr, ITransport* transport = nullptr);
    ~TFormUDP() override;
    TFormUDP(const TFormUDP&) = delete;
    TFormUDP& operator=(const TFormUDP&) = delete;

    // Ports of the protocol; tests move them so they never need privileges or collide.
    void SetPorts(std::uint16_t clientPort, std::uint16_t devicePort);
    std::uint16_t ClientPort() const { return m_clientPort; }
    std::uint16_t DevicePort() const { return m_devicePort; }

    // Opens one endpoint per adapter; true when at least one opened. An adapter whose client port another
    // socket holds is listed in BusyInterfaces() (emptied at each call).
    bool InitInterface();
    // The interfaces on which the last InitInterface found the client port taken (another client runs there).
    const std::vector<std::string>& BusyInterfaces() const { return m_busyInterfaces; }
    // The [Message] text that names the taken port, those interfaces and the program that holds the port
    // where the system tells it.
    std::string PortInUseText() const;
    // Logs every logged-in session out first (the wizard's first), then closes every endpoint.
    void CloseInterface();
    void ClearDevList();
    void ClearSurveyList();
    // Append copies to the caller's list.
    void GetDevList(std::vector<tag_DEVICE_INFO>& list) const;
    void GetSurveyList(std::vector<tag_AP_ROFIILE>& list) const;
    void GetWPSSurveyList(std::vector<tag_AP_ROFIILE>& list) const;

    // The requests. Each returns true, except SendDiscover when no adapter could be opened (its message is
    // shown, naming the taken port when another client holds it on every interface; nothing is sent). An
    // interface whose port another client holds is left out of the search and listed in BusyInterfaces().
    // A wait of 0 waits for nothing (the pending code returns to 0 at once).
    bool SendDiscover(std::uint32_t wait, bool reopen);
    bool SendLogin(std::uint32_t wait) override;
    bool SendLogout(std::uint32_t wait) override;
    bool SendGetConfig(std::uint32_t wait) override;
    bool SendGetMode(std::uint32_t wait);
    bool SendSiteSurvey(std::uint32_t wait);
    bool SendStationGetConfig(std::uint32_t wait);
    bool SendIPSetting(std::uint32_t wait);
    bool SendWlSetting(std::uint32_t wait);
    bool SendWlStationSetting(std::uint32_t wait);
    bool SendWPSPBC(std::uint32_t wait);
    bool SendWPSPIN(std::uint32_t wait);
    bool SendSetMode(std::uint32_t wait, int mode);

    bool LoggedIn() const override { return m_session->LoggedIn(); }
    // The wizard's session (the one the SendXxx above use).
    CDeviceSession& Session() { return *m_session; }
    const CDeviceSession& Session() const { return *m_session; }
    // Local IP text of the endpoint that received the last datagram.
    const std::string& LastLocalIP() const { return m_lastLocalIP; }

    // State, for the console tool and tests.
    int PendingCode() const override { return m_session->PendingCode(); }
    // True while the wait of the pending request runs (its time-out is still to come).
    bool Waiting() const;
    // The hardware address the requests carry: the first adapter's, random where none has one. Looked up on
    // first use, not while the windows are being created at start-up.
    const TMacAddr& ClientAddr() const;
    const TMacAddr& PeerAddr() const { return m_session->PeerAddr(); }
    std::uint16_t RemotePort() const { return m_session->RemotePort(); }
    // The open endpoints, in adapter order.
    const std::vector<ITransportEndpoint*>& Endpoints() const { return m_endpoints; }

    void WndProc(TMessage& msg) override;
    // Checks, deciphers, logs and decodes one received datagram (in place) and hands its record to the
    // session its header names (discovery answers to the device list); `endpoint` (may be null) is the one
    // that received it.
    void ProcRecvData(std::uint8_t* data, std::size_t size, const std::string& fromIP, std::uint16_t fromPort,
                      const ITransportEndpoint* endpoint);

protected:
    bool event(QEvent* e) override;

private:
    friend class CDeviceSession;

    void UDPSocketRead(ITransportEndpoint* endpoint);
    // Logs the packet, enciphers its payload with `key` and sends one copy through each endpoint to
    // `remotePort`, stamped with its adapter.
    void SendPacket(CPacket& packet, const std::string& key, std::uint16_t remotePort);
    void Register(CDeviceSession* session);
    void Unregister(CDeviceSession* session);
    // The session whose peer the datagram's header names; the wizard's for discovery answers and for
    // addresses no session serves (its peer check then decides).
    CDeviceSession& SessionFor(const std::uint8_t* data, std::size_t size) const;
    // The wizard's session takes its key and device from the wizard's records.
    void SyncWizard();
    void RecvDiscover(const TDiscoverAnswer& answer, const CDeviceSession& session, const std::string& fromIP,
                      const ITransportEndpoint* endpoint);

    CIPHelp& m_ipHelp;
    ITransport& m_transport;
    mutable std::optional<TMacAddr> m_clientAddr;
    std::vector<ITransportEndpoint*> m_endpoints;
    std::vector<std::string> m_busyInterfaces;
    std::vector<tag_DEVICE_INFO> m_devices;
    std::string m_lastLocalIP;
    std::uint16_t m_clientPort = UDP_CLIENT_PORT;
    std::uint16_t m_devicePort = UDP_DEVICE_PORT;
    std::vector<std::uint8_t> m_recvBuffer;
    // Every session on this port, the wizard's first.
    std::vector<CDeviceSession*> m_sessions;
    std::unique_ptr<CDeviceSession> m_session;
};

// The program's engine (the first one created), or null.
extern TFormUDP* FormUDP;

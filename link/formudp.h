// TFormUDP: the protocol engine. Owns the adapter endpoints, the wait timer, the found devices, the survey
// entries and the login state; sends every request and reports answers to the application's main window.
#pragma once

#include "app/records.h"
#include "link/messages_udp.h"
#include "link/recvdispatch.h"
#include "link/requestengine.h"
#include "link/transport.h"
#include "link/udpdefs.h"
#include "platform/message.h"

#include <QObject>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CIPHelp;
class CPacket;
class TTimer;

class TFormUDP : public QObject, public CMessageReceiver, public IRequestEngine, private IAnswerHandler {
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
    // Logs out first when logged in, then closes every endpoint.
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

    bool LoggedIn() const override { return m_loggedIn; }
    // Local IP text of the endpoint that received the last datagram.
    const std::string& LastLocalIP() const { return m_lastLocalIP; }

    // State, for the console tool and tests.
    int PendingCode() const override { return m_pending; }
    // True while the wait of the pending request runs (its time-out is still to come).
    bool Waiting() const;
    const TMacAddr& ClientAddr() const { return m_clientAddr; }
    const TMacAddr& PeerAddr() const { return m_peerAddr; }
    std::uint16_t RemotePort() const { return m_remotePort; }
    // The open endpoints, in adapter order.
    const std::vector<ITransportEndpoint*>& Endpoints() const { return m_endpoints; }

    void WndProc(TMessage& msg) override;
    // Checks, deciphers, logs and dispatches one received datagram (in place); `endpoint` (may be null) is
    // the one that received it.
    void ProcRecvData(std::uint8_t* data, std::size_t size, const std::string& fromIP, std::uint16_t fromPort,
                      const ITransportEndpoint* endpoint);

protected:
    bool event(QEvent* e) override;

private:
    void UDPSocketRead(ITransportEndpoint* endpoint);
    void TimerWaitTimer();
    // Logs the packet, enciphers its payload and sends one copy through each endpoint, stamped with its
    // adapter.
    void SendPacket(CPacket& packet);
    // Sets the pending code, sends, and starts the wait (or clears the pending code for a wait of 0).
    bool Request(int code, CPacket& packet, std::uint32_t wait);
    void StopWait();
    void PostResult(int code, int result);

    // The answer handlers, called by DispatchDatagram.
    void RecvDiscover(std::span<const std::uint8_t> payload, const std::uint8_t* mac) override;
    void RecvLogin(std::span<const std::uint8_t> payload, const std::uint8_t* mac) override;
    void RecvLogout(std::span<const std::uint8_t> payload) override;
    void RecvGetConfig(std::span<const std::uint8_t> payload) override;
    void RecvSiteSurvey(std::span<const std::uint8_t> payload) override;
    void RecvStationGetConfig(std::span<const std::uint8_t> payload) override;
    void RecvSetConfig(std::span<const std::uint8_t> payload) override;
    void RecvEvent(std::span<const std::uint8_t> payload) override;

    CIPHelp& m_ipHelp;
    ITransport& m_transport;
    TTimer* TimerWait;
    int m_pending = 0;
    TMacAddr m_clientAddr{};
    TMacAddr m_peerAddr{};
    std::uint16_t m_remotePort = 0;
    std::vector<ITransportEndpoint*> m_endpoints;
    std::vector<std::string> m_busyInterfaces;
    std::vector<tag_DEVICE_INFO> m_devices;
    std::vector<tag_AP_ROFIILE> m_survey;
    bool m_loggedIn = false;
    std::string m_lastLocalIP;
    std::uint16_t m_clientPort = UDP_CLIENT_PORT;
    std::uint16_t m_devicePort = UDP_DEVICE_PORT;
    std::vector<std::uint8_t> m_recvBuffer;
    // The datagram being dispatched: where it came from (a discovery answer records both).
    struct TReceiving {
        const std::string* FromIP = nullptr;
        const ITransportEndpoint* Endpoint = nullptr;
    } m_receiving;
};

// The program's engine (the first one created), or null.
extern TFormUDP* FormUDP;

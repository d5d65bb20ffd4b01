// An in-memory transport for tests: no sockets. It records every datagram the engine sends and lets a test
// hand datagrams to an endpoint as though they had arrived; each one is announced to the owner through the
// event loop, in the order given, as the UDP sockets do.
#pragma once

#include "link/transport.h"
#include "platform/message.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CMemTransport final : public ITransport {
public:
    // One datagram the engine sent, as it left through one endpoint.
    struct TSent {
        TMacAddr Adapter{};  // the endpoint's adapter
        std::string LocalIP; // the endpoint's address
        std::vector<std::uint8_t> Bytes;
        std::uint16_t Port = 0;
        std::string Address;
    };

    class CEndpoint final : public QObject, public ITransportEndpoint {
    public:
        CEndpoint(CMemTransport& transport, const TEndpointInfo& info, QObject* owner, unsigned message)
            : QObject(owner), m_transport(&transport), m_info(info), m_owner(owner), m_message(message) {}
        ~CEndpoint() override {
            if (m_transport) m_transport->Forget(this);
        }

        const TEndpointInfo& Info() const override { return m_info; }
        bool Send(const void* data, int length, std::uint16_t port, const std::string& address) override {
            if (m_closed || !m_transport || !data || length < 0) return false;
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            m_transport->Sent.push_back({m_info.AdapterAddr, m_info.LocalIP,
                                         std::vector<std::uint8_t>(bytes, bytes + length), port, address});
            return true;
        }
        int Recv(void* buffer, int size, std::uint16_t& port, std::string& address) override {
            if (m_closed) return 0;
            if (m_waiting.empty() || !buffer || size <= 0) return -1;
            const TArrival arrival = std::move(m_waiting.front());
            m_waiting.pop_front();
            if (arrival.Fails) return -1;
            const std::size_t n = std::min(arrival.Bytes.size(), static_cast<std::size_t>(size));
            std::memcpy(buffer, arrival.Bytes.data(), n);
            port = arrival.FromPort;
            address = arrival.FromIP;
            return static_cast<int>(n);
        }
        void Release() override {
            m_closed = true;
            deleteLater();
        }
        bool Closed() const { return m_closed; }

    private:
        friend class CMemTransport;
        struct TArrival {
            std::vector<std::uint8_t> Bytes;
            std::string FromIP;
            std::uint16_t FromPort = 0;
            bool Fails = false; // the read reports an error instead
        };
        // Queues the datagram and its announcement behind whatever the event loop already holds.
        void Arrive(TArrival arrival) {
            m_waiting.push_back(std::move(arrival));
            QPointer<CEndpoint> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (!self || self->m_closed || !self->m_owner) return;
                    ITransportEndpoint* endpoint = self.data();
                    SendMessage(self->m_owner, self->m_message, 1, reinterpret_cast<LPARAM>(endpoint));
                },
                Qt::QueuedConnection);
        }

        CMemTransport* m_transport;
        TEndpointInfo m_info;
        QPointer<QObject> m_owner;
        unsigned m_message;
        bool m_closed = false;
        std::deque<TArrival> m_waiting;
    };

    CMemTransport() = default;
    ~CMemTransport() override {
        for (CEndpoint* e : m_endpoints)
            e->m_transport = nullptr;
    }
    CMemTransport(const CMemTransport&) = delete;
    CMemTransport& operator=(const CMemTransport&) = delete;

    ITransportEndpoint* Open(const TEndpointInfo& info, QObject* owner, unsigned notifyMessage,
                             TOpenFailure* failure) override {
        ++Opened;
        if (Refused.count(info.LocalIP)) return nullptr;
        if (Busy.count(info.Interface)) {
            if (failure) *failure = {true, EADDRINUSE};
            return nullptr;
        }
        auto* endpoint = new CEndpoint(*this, info, owner, notifyMessage);
        m_endpoints.push_back(endpoint);
        return endpoint;
    }

    // The endpoints still open, in the order they were opened.
    std::vector<CEndpoint*> Endpoints() const {
        std::vector<CEndpoint*> open;
        for (CEndpoint* e : m_endpoints)
            if (!e->Closed()) open.push_back(e);
        return open;
    }
    // A datagram arriving at the open endpoint `index` from `fromIP`:`fromPort`; false when there is no such
    // endpoint (nothing would hear it).
    bool Inject(const std::vector<std::uint8_t>& bytes, std::size_t index = 0,
                const std::string& fromIP = "192.168.0.50", std::uint16_t fromPort = 5432) {
        const auto open = Endpoints();
        if (index >= open.size()) return false;
        open[index]->Arrive({bytes, fromIP, fromPort, false});
        return true;
    }
    // A readiness whose read then fails.
    bool InjectReadError(std::size_t index = 0) {
        const auto open = Endpoints();
        if (index >= open.size()) return false;
        open[index]->Arrive({{}, {}, 0, true});
        return true;
    }
    // Hands over what was sent so far and forgets it.
    std::vector<TSent> TakeSent() { return std::exchange(Sent, {}); }

    std::vector<TSent> Sent;
    std::set<std::string> Refused; // adapter addresses whose endpoint does not open
    std::set<std::string> Busy;    // interfaces whose client port another program holds
    int Opened = 0;                // open attempts

private:
    void Forget(CEndpoint* endpoint) {
        m_endpoints.erase(std::remove(m_endpoints.begin(), m_endpoints.end(), endpoint), m_endpoints.end());
    }
    std::vector<CEndpoint*> m_endpoints;
};

// Delivers everything posted so far and what that posts in turn (announcements, the engine's result messages,
// a handler's reaction to them) without running any timer: a wait cannot run out inside it. Each round
// delivers what was posted before it began.
inline void DeliverPosted(int rounds = 8) {
    for (int round = 0; round < rounds; ++round)
        QCoreApplication::sendPostedEvents();
}

/*
 * Wraps every endpoint the inner transport opens in a CCaptureEndpoint, which forwards each call
 * to the inner endpoint and writes every datagram to the capture writer. The wrapper opens the
 * inner endpoint with itself as the notified object. Its WndProc re-sends each inner notification
 * to the owner under the wrapper's own pointer, so the owner calls Recv on the wrapper and the
 * datagram gets captured.
 */
#include "link/capturetransport.h"

#include "platform/message.h"

#include <QObject>

namespace {

// Stands between the engine and one endpoint of the inner transport: the inner endpoint announces its
// datagrams to this object, which announces them to the owner as its own, so that the owner reads through it.
class CCaptureEndpoint final : public QObject, public CMessageReceiver, public ITransportEndpoint {
public:
    CCaptureEndpoint(QObject* owner, unsigned notifyMessage, CPcapWriter& writer)
        : QObject(owner), m_owner(owner), m_message(notifyMessage), m_writer(writer) {}

    bool Attach(ITransport& inner, const TEndpointInfo& info, TOpenFailure* failure) {
        // The wrapper passes itself as the owner, with the owner's message number, so the inner
        // endpoint's announcements reach its WndProc.
        m_inner = inner.Open(info, this, m_message, failure);
        return m_inner != nullptr;
    }

    const TEndpointInfo& Info() const override { return m_inner ? m_inner->Info() : m_closed; }

    bool Send(const void* data, int length, std::uint16_t port, const std::string& address) override {
        if (!m_inner || !m_inner->Send(data, length, port, address)) return false;
        const TEndpointInfo& info = m_inner->Info();
        // Written only after the inner send succeeded, with the local address as source. A
        // negative length is recorded as zero bytes.
        m_writer.WriteDatagram(info.LocalIP, info.LocalPort, address, port, data,
                               length > 0 ? static_cast<std::size_t>(length) : 0);
        return true;
    }

    int Recv(void* buffer, int size, std::uint16_t& port, std::string& address) override {
        if (!m_inner) return 0;
        const int n = m_inner->Recv(buffer, size, port, address);
        if (n > 0) {
            const TEndpointInfo& info = m_inner->Info();
            // The direction is reversed here: the remote sender is the source. At most `size`
            // bytes are recorded, even if the inner endpoint reports more.
            m_writer.WriteDatagram(address, port, info.LocalIP, info.LocalPort, buffer,
                                   static_cast<std::size_t>(n < size ? n : size));
        }
        return n;
    }

    void Release() override {
        if (m_inner) m_inner->Release();
        m_inner = nullptr;
        // Clearing the owner stops WndProc from forwarding notifications that arrive after
        // release; deleteLater defers the deletion to the event loop.
        m_owner = nullptr;
        deleteLater();
    }

    void WndProc(TMessage& msg) override {
        // Forwards only this message number, and only for its own inner endpoint. The owner's
        // result is handed back as the result of the inner notification.
        if (msg.Msg == m_message && m_inner && m_owner &&
            msg.LParam == reinterpret_cast<LPARAM>(static_cast<ITransportEndpoint*>(m_inner)))
            msg.Result = SendMessage(m_owner, m_message, msg.WParam,
                                     reinterpret_cast<LPARAM>(static_cast<ITransportEndpoint*>(this)));
        DefaultHandler(msg);
    }

protected:
    bool event(QEvent* e) override {
        if (DispatchMessageEvent(e)) return true;
        return QObject::event(e);
    }

private:
    QObject* m_owner;
    unsigned m_message;
    CPcapWriter& m_writer;
    ITransportEndpoint* m_inner = nullptr;
    // Returned by Info after release or a failed attach, when there is no inner endpoint to ask.
    TEndpointInfo m_closed;
};

} // namespace

ITransportEndpoint* CCaptureTransport::Open(const TEndpointInfo& info, QObject* owner, unsigned notifyMessage,
                                            TOpenFailure* failure) {
    auto* endpoint = new CCaptureEndpoint(owner, notifyMessage, m_writer);
    if (endpoint->Attach(m_inner, info, failure)) return endpoint;
    delete endpoint;
    return nullptr;
}

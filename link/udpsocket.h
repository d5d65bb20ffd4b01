// CUDPSocket: one UDP socket per local adapter, readiness from a socket notifier on the GUI thread, each
// waiting datagram announced to the owner by a synchronous message. CUDPTransport opens them for the engine.
#pragma once

#include "link/transport.h"
#include "link/udpdefs.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

class QSocketNotifier;

// The owner sets the adapter fields of TEndpointInfo before Open. LocalIP is the address to bind to (empty:
// any), after Open the adapter's (or the bound) address; Interface is the interface to tie the socket to
// (empty: bind the local IP instead).
class CUDPSocket : public QObject, public TEndpointInfo, public ITransportEndpoint {
    Q_OBJECT
public:
    CUDPSocket();
    ~CUDPSocket() override;
    CUDPSocket(const CUDPSocket&) = delete;
    CUDPSocket& operator=(const CUDPSocket&) = delete;

    // Creates the socket and asks for readiness notification; the owner then hears of every waiting datagram
    // through `notifyMessage` (wParam 1, lParam this socket as ITransportEndpoint*), sent synchronously to
    // `notifyWindow`.
    bool Open(QObject* notifyWindow, unsigned notifyMessage);
    void Close();
    bool IsOpen() const { return m_socket >= 0; }
    int Handle() const { return m_socket; }
    // True when the socket is tied to its interface (answers by broadcast are received too).
    bool BoundToDevice() const { return m_boundToDevice; }
    // The receive buffer the system granted, in bytes.
    int ReceiveBuffer() const { return m_receiveBuffer; }
    // Why the last Open failed: the system's error number (EADDRINUSE: another socket holds the port).
    int OpenError() const { return m_openError; }

    const TEndpointInfo& Info() const override { return *this; }
    // One datagram to the dotted address and port; false when closed, the address is not a dotted IPv4
    // address, or the system refuses. No retry.
    bool Send(const void* data, int length, std::uint16_t port, const std::string& address) override;
    // Reads one waiting datagram: its length, 0 when closed, -1 on error or when none is waiting.
    int Recv(void* buffer, int size, std::uint16_t& port, std::string& address) override;
    // Closes at once; the object goes when control is back in the event loop (a readiness notification of it
    // may still be on the stack).
    void Release() override;

    // Readiness handling, as the notifier calls it (public for tests of the mismatch path).
    void OnUMSocket(std::uintptr_t wParam, std::intptr_t lParam);

private:
    bool CreateSocket();
    void Readiness();

    int m_socket = -1;
    bool m_boundToDevice = false;
    int m_receiveBuffer = 0;
    int m_openError = 0;
    QObject* m_notifyWindow = nullptr;
    unsigned m_notifyMessage = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// The program's transport: one CUDPSocket per endpoint, a child of the owner.
class CUDPTransport final : public ITransport {
public:
    ITransportEndpoint* Open(const TEndpointInfo& info, QObject* owner, unsigned notifyMessage,
                             TOpenFailure* failure) override;
};

// The transport under the engine: one datagram endpoint per local adapter. The program's endpoints are UDP
// sockets (CUDPTransport); tests put an in-memory transport in their place, so the engine's logic runs
// without sockets and without waiting on the network.
#pragma once

#include "link/udpdefs.h"

#include <cstdint>
#include <string>

class QObject;

// One endpoint's adapter and addresses: what the engine asks for when it opens the endpoint, and what it
// reads back afterwards (LocalIP and LocalPort then hold what the endpoint really uses).
struct TEndpointInfo {
    TMacAddr AdapterAddr{}; // hardware address of the adapter
    std::string LocalIP;    // adapter address, dotted text
    std::string NetMask;    // its netmask, dotted text (kept for the owner)
    std::uint16_t LocalPort = 0;
    std::string Interface; // interface name; the endpoint sends and hears on it only
    std::string Broadcast; // where the owner's requests go through this endpoint
};

class ITransportEndpoint {
public:
    virtual const TEndpointInfo& Info() const = 0;
    // One datagram to the dotted address and port; false when the endpoint is closed, the address is not a
    // dotted IPv4 address, or the datagram could not leave. No retry.
    virtual bool Send(const void* data, int length, std::uint16_t port, const std::string& address) = 0;
    // Reads the datagram just announced: its length and sender; 0 when closed, -1 on error or when none
    // waits.
    virtual int Recv(void* buffer, int size, std::uint16_t& port, std::string& address) = 0;
    // Stops the announcements at once and frees the endpoint once no announcement of it is on the stack.
    virtual void Release() = 0;

protected:
    ~ITransportEndpoint() = default;
};

// Why an endpoint did not open.
struct TOpenFailure {
    // Another socket holds the local port on this interface (another client of the devices, most likely).
    bool PortInUse = false;
    int Error = 0; // the system's error number, 0 when none applies
};

class ITransport {
public:
    virtual ~ITransport() = default;
    // Opens the endpoint of one adapter, or returns null with `failure` (may be null) telling why. The
    // endpoint belongs to `owner` (freed with it at the latest) and announces each datagram that arrives by
    // sending `notifyMessage` to `owner`: wParam 1, lParam the endpoint as ITransportEndpoint*. Announcements
    // come on the GUI thread, one per datagram, in arrival order, and the owner reads the datagram with Recv
    // inside the announcement.
    virtual ITransportEndpoint* Open(const TEndpointInfo& info, QObject* owner, unsigned notifyMessage,
                                     TOpenFailure* failure) = 0;
};

// The program's transport: UDP sockets.
ITransport& UDPTransport();

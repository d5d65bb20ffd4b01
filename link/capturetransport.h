// CCaptureTransport: a transport that passes everything to another one and writes every datagram that its
// endpoints send or receive into a capture file (CPcapWriter), with the real addresses and ports.
#pragma once

#include "link/pcapwriter.h"
#include "link/transport.h"

class CCaptureTransport final : public ITransport {
public:
    // `inner` carries the datagrams; `writer` (open) takes them. Both outlive this transport's endpoints'
    // use by the engine.
    CCaptureTransport(ITransport& inner, CPcapWriter& writer) : m_inner(inner), m_writer(writer) {}

    ITransportEndpoint* Open(const TEndpointInfo& info, QObject* owner, unsigned notifyMessage,
                             TOpenFailure* failure) override;

private:
    ITransport& m_inner;
    CPcapWriter& m_writer;
};

/*
 * Checks a received datagram's addresses, deciphers its payload in place with the session
 * password, dumps it when the debug log is on, and decodes it. A failed check returns nullopt
 * before the buffer is changed.
 */
#include "link/recvdispatch.h"

#include "app/debug.h"
#include "link/packet.h"

std::optional<TAnswer> ReadDatagram(std::uint8_t* data, std::size_t size, const TRecvChecks& checks,
                                    const std::string& fromIP, std::uint16_t fromPort) {
    const TRecvFault fault =
        CheckDatagram({data, size}, checks.AdapterMacs, checks.ClientMac, checks.PeerMac);
    if (fault != TRecvFault::None) {
        LogText(RecvFaultText(fault));
        return std::nullopt;
    }
    // Runs after the checks and before the dump, so the log shows the deciphered bytes.
    DecipherPayload(data, size, checks.Password);
    if (DebugLog().Enabled()) {
        const std::string line = "[Rx] " + fromIP + ":" + std::to_string(fromPort) +
                                 " size=" + std::to_string(static_cast<int>(size));
        LogPacket(line, data, size);
    }
    return DecodeAnswer({data, size});
}

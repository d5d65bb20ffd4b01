// The received-datagram path shared by the engine and the fuzz target: the checks, deciphering, the dump and
// the decoding into the answer's record.
#pragma once

#include "link/answers.h"
#include "link/udpdefs.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a datagram is checked against (see CheckDatagram) and the key of its payload: the adapters and client
// of the port, the peer and key of the session the header's address chose.
struct TRecvChecks {
    std::span<const TMacAddr> AdapterMacs;
    TMacAddr ClientMac{};
    TMacAddr PeerMac{};
    std::string_view Password;
};

// Runs the checks in order (a failure is logged with its line and drops the datagram: no record), deciphers
// the payload in place unless the operation code is 0, dumps the datagram as
// "[Rx] <fromIP>:<fromPort> size=<n>" and decodes it into its answer's record.
std::optional<TAnswer> ReadDatagram(std::uint8_t* data, std::size_t size, const TRecvChecks& checks,
                                    const std::string& fromIP, std::uint16_t fromPort);

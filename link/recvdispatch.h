// The received-datagram path shared by the engine and the fuzz target: the checks, deciphering, the dump and
// the dispatch by operation code to the answer handlers.
#pragma once

#include "link/udpdefs.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The answer handlers, one per operation code. Each gets the deciphered payload (the bytes after the header,
// as many as the checked Length says).
class IAnswerHandler {
public:
    // Operation code 0; `mac` is the answering device's header address (6 bytes).
    virtual void RecvDiscover(std::span<const std::uint8_t> payload, const std::uint8_t* mac) = 0;
    // Operation code 1.
    virtual void RecvLogin(std::span<const std::uint8_t> payload, const std::uint8_t* mac) = 0;
    // Operation code 2.
    virtual void RecvLogout(std::span<const std::uint8_t> payload) = 0;
    // Operation code 3.
    virtual void RecvGetConfig(std::span<const std::uint8_t> payload) = 0;
    // Operation codes 4 and 9.
    virtual void RecvSetConfig(std::span<const std::uint8_t> payload) = 0;
    // Operation code 6.
    virtual void RecvEvent(std::span<const std::uint8_t> payload) = 0;
    // Operation code 7.
    virtual void RecvSiteSurvey(std::span<const std::uint8_t> payload) = 0;
    // Operation code 8.
    virtual void RecvStationGetConfig(std::span<const std::uint8_t> payload) = 0;

protected:
    ~IAnswerHandler() = default;
};

// What a datagram is checked against (see CheckDatagram) and the key of its payload.
struct TRecvChecks {
    std::span<const TMacAddr> AdapterMacs;
    TMacAddr ClientMac{};
    TMacAddr PeerMac{};
    std::string_view Password;
};

// Runs the checks in order (a failure is logged with its line and drops the datagram), deciphers the payload
// in place unless the operation code is 0, dumps the datagram as "[Rx] <fromIP>:<fromPort> size=<n>" and
// hands it to the handler of its operation code; other codes are dropped after the dump. True when the
// datagram passed the checks.
bool DispatchDatagram(std::uint8_t* data, std::size_t size, const TRecvChecks& checks,
                      const std::string& fromIP, std::uint16_t fromPort, IAnswerHandler& handler);

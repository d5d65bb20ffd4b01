// CPcapWriter: a capture file in the classic pcap format that network tools read. Each datagram is stored as
// the IPv4 packet that carried it (link type "raw IP", with IPv4 and UDP headers made up from its addresses
// and ports), stamped with the wall-clock time it was sent or received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CPcapWriter {
public:
    CPcapWriter() = default;
    ~CPcapWriter();
    CPcapWriter(const CPcapWriter&) = delete;
    CPcapWriter& operator=(const CPcapWriter&) = delete;

    // Creates (or empties) the file, readable and writable by the owner only - the payloads hold secrets,
    // enciphered under a password that may be weak - and writes the file header. False with `error` set
    // when the file cannot be created or made private.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return m_fd >= 0; }
    // True once a write came up short (a full disk): the file misses datagrams from then on.
    bool Failed() const { return m_failed; }

    // One UDP datagram between two dotted IPv4 addresses (an address that is not dotted IPv4 is stored as
    // 0.0.0.0), at the time `microseconds` since 1970. A datagram larger than IPv4 can carry is cut.
    void WriteDatagram(std::int64_t microseconds, const std::string& fromIP, std::uint16_t fromPort,
                       const std::string& toIP, std::uint16_t toPort, const void* data, std::size_t size);
    // The same, stamped with the current time.
    void WriteDatagram(const std::string& fromIP, std::uint16_t fromPort, const std::string& toIP,
                       std::uint16_t toPort, const void* data, std::size_t size);
    void Close();

    // The largest UDP payload an IPv4 packet carries (65535 less the two headers).
    static constexpr std::size_t MaxPayload = 65535 - 20 - 8;

private:
    int m_fd = -1;
    bool m_failed = false;
    std::uint16_t m_ipId = 0;
};

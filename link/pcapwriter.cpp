#include "link/pcapwriter.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t PcapMagic = 0xA1B2C3D4; // microsecond time stamps, in the writer's byte order
constexpr std::uint32_t LinkTypeRaw = 101;      // the packet starts with its IPv4 header
constexpr std::size_t IPHeader = 20, UDPHeader = 8;

void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, value >> 16);
    Put16(at + 2, value & 0xFFFF);
}

// Network-order address of dotted text; 0 when the text is no IPv4 address.
std::uint32_t Address(const std::string& dotted) {
    in_addr addr{};
    return inet_pton(AF_INET, dotted.c_str(), &addr) == 1 ? ntohl(addr.s_addr) : 0;
}

// The ones' complement sum of the Internet checksum, continued from `sum`.
std::uint32_t SumWords(const std::uint8_t* data, std::size_t size, std::uint32_t sum) {
    for (std::size_t n = 0; n + 1 < size; n += 2)
        sum += static_cast<std::uint32_t>(data[n] << 8 | data[n + 1]);
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    return sum;
}

std::uint16_t Fold(std::uint32_t sum) {
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

} // namespace

CPcapWriter::~CPcapWriter() {
    Close();
}

bool CPcapWriter::Open(const std::string& path, std::string& error) {
    Close();
    m_failed = false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // An existing file keeps its mode through O_CREAT: tighten it before anything is written.
    if (fchmod(fd, 0600) != 0) {
        error = std::string("cannot make it readable by its owner only: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    struct {
        std::uint32_t Magic = PcapMagic;
        std::uint16_t Major = 2, Minor = 4;
        std::int32_t ThisZone = 0;
        std::uint32_t SigFigs = 0;
        std::uint32_t SnapLen = 65535;
        std::uint32_t Network = LinkTypeRaw;
    } header;
    static_assert(sizeof header == 24);
    if (::write(m_fd, &header, sizeof header) != static_cast<ssize_t>(sizeof header)) {
        error = std::strerror(errno);
        Close();
        return false;
    }
    return true;
}

void CPcapWriter::WriteDatagram(std::int64_t microseconds, const std::string& fromIP, std::uint16_t fromPort,
                                const std::string& toIP, std::uint16_t toPort, const void* data,
                                std::size_t size) {
    if (m_fd < 0) return;
    if (!data) size = 0;
    if (size > MaxPayload) size = MaxPayload;
    const std::size_t packetSize = IPHeader + UDPHeader + size;
    // One buffer and one write per record, so a reader never sees half a record of a running capture.
    std::vector<std::uint8_t> record(16 + packetSize, 0);
    const auto seconds = static_cast<std::uint32_t>(microseconds / 1000000);
    const auto fraction = static_cast<std::uint32_t>(microseconds % 1000000);
    const auto length = static_cast<std::uint32_t>(packetSize);
    std::memcpy(record.data(), &seconds, 4);
    std::memcpy(record.data() + 4, &fraction, 4);
    std::memcpy(record.data() + 8, &length, 4);
    std::memcpy(record.data() + 12, &length, 4);

    std::uint8_t* ip = record.data() + 16;
    const std::uint32_t source = Address(fromIP), destination = Address(toIP);
    ip[0] = 0x45; // version 4, five header words
    Put16(ip + 2, static_cast<std::uint32_t>(packetSize));
    Put16(ip + 4, m_ipId++);
    ip[8] = 64; // time to live
    ip[9] = 17; // UDP
    Put32(ip + 12, source);
    Put32(ip + 16, destination);
    Put16(ip + 10, Fold(SumWords(ip, IPHeader, 0)));

    std::uint8_t* udp = ip + IPHeader;
    Put16(udp, fromPort);
    Put16(udp + 2, toPort);
    Put16(udp + 4, static_cast<std::uint32_t>(UDPHeader + size));
    if (size) std::memcpy(udp + UDPHeader, data, size);
    // The UDP checksum over the pseudo header, so tools that check it find nothing to report.
    std::uint32_t sum = (source >> 16) + (source & 0xFFFF) + (destination >> 16) + (destination & 0xFFFF) +
                        17 + static_cast<std::uint32_t>(UDPHeader + size);
    std::uint16_t checksum = Fold(SumWords(udp, UDPHeader + size, sum));
    Put16(udp + 6, checksum ? checksum : 0xFFFF);

    if (::write(m_fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) m_failed = true;
}

void CPcapWriter::WriteDatagram(const std::string& fromIP, std::uint16_t fromPort, const std::string& toIP,
                                std::uint16_t toPort, const void* data, std::size_t size) {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    WriteDatagram(now.count(), fromIP, fromPort, toIP, toPort, data, size);
}

void CPcapWriter::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

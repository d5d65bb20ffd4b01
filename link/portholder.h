// Who holds a local UDP port: the system's socket table of this network namespace (/proc/net/udp) and the
// open files of the processes this user may look into. Used to name the other client when the client port
// is taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TPortHolder {
    int Pid = 0;
    std::string Name; // the process's command name
    bool operator==(const TPortHolder&) const = default;
};

// The socket inodes bound to local `port` in the text of /proc/net/udp (any local address). Lines that do
// not parse are passed over.
std::vector<unsigned long> UdpPortInodes(std::string_view procNetUdp, std::uint16_t port);

// The processes holding a socket on local UDP `port`, by process id; empty when the system does not tell
// (another user's process, another network namespace, no /proc). `procRoot` is "/proc" but for tests.
std::vector<TPortHolder> FindUdpPortHolders(std::uint16_t port, const std::string& procRoot = "/proc");

// "corvana-setup (process 4711)", several joined by ", "; `unknown` when the list is empty.
std::string PortHoldersText(const std::vector<TPortHolder>& holders, const std::string& unknown);

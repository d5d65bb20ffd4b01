/*
 * Finds the processes that hold a local UDP port. UdpPortInodes reads the socket inodes for the
 * port from /proc/net/udp. Each inode becomes the link text "socket:[N]". Every numeric folder
 * under procRoot then has its fd links compared against that text. Each match adds the process id
 * and its comm name, and the result is sorted by id. Every read and directory walk is capped, so a
 * huge process table ends the search early instead of stalling.
 */
#include "link/portholder.h"

#include "link/inputcheck.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Bounds for a system with very many processes or files: the search gives up rather than stall the caller.
constexpr std::size_t MaxProcTableBytes = 8u << 20;
constexpr int MaxProcesses = 100000;
constexpr int MaxFilesPerProcess = 65536;

std::string ReadBounded(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[8192];
    // Reading stops once `limit` is reached, but a chunk is checked before it is appended, so the
    // text can exceed `limit` by up to 8191 bytes. A short last chunk sets failbit, yet gcount
    // still counts its bytes, so they are kept. A file that cannot be opened gives an empty
    // string.
    while (text.size() < limit && in.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return text;
}

// True when one of the process's open files is one of `sockets` ("socket:[INODE]").
bool HoldsSocket(const std::string& fdFolder, const std::vector<std::string>& sockets) {
    DIR* fds = opendir(fdFolder.c_str());
    if (!fds) return false; // another user's process
    bool holds = false;
    int seen = 0;
    while (const dirent* fd = readdir(fds)) {
        // The count includes "." and "..", so the cap is on directory entries, not on descriptors.
        if (++seen > MaxFilesPerProcess) break;
        if (!IsDigitText(fd->d_name)) continue;
        char target[64] = {};
        // readlink writes no terminating zero, so only the first `n` bytes are compared. A target
        // longer than 63 bytes is cut short and so matches no socket text.
        const ssize_t n = readlink((fdFolder + "/" + fd->d_name).c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        if (std::find(sockets.begin(), sockets.end(), std::string(target, static_cast<std::size_t>(n))) !=
            sockets.end()) {
            holds = true;
            break;
        }
    }
    closedir(fds);
    return holds;
}

} // namespace

std::vector<unsigned long> UdpPortInodes(std::string_view procNetUdp, std::uint16_t port) {
    std::vector<unsigned long> inodes;
    std::istringstream lines{std::string(procNetUdp)};
    std::string line;
    std::getline(lines, line); // column titles
    while (std::getline(lines, line)) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ...
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
              timeout >> inode))
            continue;
        const std::size_t colon = local.find(':');
        // The local field is ADDRESS:PORT with a four-digit hex port. For example, "00000000:1F90"
        // gives 0x1F90 = 8080.
        if (colon == std::string::npos || local.size() - colon - 1 != 4) continue;
        char* end = nullptr;
        const unsigned long localPort = std::strtoul(local.c_str() + colon + 1, &end, 16);
        // `end` must reach the end of the text, so a port with stray characters is skipped.
        if (*end != '\0' || localPort != port) continue;
        const unsigned long number = std::strtoul(inode.c_str(), &end, 10);
        // A zero inode is skipped, so a line with inode 0 never matches a process.
        if (*end != '\0' || number == 0) continue;
        inodes.push_back(number);
    }
    return inodes;
}

std::vector<TPortHolder> FindUdpPortHolders(std::uint16_t port, const std::string& procRoot) {
    std::vector<std::string> sockets;
    for (const unsigned long inode :
         UdpPortInodes(ReadBounded(procRoot + "/net/udp", MaxProcTableBytes), port))
        sockets.push_back("socket:[" + std::to_string(inode) + "]");
    std::vector<TPortHolder> holders;
    // With no matching socket, the process folders are never scanned.
    if (sockets.empty()) return holders;
    DIR* processes = opendir(procRoot.c_str());
    if (!processes) return holders;
    int seen = 0;
    while (const dirent* entry = readdir(processes)) {
        if (++seen > MaxProcesses) break;
        if (!IsDigitText(entry->d_name)) continue;
        const std::string folder = procRoot + "/" + entry->d_name;
        if (!HoldsSocket(folder + "/fd", sockets)) continue;
        std::string name = ReadBounded(folder + "/comm", 256);
        // The comm file ends in a newline, which is trimmed.
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        holders.push_back({std::atoi(entry->d_name), name});
    }
    closedir(processes);
    // readdir gives no defined order, so sorting makes the list stable.
    std::sort(holders.begin(), holders.end(),
              [](const TPortHolder& a, const TPortHolder& b) { return a.Pid < b.Pid; });
    return holders;
}

std::string PortHoldersText(const std::vector<TPortHolder>& holders, const std::string& unknown) {
    if (holders.empty()) return unknown;
    std::string text;
    for (const TPortHolder& holder : holders) {
        if (!text.empty()) text += ", ";
        // A holder with an empty name is shown as "a program".
        text += (holder.Name.empty() ? std::string("a program") : holder.Name) + " (process " +
                std::to_string(holder.Pid) + ")";
    }
    return text;
}

/*
 * Gathers the local IPv4 adapters and chooses among them. CSystemAdapterSource::Adapters merges
 * the getifaddrs entries of each name into one adapter, adds each interface's first gateway from
 * the kernel routing table and orders the result by interface index. CIPHelp::GetAdapterList folds
 * alias labels into their base interface and applies the interface filter, and FindAdapter builds
 * on that list. Addresses travel as dotted text inside TAdapter and as host-order numbers through
 * DottedToHost and HostToDotted. IPHelp hands out the one shared CIPHelp.
 */
#include "link/iphelp.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {

std::string AddressText(const sockaddr* sa) {
    if (!sa || sa->sa_family != AF_INET) return "0.0.0.0";
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return text;
}

// First gateway of each interface, from the kernel's routing table (hex, network byte order as stored).
std::map<std::string, std::string> ReadGateways() {
    std::map<std::string, std::string> gateways;
    // Plain C reading: the program's first C++ stream would set up the C++ locales, which the start need not
    // wait for.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("/proc/net/route", "re"), &std::fclose);
    if (!file) return gateways;
    char line[512];
    bool titles = true;
    while (std::fgets(line, sizeof line, file.get())) {
        // std::exchange returns the old flag and clears it, so only the first line is skipped.
        if (std::exchange(titles, false)) continue; // column titles
        char iface[64], destination[64], gateway[64];
        // Only the interface, destination and gateway columns are read; a line that does not yield
        // all three is skipped.
        if (std::sscanf(line, "%63s %63s %63s", iface, destination, gateway) != 3) continue;
        char* end = nullptr;
        const auto raw = static_cast<std::uint32_t>(std::strtoul(gateway, &end, 16));
        // A zero gateway, or text that holds no hex number, adds nothing; the count test keeps the
        // first gateway listed for an interface, so later routes never replace it.
        if (end == gateway || raw == 0 || gateways.count(iface)) continue;
        in_addr addr{};
        // strtoul gives a number whose bytes in host memory are the stored bytes, so it goes into
        // s_addr unchanged; "0101A8C0" on a little-endian host becomes 192.168.1.1.
        addr.s_addr = raw; // the table holds the address as it lies in memory
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &addr, text, sizeof text);
        gateways[iface] = text;
    }
    return gateways;
}

} // namespace

std::vector<TAdapter> CSystemAdapterSource::Adapters() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::map<std::string, TAdapter> byName;
    for (ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
        if (!ifa->ifa_name) continue;
        // Each address family of an interface comes as its own entry; the map merges them under
        // one name and keeps names in sorted order for the index sort below.
        TAdapter& adapter = byName[ifa->ifa_name];
        adapter.Name = ifa->ifa_name;
        // An alias label has no index of its own; it sorts with its interface and is folded into it.
        const std::string base = adapter.Name.substr(0, adapter.Name.find(':'));
        adapter.Index = if_nametoindex(base.c_str());
        // The flags are rewritten by every entry of the name, so the last entry's flags stand.
        adapter.Up = (ifa->ifa_flags & IFF_UP) != 0;
        adapter.Loopback = (ifa->ifa_flags & IFF_LOOPBACK) != 0;
        adapter.CanBroadcast = (ifa->ifa_flags & IFF_BROADCAST) != 0;
        if (!ifa->ifa_addr) continue;
        if (ifa->ifa_addr->sa_family == AF_PACKET) {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(ifa->ifa_addr);
            // Only a 6-byte hardware address is copied; any other length leaves MacAddr zeroed.
            if (ll->sll_halen == 6) std::memcpy(adapter.MacAddr.data(), ll->sll_addr, 6);
        } else if (ifa->ifa_addr->sa_family == AF_INET) {
            adapter.Addresses.push_back({AddressText(ifa->ifa_addr), AddressText(ifa->ifa_netmask)});
        }
    }
    freeifaddrs(list);

    const auto gateways = ReadGateways();
    std::vector<TAdapter> adapters;
    for (auto& [name, adapter] : byName) {
        const auto g = gateways.find(name);
        adapter.Gateway = g != gateways.end() ? g->second : "0.0.0.0";
        adapters.push_back(std::move(adapter));
    }
    // stable_sort keeps the map's name order among equal indexes, so "eth0:1" (same index as
    // "eth0") stays right after "eth0".
    std::stable_sort(adapters.begin(), adapters.end(),
                     [](const TAdapter& a, const TAdapter& b) { return a.Index < b.Index; });
    return adapters;
}

CIPHelp::CIPHelp(std::unique_ptr<IAdapterSource> source) {
    SetSource(std::move(source));
}

void CIPHelp::SetSource(std::unique_ptr<IAdapterSource> source) {
    // A null source falls back to the system's, so m_source is never null when GetAdapterList
    // calls through it.
    m_source = source ? std::move(source) : std::make_unique<CSystemAdapterSource>();
}

void CIPHelp::SetInterfaceFilter(std::vector<std::string> names) {
    m_filter = std::move(names);
}

std::vector<TAdapter> FoldAliasLabels(std::vector<TAdapter> adapters) {
    std::vector<TAdapter> folded;
    folded.reserve(adapters.size());
    auto find = [&folded](const std::string& name) {
        return std::find_if(folded.begin(), folded.end(),
                            [&name](const TAdapter& a) { return a.Name == name; });
    };
    // Bases first, so an alias listed before its interface still lands in it.
    for (TAdapter& adapter : adapters)
        if (adapter.Name.find(':') == std::string::npos) folded.push_back(std::move(adapter));
    for (TAdapter& adapter : adapters) {
        const std::size_t colon = adapter.Name.find(':');
        if (colon == std::string::npos) continue;
        const std::string base = adapter.Name.substr(0, colon);
        auto it = find(base);
        // An alias with no base becomes the adapter BASE carrying its label; a later alias of the
        // same base then finds it. "eth1:0" then "eth1:1" with no "eth1" give one adapter "eth1"
        // with both labels.
        if (it == folded.end()) {
            adapter.Labels.push_back(adapter.Name);
            adapter.Name = base;
            folded.push_back(std::move(adapter));
            continue;
        }
        it->Labels.push_back(adapter.Name);
        // Only the labels and addresses join the base; the alias's own flags, index, hardware
        // address and gateway are dropped.
        it->Addresses.insert(it->Addresses.end(), adapter.Addresses.begin(), adapter.Addresses.end());
    }
    return folded;
}

std::vector<TAdapter> CIPHelp::GetAdapterList() {
    std::vector<TAdapter> chosen;
    auto named = [this](const std::string& name) {
        return std::find(m_filter.begin(), m_filter.end(), name) != m_filter.end();
    };
    for (TAdapter& adapter : FoldAliasLabels(m_source->Adapters())) {
        // With a filter, neither Up nor Loopback matters: naming "eth0:1" selects the whole folded
        // "eth0", all its addresses included.
        const bool wanted =
            m_filter.empty()
                ? adapter.Up && adapter.CanBroadcast && !adapter.Loopback
                : named(adapter.Name) || std::any_of(adapter.Labels.begin(), adapter.Labels.end(), named);
        if (wanted) chosen.push_back(std::move(adapter));
    }
    return chosen;
}

bool CIPHelp::FindAdapter(std::uint32_t& address, std::uint32_t& netmask, std::uint32_t& gateway,
                          std::uint8_t* mac) {
    const std::vector<TAdapter> adapters = GetAdapterList();
    bool haveFirst = false;
    std::uint32_t firstMask = 0, firstGateway = 0;
    for (const TAdapter& adapter : adapters) {
        for (const TAdapterAddress& a : adapter.Addresses) {
            const std::uint32_t ip = DottedToHost(a.IP);
            if (ip == 0) continue;
            if (!haveFirst) {
                haveFirst = true;
                firstMask = DottedToHost(a.Mask);
                firstGateway = DottedToHost(adapter.Gateway);
            }
            if (address == 0 || ip == address) {
                address = ip;
                netmask = DottedToHost(a.Mask);
                gateway = DottedToHost(adapter.Gateway);
                if (mac) std::memcpy(mac, adapter.MacAddr.data(), 6);
                return true;
            }
        }
    }
    // On a miss `address` stays as passed; when no adapter has a nonzero address, netmask and
    // gateway are left untouched too.
    if (haveFirst) {
        netmask = firstMask;
        gateway = firstGateway;
    }
    return false;
}

std::string CIPHelp::BroadcastAddress(const TAdapter& adapter, const TAdapterAddress& address) {
    // Every adapter that is not loopback gets the limited broadcast, whatever its CanBroadcast
    // flag.
    if (!adapter.Loopback) return "255.255.255.255";
    const std::uint32_t ip = DottedToHost(address.IP), mask = DottedToHost(address.Mask);
    return HostToDotted(mask ? (ip | ~mask) : ip);
}

CIPHelp& IPHelp() {
    // A function-local static: built on the first call, with initialization that the language
    // makes thread-safe.
    static CIPHelp help;
    return help;
}

std::uint32_t DottedToHost(const std::string& text) {
    in_addr addr{};
    if (inet_pton(AF_INET, text.c_str(), &addr) != 1) return 0;
    return ntohl(addr.s_addr);
}

std::string HostToDotted(std::uint32_t address) {
    in_addr addr{};
    addr.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr, text, sizeof text);
    return text;
}

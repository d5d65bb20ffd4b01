// Run keys: how the simulator process serves, whatever its devices.
#include "simkeys.h"
#include "simvalues.h"

namespace swpsim {

namespace {

bool SetBind(SimSettings& s, SimDevice&, const std::string& v) {
    std::uint32_t a;
    if (!Ip(v, a) || a == 0) return false;
    s.process.bindAddress = v;
    return true;
}

bool SetInterface(SimSettings& s, SimDevice&, const std::string& v) {
    // An empty name is refused, so an empty interfaceName can only come from the key never being
    // given.
    if (v.empty() || v.size() > 15) return false; // the longest interface name the system takes
    s.process.interfaceName = v;
    return true;
}

// Unlike bind, this accepts 0.0.0.0. The only requirement is that the address parses.
bool SetBroadcast(SimSettings& s, SimDevice&, const std::string& v) {
    std::uint32_t a;
    if (!Ip(v, a)) return false;
    s.process.broadcastAddress = v;
    return true;
}

} // namespace

// Every entry below has process set, so ApplyKey refuses each of these keys inside a [device]
// section.
std::vector<Key> ProcessKeys() {
    return {
        {"port", "N", "discovery and login port (default 5432; 0: any free port, shown in the READY line)",
         true,
         [](SimSettings& s, SimDevice&, const std::string& v) {
             // Values from 0 to 65535 fit the 16-bit field unchanged. 0 is accepted here.
             return NumberInto(v, 0, 65535, s.process.port);
         }},
        {"bind", "ADDR", "local IPv4 address to serve on (default: the interface's, or 127.0.0.1)", true,
         SetBind},
        {"interface", "NAME", "network interface to serve on (default: the one holding the bind address)",
         true, SetInterface},
        {"broadcast-address", "ADDR",
         "where broadcast answers go (default: the interface's broadcast address, 127.255.255.255 on "
         "loopback)",
         true, SetBroadcast},
        {"devices", "N",
         "number of devices; beyond the [device] sections they are generated from the defaults", true,
         [](SimSettings& s, SimDevice&, const std::string& v) {
             // The range is 1 to kMaxDevices (4096). The field's default of 0 therefore survives
             // only when this key is never given.
             return NumberInto(v, 1, kMaxDevices, s.process.devices);
         }},
        {"time-scale", "F", "product time runs F times faster (delays, WPS intervals, login time-outs)", true,
         [](SimSettings& s, SimDevice&, const std::string& v) { return Scale(v, s.process.timeScale); }},
        {"tie-to-interface", "0|1",
         "1 (default): sockets on 0.0.0.0 tied to the interface, falling back to 0 where the system refuses; "
         "0: a socket on the interface address, plus one on 255.255.255.255 that keeps only broadcasts "
         "that came in on the interface",
         true,
         [](SimSettings& s, SimDevice&, const std::string& v) { return Bool(v, s.process.tieToInterface); }},
        {"verbose", "0|1", "log every datagram and decision to stderr", true,
         [](SimSettings& s, SimDevice&, const std::string& v) { return Bool(v, s.process.verbose); }},
    };
}

} // namespace swpsim

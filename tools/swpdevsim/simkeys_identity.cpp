// Device keys: who the device is and its LAN address.
#include "simkeys.h"
#include "simvalues.h"

namespace swpsim {

namespace {

// Both the word and its numeric form are accepted. For example, "bridge" and "2" both store
// kModeBridge.
bool SetMode(SimSettings&, SimDevice& d, const std::string& v) {
    if (v == "ap" || v == "1")
        d.mode = kModeAp;
    else if (v == "bridge" || v == "2")
        d.mode = kModeBridge;
    else
        return false;
    return true;
}

// Only the two words are accepted. Since dhcp is a bool, "static" is stored as false.
bool SetIpMode(SimSettings&, SimDevice& d, const std::string& v) {
    if (v != "dhcp" && v != "static") return false;
    d.dhcp = v == "dhcp";
    return true;
}

} // namespace

// name goes through NameBytes, so \xHH escapes are decoded and the 255-byte limit counts the
// decoded bytes. password goes through Text, which keeps any backslash exactly as typed.
std::vector<Key> IdentityKeys() {
    return {
        {"name", "TEXT", "device name, \\xHH for any byte (generated devices add -0001, -0002, ...)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return NameBytes(v, 255, d.name); }},
        {"mac", "XX:XX:XX:XX:XX:XX", "device hardware address (generated devices count up from it)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return ParseMac(v, d.mac); }},
        {"password", "TEXT", "device password, the cipher key (default pylon; empty: the fixed key)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Text(v, d.password); }},
        {"mode", "ap|bridge", "device mode", false, SetMode},
        {"ip-mode", "dhcp|static", "how the device gets its address", false, SetIpMode},
        {"ip", "ADDR", "device LAN address", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Ip(v, d.ip); }},
        {"netmask", "ADDR", "device LAN netmask", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Ip(v, d.netmask); }},
        {"gateway", "ADDR", "device LAN gateway", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Ip(v, d.gateway); }},
    };
}

} // namespace swpsim

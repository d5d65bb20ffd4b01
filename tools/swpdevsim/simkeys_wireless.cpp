// Device keys: the wireless settings the client reads and writes.
#include "simkeys.h"
#include "simvalues.h"

#include <sstream>

namespace swpsim {

namespace {

// Each comma-separated part is trimmed and must be a number from 1 to 255, with at most 255 parts.
// For example, "1, 6,11" gives {1, 6, 11}.
bool SetChannels(SimSettings&, SimDevice& d, const std::string& v) {
    std::vector<std::uint8_t> list;
    if (v != "none") {
        std::stringstream ss(v);
        std::string part;
        while (std::getline(ss, part, ',')) {
            long long n;
            if (!Number(Trim(part), 1, 255, n) || list.size() >= 255) return false;
            list.push_back(static_cast<std::uint8_t>(n));
        }
    }
    // The list is assigned only after every part has passed, so a bad list leaves the previous
    // channels in place.
    d.channels = list;
    return true;
}

bool SetWepKey(SimSettings&, SimDevice& d, const std::string& v) {
    if (!Text(v, d.wepKey)) return false;
    // A key of 13 or 26 characters sets the flag to 1; these are the ASCII and hexadecimal lengths
    // of a 128-bit WEP key. Any other length, such as 5, gives 0.
    d.wepKeyLen = (v.size() == 13 || v.size() == 26) ? 1 : 0;
    return true;
}

} // namespace

std::vector<Key> WirelessKeys() {
    return {
        {"ssid", "TEXT", "wireless network name, \\xHH for any byte (at most 255 bytes; the client keeps 32)",
         false, [](SimSettings&, SimDevice& d, const std::string& v) { return NameBytes(v, 255, d.ssid); }},
        {"channel", "N", "wireless channel (0: automatic)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // The range is 0 to 255, and 0 stands for automatic channel choice.
             return NumberInto(v, 0, 255, d.stdChannel);
         }},
        {"ext-channel", "N", "extension channel", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             return NumberInto(v, 0, 255, d.extChannel);
         }},
        {"channels", "N,N,...|none", "channels the device allows, in its order", false, SetChannels},
        {"wl-mode", "0-9", "802.11 mode code", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Code(v, {}, 255, d.wlMode); }},
        {"security", "none|wep|wpa-psk|wpa", "security mode", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // Code stores each word's position: "none" 0, "wep" 1, "wpa-psk" 2, "wpa" 3. A raw
             // number from 0 to 255 is also taken, so "7" stores 7.
             return Code(v, {"none", "wep", "wpa-psk", "wpa"}, 255, d.security);
         }},
        {"auth", "open|shared|auto", "WEP authentication", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // "open" stores 0, "shared" 1 and "auto" 2. A number up to 255 is also accepted.
             return Code(v, {"open", "shared", "auto"}, 255, d.authMode);
         }},
        {"wep-key", "TEXT", "WEP key (its length sets the 64/128-bit flag)", false, SetWepKey},
        {"wep-key-index", "N", "WEP key index the device reports", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Code(v, {}, 255, d.wepKeyIndex); }},
        {"wpa-mode", "wpa|wpa2|auto", "WPA mode", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // "wpa" stores 0, "wpa2" 1 and "auto" 2. A raw code up to 255 is also accepted.
             return Code(v, {"wpa", "wpa2", "auto"}, 255, d.wpaMode);
         }},
        {"wpa-cipher", "tkip|aes|tkip-aes", "WPA cipher", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // "tkip" stores 0, "aes" 1 and "tkip-aes" 2. A number up to 255 is also accepted.
             return Code(v, {"tkip", "aes", "tkip-aes"}, 255, d.wpaCipher);
         }},
        {"passphrase", "TEXT", "WPA passphrase", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Text(v, d.passphrase); }},
    };
}

} // namespace swpsim

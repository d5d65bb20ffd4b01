/*
 * Checks and normalises what the user types: dotted IP fields, static IP settings, WEP keys, WPA
 * passphrases and WPS PINs. Most checks return a message key, or null when the input is accepted.
 * CheckStaticIPRules applies ten numbered rules in order and stops at the first that fails,
 * returning a key, an optional reason key and its arguments. The Text functions turn such results
 * into shown messages, giving an empty string on success.
 */
#include "link/inputcheck.h"

#include "app/messages.h"
#include "app/records.h"
#include "app/utils.h"
#include "link/iphelp.h"
#include "link/profilerules.h"

#include <cctype>

namespace {

// Trims spaces only; tabs and other blanks stay.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A field "holds a number" when, blanks trimmed, it is one to three digits worth at most 255.
bool FieldNumber(std::string_view field, std::uint32_t& value) {
    field = Trim(field);
    if (field.empty() || field.size() > 3) return false;
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value <= 255;
}

bool Address(const TIPFields& fields, std::uint32_t& address) {
    address = 0;
    for (const std::string& field : fields) {
        std::uint32_t part = 0;
        if (!FieldNumber(field, part)) return false;
        address = address << 8 | part;
    }
    return true;
}

} // namespace

// Empty text is not digit text; only ASCII 0-9 count.
bool IsDigitText(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Example: "10.0" gives {"10","0","",""}. With "1.2.3.4.5", the loop stops after the fourth field,
// so "5" is dropped.
TIPFields SplitDotted(std::string_view text) {
    TIPFields fields;
    for (std::size_t n = 0; n < 4; ++n) {
        const std::size_t dot = text.find('.');
        fields[n] = std::string(text.substr(0, dot));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return fields;
}

// Reads leading digits up to the first non-digit and caps the result at 255. Capping at 256 inside
// the loop keeps long digit runs from overflowing. Examples: "7a" gives 7, "300" gives 255, ""
// gives 0.
int IPFieldValue(std::string_view field) {
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 255) value = 256; // stays "256 or more"
    }
    return value > 255 ? 255 : value;
}

std::string IPFieldsText(const TIPFields& fields) {
    bool allEmpty = true;
    for (const auto& f : fields)
        allEmpty = allEmpty && f.empty();
    if (allEmpty) return {};
    std::string text;
    for (std::size_t n = 0; n < 4; ++n) {
        if (n) text += '.';
        text += std::to_string(IPFieldValue(fields[n]));
    }
    return text;
}

const char* ClassfulMask(int firstNumber) {
    if (firstNumber < 128) return "255.0.0.0";
    if (firstNumber < 192) return "255.255.0.0";
    return "255.255.255.0";
}

std::string ApplyLastNumberRule(const std::string& ipText) {
    const std::size_t dot = ipText.rfind('.');
    if (dot == std::string::npos) return ipText;
    const std::string last = ipText.substr(dot + 1);
    // "reads as the number 255": the decimal conversion of the part, blanks allowed around it.
    const std::string_view digits = Trim(last);
    // Eight digits at most keeps std::stoi within int range, so it cannot throw.
    if (digits.empty() || digits.size() > 8) return ipText;
    for (char c : digits)
        if (c < '0' || c > '9') return ipText;
    if (std::stoi(std::string(digits)) != 255) return ipText;
    return ipText.substr(0, dot + 1) + "254";
}

namespace {

// The usable addresses of the subnet of `address` under `mask`: its first and last host address as
// arguments of a reason, or nothing when the mask leaves no host addresses.
bool HostRange(std::uint32_t address, std::uint32_t mask, std::vector<std::string>& args) {
    const std::uint32_t network = address & mask, broadcast = network | ~mask;
    if (broadcast - network < 2) return false;
    args.push_back(HostToDotted(network + 1));
    args.push_back(HostToDotted(broadcast - 1));
    return true;
}

// Rules 5 and 10: the address is neither the network nor the broadcast address of its subnet.
TIPCheckFailure HostPartFailure(const char* key, std::uint32_t address, std::uint32_t mask) {
    // The arguments are the address, then the first and last host. With no host addresses at all,
    // the reason names the mask instead.
    TIPCheckFailure f{key, nullptr, {HostToDotted(address)}};
    if (!HostRange(address, mask, f.Args)) return {key, "ErMaskNoHosts", {HostToDotted(mask)}};
    f.Reason = (address & ~mask) == 0 ? "ErIPNetworkAddr" : "ErIPBroadcastAddr";
    return f;
}

} // namespace

TIPCheckFailure CheckStaticIPRules(const TIPFields& ip, const TIPFields& mask, const TIPFields& gateway,
                                   const std::string& lastLocalIP) {
    std::uint32_t a = 0, m = 0, g = 0;
    if (!Address(ip, a)) return {"ErIPAddr", "ErIPPartRange", {}};                              // 1
    if (a == 0 || a >= 0xE0000000u || (a >> 24) == 127) return {"ErIPAddr", "ErIPNotHost", {}}; // 2
    if (!Address(mask, m)) return {"ErSubnetMask", "ErIPPartRange", {}};                        // 3
    const std::uint32_t run = ~m + 1; // 4: ones from the top bit down
    if (m == 0 || m == 0xFFFFFFFFu || (run & (run - 1)) != 0) return {"ErSubnetMask", "ErMaskRun", {}};
    const std::uint32_t host = a & ~m; // 5
    // Passing rule 4 keeps ~m nonzero. Passing here needs at least four addresses in the subnet,
    // which is why HostRange cannot fail under rule 9.
    if (host == 0 || host == ~m) return HostPartFailure("ErIPAddr", a, m);
    // Compares the normalised text with the given text exactly, so any difference in form counts
    // as a different address.
    if (IPFieldsText(ip) == lastLocalIP) return {"ErIPSameAsLocahost", nullptr, {}}; // 6
    // An empty gateway means none, and the address is accepted.
    if (IPFieldsText(gateway).empty()) return {};                                    // 7
    if (!Address(gateway, g)) return {"ErDefaultGateway", "ErIPPartRange", {}};      // 8
    if ((g & m) != (a & m)) {                                                        // 9
        TIPCheckFailure f{"ErDefaultGateway", "ErGatewaySubnet", {}};
        HostRange(a, m, f.Args);
        return f;
    }
    // Host bits of all zeros marks the network address, and host bits of all ones (g | m all ones)
    // marks the broadcast address.
    if ((g & ~m) == 0 || (g | m) == 0xFFFFFFFFu) return HostPartFailure("ErDefaultGateway", g, m); // 10
    return {};
}

const char* CheckStaticIP(const TIPFields& ip, const TIPFields& mask, const TIPFields& gateway,
                          const std::string& lastLocalIP) {
    return CheckStaticIPRules(ip, mask, gateway, lastLocalIP).Key;
}

std::string IPCheckFailureText(const TIPCheckFailure& failure) {
    if (!failure.Key) return {};
    const std::string reason = failure.Reason ? MessageTextWith(failure.Reason, failure.Args) : std::string();
    return WithReason(MessageText(failure.Key), reason);
}

// On failure, `setting` is left untouched. An empty gateway is stored as 0.
TIPCheckFailure ComposeStaticIP(tag_IP_SETTING& setting, const TIPFields& ip, const TIPFields& mask,
                                const TIPFields& gateway, const std::string& lastLocalIP) {
    TIPCheckFailure failure = CheckStaticIPRules(ip, mask, gateway, lastLocalIP);
    if (failure.Key) return failure;
    setting.IPAddr = DottedToHost(IPFieldsText(ip)); // empty text is 0
    setting.NetMask = DottedToHost(IPFieldsText(mask));
    setting.Gateway = DottedToHost(IPFieldsText(gateway));
    return failure;
}

// Any length code other than the 128-bit one, including an unknown one, gets 10.
int WepKeyMaxLength(int lengthCode) {
    return lengthCode == WEP_LENGTH_128 ? 26 : 10;
}

// Returns 0 for a text key of half length (5 or 13 characters) and 1 for a full-length hex key (10
// or 26 digits). Everything else gets -1 with message keys. Example for 64-bit: "abcde" gives 0,
// "0123456789" gives 1, "012345678g" gives -1 with ER_WEP64Hex.
TWepKeyCheck CheckWepKey(int lengthCode, std::string_view key) {
    const std::size_t max = static_cast<std::size_t>(WepKeyMaxLength(lengthCode));
    if (key.size() == max / 2) return {0, nullptr, nullptr};
    const bool full = key.size() == max;
    if (full && IsHexText(key)) return {1, nullptr, nullptr};
    const bool hex = full; // the right length for a hexadecimal key, with a wrong character
    if (lengthCode == WEP_LENGTH_64) return {-1, hex ? "ER_WEP64Hex" : "ER_WEP64", "ER_WEP64_Lengths"};
    if (lengthCode == WEP_LENGTH_128) return {-1, hex ? "ER_WEP128Hex" : "ER_WEP128", "ER_WEP128_Lengths"};
    return {-1, "ER_WEPKey", "ER_WEP64_Lengths"};
}

std::string WepKeyFailureText(const TWepKeyCheck& check) {
    if (!check.Key) return {};
    return WithReason(MessageText(check.Key), check.Lengths ? MessageText(check.Lengths) : std::string());
}

// Example: 7 characters gives ER_PSKKey, 8 to 63 characters of any kind pass, and 64 characters
// must all be hex.
const char* CheckPassphrase(std::string_view passphrase) {
    if (passphrase.size() == 64) return IsHexText(passphrase) ? nullptr : "ER_PSKKeyHex";
    if (passphrase.size() >= 8 && passphrase.size() <= 63) return nullptr;
    return "ER_PSKKey";
}

// Any mode requires eight characters; only access point mode also applies IsValidWpsPin.
const char* CheckWpsPin(std::string_view pin, int deviceMode) {
    if (pin.size() != 8) return "ER_PIN_Code";
    if (deviceMode == DEVICE_AP && !IsValidWpsPin(pin)) return "ER_PIN_Code";
    return nullptr;
}

// Reports the check digit only for eight digits in access point mode, so the fault shown names the
// check digit rather than the format.
const char* WpsPinCheckDigitFault(std::string_view pin, int deviceMode) {
    if (deviceMode != DEVICE_AP || pin.size() != 8 || !IsDigitText(pin)) return nullptr;
    return IsValidWpsPin(pin) ? nullptr : "ER_PIN_CheckDigit";
}

// Example: "12345670", if accepted, gives the value 12345670. Eight digits fit easily in 32 bits.
TWpsPinCheck AcceptWpsPin(std::string_view pin, int deviceMode) {
    if (!IsDigitText(pin) || CheckWpsPin(pin, deviceMode))
        return {"ER_PIN_Code", WpsPinCheckDigitFault(pin, deviceMode), 0};
    std::uint32_t value = 0; // 8 digits: at most 99999999
    for (char c : pin)
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    return {nullptr, nullptr, value};
}

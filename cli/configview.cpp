/*
 * Turns the device's IP and wireless records into labeled text fields for people or JSON objects
 * for scripts, and turns its mode codes into display text or option words. A code that has a table
 * entry shows that entry's text. A code with no entry shows as its number in parentheses, so an
 * unknown value still reaches the user. The text and JSON forms add security fields by the same
 * rule: only WEP and WPA-PSK get fields of their own.
 */
#include "cli/configview.h"

#include "app/globalvar.h"
#include "link/iphelp.h"
#include "link/profilerules.h"

#include <QJsonArray>

#include <cstdio>

namespace {

// Looks the code up in a text table; when there is no entry, code 9 comes back as "(9)".
template <std::size_t N> std::string Coded(const std::string (&texts)[N], int code) {
    if (const std::string* text = CodeText(texts, code)) return *text;
    // Appended piece by piece: GCC 12 at -O3 warns of a false overlap in "(" + std::string.
    std::string text = "(";
    text += std::to_string(code);
    text += ')';
    return text;
}

std::string PinText(std::uint32_t pin) {
    // Sixteen bytes hold the ten digits of the largest 32-bit value plus the terminator. The PIN
    // is zero-padded to eight digits, so 1234567 shows as "01234567".
    char text[16];
    std::snprintf(text, sizeof text, "%08u", static_cast<unsigned>(pin));
    return text;
}

} // namespace

std::string ChannelsText(const tag_WL_PROFILE& profile) {
    std::string text;
    for (std::uint8_t ch : profile.ChannelList) {
        // A zero ends the list, so {1, 6, 11, 0, ...} gives "1 6 11"; a list with no zero is read
        // to its end.
        if (ch == 0) break;
        if (!text.empty()) text += ' ';
        text += std::to_string(ch);
    }
    return text;
}

std::string WlModeText(int wlMode) {
    return Coded(g_Var.WlModeStr, wlMode);
}

std::string WlModeWord(int wlMode) {
    return CodeWord(kWlModeWords, wlMode);
}

std::string ModeText(int deviceMode) {
    if (deviceMode == DEVICE_AP) return "access point";
    if (deviceMode == DEVICE_WBRIDGE) return "bridge (AP client)";
    return "unknown (" + std::to_string(deviceMode) + ")";
}

QString ModeWord(int deviceMode) {
    if (deviceMode == DEVICE_AP) return "ap";
    if (deviceMode == DEVICE_WBRIDGE) return "bridge";
    return QString::number(deviceMode);
}

std::string AddressText(std::uint32_t address, bool gateway) {
    if (address == 0 || (gateway && address == 0xFFFFFFFFu)) return {};
    return HostToDotted(address);
}

TFieldList IPFields(const tag_IP_SETTING& ip) {
    return {{"IP mode", ip.DHCP ? "automatic (DHCP)" : "static"},
            {"IP address", AddressText(ip.IPAddr)},
            {"Subnet mask", AddressText(ip.NetMask)},
            {"Gateway", AddressText(ip.Gateway, true)}};
}

QJsonObject IPJson(const tag_IP_SETTING& ip) {
    return {{"dhcp", ip.DHCP != 0},
            {"address", QString::fromStdString(AddressText(ip.IPAddr))},
            {"netmask", QString::fromStdString(AddressText(ip.NetMask))},
            {"gateway", QString::fromStdString(AddressText(ip.Gateway, true))}};
}

TFieldList WirelessFields(const tag_WL_PROFILE& p) {
    // A StdChannel of 0 shows as "automatic" here, while the JSON form gives the raw 0.
    TFieldList fields = {
        {"SSID", PrintableName(FieldText(p.SSID))},
        {"Channel", p.StdChannel ? std::to_string(p.StdChannel) : "automatic"},
        {"Channels allowed", ChannelsText(p)},
        {"Security", Coded(g_Var.SecurityStr, p.SecurityMode)},
    };
    // Any other security mode adds no fields beyond the four above and the PIN.
    if (p.SecurityMode == SECURITY_WEP) {
        fields.push_back({"WEP key length", Coded(g_Var.WepLenStr, p.WepKeyLen)});
        fields.push_back({"Authentication", Coded(g_Var.AuthenStr, p.AuthMode)});
    } else if (p.SecurityMode == SECURITY_WPA_PSK) {
        fields.push_back({"WPA mode", Coded(g_Var.WpaModeStr, p.WpaMode)});
        fields.push_back({"Cipher", Coded(g_Var.CipherStr, p.WpaCipher)});
    }
    fields.push_back({"WPS PIN", PinText(p.WpsPin)});
    return fields;
}

QJsonObject WirelessJson(const tag_WL_PROFILE& p) {
    QJsonArray channels;
    for (std::uint8_t ch : p.ChannelList) {
        if (ch == 0) break;
        channels.append(ch);
    }
    QJsonObject o{{"ssid", JsonName(FieldText(p.SSID))},
                  {"channel", p.StdChannel},
                  {"ext_channel", p.ExtChannel},
                  {"channels", channels},
                  {"security", CodeWord(kSecurityWords, p.SecurityMode, "other")},
                  {"wps_pin", QString::fromStdString(PinText(p.WpsPin))}};
    if (p.SecurityMode == SECURITY_WEP) {
        // Any key length code other than WEP_LENGTH_128 is reported as 64.
        o["wep_length"] = p.WepKeyLen == WEP_LENGTH_128 ? 128 : 64;
        o["auth"] = CodeWord(kAuthWords, p.AuthMode, "auto");
    } else if (p.SecurityMode == SECURITY_WPA_PSK) {
        o["wpa"] = CodeWord(kWpaModeWords, p.WpaMode, "auto");
        o["cipher"] = CodeWord(kCipherWords, p.WpaCipher, "tkip-aes");
    }
    return o;
}

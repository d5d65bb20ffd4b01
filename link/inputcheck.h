// The checks of typed settings shared by the pages and the console tool. Each returns the [Message] key of
// the first failure, or nullptr when the input passes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tag_IP_SETTING;

// True for text of one or more decimal digits and nothing else.
bool IsDigitText(std::string_view text);

// The four field texts of an IPv4 address as typed (leftmost first).
using TIPFields = std::array<std::string, 4>;

// Splits dotted text into four fields the way the address control takes it: parts beyond the fourth are
// dropped, missing parts are empty.
TIPFields SplitDotted(std::string_view text);
// The control's value of one field: the digits before the first other character, 0 when none, at most 255.
int IPFieldValue(std::string_view field);
// The control's dotted text: empty when all four fields are empty, otherwise the four values joined by ".".
std::string IPFieldsText(const TIPFields& fields);
// The classful mask proposed for an address that starts with `firstNumber`.
const char* ClassfulMask(int firstNumber);

// An address text whose last number is 255 is changed to end in 254; any other text comes back unchanged.
std::string ApplyLastNumberRule(const std::string& ipText);

// A refused static address: the [Message] key of the message's first line, and of the rule broken beneath it
// (nullptr when the first line says it all) with the values its text names, in order.
struct TIPCheckFailure {
    const char* Key = nullptr; // nullptr: the input passes
    const char* Reason = nullptr;
    std::vector<std::string> Args;
};

// The static address rules 1 to 10, in order: address, mask, host part, the local adapter's own address
// (`lastLocalIP`, compared as text), then the optional gateway. Keys: "ErIPAddr", "ErSubnetMask",
// "ErIPSameAsLocahost", "ErDefaultGateway". Reasons: "ErIPPartRange" (a part empty or beyond 255),
// "ErIPNotHost", "ErMaskRun", "ErMaskNoHosts", "ErIPNetworkAddr" and "ErIPBroadcastAddr" (address or gateway;
// the address, then the subnet's first and last usable address), "ErGatewaySubnet" (that range).
TIPCheckFailure CheckStaticIPRules(const TIPFields& ip, const TIPFields& mask, const TIPFields& gateway,
                                   const std::string& lastLocalIP);
// The key of CheckStaticIPRules alone.
const char* CheckStaticIP(const TIPFields& ip, const TIPFields& mask, const TIPFields& gateway,
                          const std::string& lastLocalIP);
// The whole text of a refusal: the first line, then the rule broken as a paragraph of its own.
std::string IPCheckFailureText(const TIPCheckFailure& failure);
// A static-IP change as the IP page and `swpctl set-ip static` compose it: when the rules pass, `setting`
// takes the address, mask and gateway as typed (an empty address is 0); everything else of it, DHCP and the
// DNS servers included, stays. A refusal leaves `setting` as it was.
TIPCheckFailure ComposeStaticIP(tag_IP_SETTING& setting, const TIPFields& ip, const TIPFields& mask,
                                const TIPFields& gateway, const std::string& lastLocalIP);

struct TWepKeyCheck {
    int Format;                    // 0 ASCII key, 1 hexadecimal key, -1 refused
    const char* Key;               // the [Message] key when refused, else nullptr
    const char* Lengths = nullptr; // when refused: the [Message] key naming the lengths of the key length
};
// Length code 0 (64 bit: 5 characters or 10 hex digits) or 1 (128 bit: 13 characters or 26 hex digits); any
// other code is judged as 64 bit. Refusals: "ER_WEP64Hex"/"ER_WEP64", "ER_WEP128Hex"/"ER_WEP128", and
// "ER_WEPKey" for codes other than 0 and 1; lengths "ER_WEP128_Lengths" for code 1, else "ER_WEP64_Lengths".
TWepKeyCheck CheckWepKey(int lengthCode, std::string_view key);
// The whole text of a refused key: the first line, then the allowed lengths as a paragraph of its own.
std::string WepKeyFailureText(const TWepKeyCheck& check);
// The maximum key length for a length code: 26 for 128 bit, 10 otherwise.
int WepKeyMaxLength(int lengthCode);

// 8 to 63 characters of any kind, or exactly 64 hexadecimal digits. Refusals: "ER_PSKKeyHex", "ER_PSKKey".
const char* CheckPassphrase(std::string_view passphrase);

// A WPS PIN to send: 8 characters; in access-point mode also decimal digits with a valid checksum.
// Refusal: "ER_PIN_Code".
const char* CheckWpsPin(std::string_view pin, int deviceMode);
// "ER_PIN_CheckDigit" for a PIN that is complete (8 decimal digits) but fails its check digit where the
// check applies (access-point mode); nullptr otherwise, an incomplete PIN included.
const char* WpsPinCheckDigitFault(std::string_view pin, int deviceMode);
// A PIN accepted for the WPS request (typed, given to swpctl, or the device's own): decimal digits that
// CheckWpsPin passes. Refused: Key "ER_PIN_Code" and, for a complete PIN with a wrong check digit, Reason
// "ER_PIN_CheckDigit"; accepted: Key nullptr and the PIN's Value.
struct TWpsPinCheck {
    const char* Key = nullptr;
    const char* Reason = nullptr;
    std::uint32_t Value = 0;
};
TWpsPinCheck AcceptWpsPin(std::string_view pin, int deviceMode);

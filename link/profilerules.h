// The wireless profile rules shared by the profile pages and swpctl: the reset when no security is chosen,
// the cipher that goes with a WPA mode, and what the pages preselect from the device or the picked access
// point. Pure functions on the records.
#pragma once

#include "app/records.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The codes of the wireless profile's settings as the device sends and takes them. Unscoped, so that a
// record field (a plain number that may hold a code the device invented) compares with them directly.
// SecurityMode: the first three are offered on the security page and by swpctl.
enum SecurityCode : int {
    SECURITY_NONE = 0,
    SECURITY_WEP = 1,
    SECURITY_WPA_PSK = 2,
    SECURITY_WPA = 3, // reported by a device set up elsewhere; never offered
};
// AuthMode: WEP authentication; automatic is offered in access-point mode only.
enum AuthCode : int { AUTH_OPEN = 0, AUTH_SHARED = 1, AUTH_AUTO = 2 };
// WepKeyLen.
enum WepLengthCode : int { WEP_LENGTH_64 = 0, WEP_LENGTH_128 = 1 };
// WpaMode and WpaCipher.
enum WpaModeCode : int { WPA_MODE_WPA = 0, WPA_MODE_WPA2 = 1, WPA_MODE_AUTO = 2 };
enum CipherCode : int { CIPHER_TKIP = 0, CIPHER_AES = 1, CIPHER_AUTO = 2 };
// WlMode, the 802.11 mode; the device never reports it.
enum WlModeCode : int {
    WL_MODE_BG = 0,
    WL_MODE_B = 1,
    WL_MODE_A = 2,
    WL_MODE_ABG = 3,
    WL_MODE_G = 4,
    WL_MODE_ABGN = 5,
    WL_MODE_N = 6,
    WL_MODE_GN = 7,
    WL_MODE_AN = 8,
    WL_MODE_BGN = 9,
};
// Codes of a surveyed access point: its Cipher and its AuthType.
enum SurveyCipherCode : int { AP_CIPHER_NONE = 0, AP_CIPHER_WEP = 1 };
enum SurveyAuthCode : int { AP_AUTH_WPA_PSK = 2, AP_AUTH_WPA2_PSK = 3, AP_AUTH_WPA_WPA2_PSK = 4 };

// The word swpctl reads and writes for a code: one table per setting, in code order. The shown texts are
// the ini's (the [String] groups, also in code order).
struct TCodeWord {
    int Code;
    const char* Word;
};
inline constexpr TCodeWord kSecurityWords[] = {
    {SECURITY_NONE, "none"}, {SECURITY_WEP, "wep"}, {SECURITY_WPA_PSK, "wpa-psk"}, {SECURITY_WPA, "wpa"}};
inline constexpr TCodeWord kAuthWords[] = {{AUTH_OPEN, "open"}, {AUTH_SHARED, "shared"}, {AUTH_AUTO, "auto"}};
inline constexpr TCodeWord kWepLengthWords[] = {{WEP_LENGTH_64, "64"}, {WEP_LENGTH_128, "128"}};
inline constexpr TCodeWord kWpaModeWords[] = {
    {WPA_MODE_WPA, "wpa"}, {WPA_MODE_WPA2, "wpa2"}, {WPA_MODE_AUTO, "auto"}};
inline constexpr TCodeWord kCipherWords[] = {
    {CIPHER_TKIP, "tkip"}, {CIPHER_AES, "aes"}, {CIPHER_AUTO, "tkip-aes"}};
inline constexpr TCodeWord kWlModeWords[] = {
    {WL_MODE_BG, "bg"},     {WL_MODE_B, "b"}, {WL_MODE_A, "a"},   {WL_MODE_ABG, "abg"}, {WL_MODE_G, "g"},
    {WL_MODE_ABGN, "abgn"}, {WL_MODE_N, "n"}, {WL_MODE_GN, "gn"}, {WL_MODE_AN, "an"},   {WL_MODE_BGN, "bgn"}};

// What the security page and swpctl offer, in the order shown (WPA-PSK's enterprise sibling is not offered).
inline constexpr int kOfferedSecurity[] = {SECURITY_NONE, SECURITY_WEP, SECURITY_WPA_PSK};
// The 802.11 modes offered, the first preselected.
inline constexpr int kOfferedWlModes[] = {WL_MODE_BGN, WL_MODE_BG, WL_MODE_N};

// The word of `code` in `words`; `fallback` when the table has none.
const char* CodeWord(std::span<const TCodeWord> words, int code, const char* fallback = "");
// The code of `word` in `words`, only among `offered` when that is not empty; nullopt when none matches.
std::optional<int> WordCode(std::span<const TCodeWord> words, std::string_view word,
                            std::span<const int> offered = {});
// Whether `code` is one of the table's.
bool KnownCode(std::span<const TCodeWord> words, int code);
// The shown text of a code from a text group indexed by code; nullptr for a code the group does not cover.
template <std::size_t N> const std::string* CodeText(const std::string (&texts)[N], int code) {
    return code >= 0 && static_cast<std::size_t>(code) < N ? &texts[code] : nullptr;
}

// "None" chosen on the security page: authentication open, 64-bit key length, key index 1, no WEP key, WPA
// mode and cipher automatic, no passphrase.
void ResetSecurity(tag_WL_PROFILE& profile);
// True when the device's channel list allows `channel` (0 is automatic; no list allows any).
bool ChannelAllowed(const tag_WL_PROFILE& profile, int channel);

// The cipher that goes with a WPA mode: WPA TKIP, WPA2 AES, any other mode TKIP and AES. It is also the
// index of the cipher text the passphrase page shows.
int CipherForWpaMode(int wpaMode);
// The passphrase page stores the cipher by comparing the text it shows with the three cipher texts in
// order (TKIP, AES, automatic); the first match wins, no match is automatic. Equal texts from the ini thus
// give the earlier cipher.
int CipherFromShownText(const std::string& shown, const std::string (&cipherTexts)[3]);

// Security page: in access-point mode what the device uses now, so that Next never opens a protected network
// by itself - none, WEP, or WPA-PSK for WPA-PSK and for the enterprise WPA the page does not offer (the user
// must still type a key); in bridge mode what the picked access point uses - none, WEP, or WPA-PSK for the
// pre-shared-key types (enterprise and unnamed types fall back to none).
int PreselectSecurity(int deviceMode, int profileSecurity, const tag_AP_ROFIILE& surveyAP);
// WEP page authentication: the profile's in access-point mode (automatic when it has none of the three);
// open in bridge mode, where automatic is not offered.
int PreselectAuthMode(int deviceMode, int profileAuthMode);
// Passphrase page WPA mode: the profile's in access-point mode (automatic when it has none of the three);
// in bridge mode the picked access point's: WPA-PSK gives WPA, WPA2-PSK WPA2, anything else automatic.
int PreselectWpaMode(int deviceMode, int profileWpaMode, const tag_AP_ROFIILE& surveyAP);

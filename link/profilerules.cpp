/*
 * Converts setting codes to and from the words swpctl uses by scanning the shared tables, and
 * holds the wireless profile rules the pages and swpctl apply: clearing the security fields,
 * pairing a cipher with a WPA mode, reading back a shown cipher text, choosing what a page
 * preselects, and checking a channel against the device's list. In access-point mode the
 * preselection comes from the device's profile; otherwise it comes from the surveyed access point.
 * Every function works only on its arguments and keeps no state.
 */
#include "link/profilerules.h"

#include <algorithm>
#include <cstring>

const char* CodeWord(std::span<const TCodeWord> words, int code, const char* fallback) {
    // Linear scan, so the first entry with the code wins; for example CodeWord(kCipherWords,
    // CIPHER_AUTO) gives "tkip-aes", and code 7 gives `fallback`.
    for (const TCodeWord& w : words)
        if (w.Code == code) return w.Word;
    return fallback;
}

std::optional<int> WordCode(std::span<const TCodeWord> words, std::string_view word,
                            std::span<const int> offered) {
    for (const TCodeWord& w : words) {
        // Exact, case-sensitive comparison with the table's word.
        if (word != w.Word) continue;
        // An empty `offered` allows every code. With kOfferedSecurity, the word "wpa" matches
        // SECURITY_WPA (3), which is not offered, so the result is nullopt.
        if (!offered.empty() && std::find(offered.begin(), offered.end(), w.Code) == offered.end()) continue;
        return w.Code;
    }
    return std::nullopt;
}

bool KnownCode(std::span<const TCodeWord> words, int code) {
    return std::any_of(words.begin(), words.end(), [code](const TCodeWord& w) { return w.Code == code; });
}

void ResetSecurity(tag_WL_PROFILE& profile) {
    profile.AuthMode = AUTH_OPEN;
    profile.WepKeyLen = WEP_LENGTH_64;
    profile.WepKeyIndex = 1;
    // Zeroes the whole array, not just the leading text, so no bytes of an earlier key remain.
    std::memset(profile.WepKey, 0, sizeof profile.WepKey);
    profile.WpaMode = WPA_MODE_AUTO;
    profile.WpaCipher = CIPHER_AUTO;
    std::memset(profile.Passphrase, 0, sizeof profile.Passphrase);
}

int CipherForWpaMode(int wpaMode) {
    switch (wpaMode) {
    case WPA_MODE_WPA:
        return CIPHER_TKIP;
    case WPA_MODE_WPA2:
        return CIPHER_AES;
    default:
        // Every mode other than WPA and WPA2 gets the automatic cipher, which keeps the result a
        // valid index into a three-text group.
        return CIPHER_AUTO;
    }
}

int CipherFromShownText(const std::string& shown, const std::string (&cipherTexts)[3]) {
    // The text group is indexed by cipher code, which relies on TKIP being 0 and AES being 1.
    if (shown == cipherTexts[CIPHER_TKIP]) return CIPHER_TKIP;
    if (shown == cipherTexts[CIPHER_AES]) return CIPHER_AES;
    return CIPHER_AUTO;
}

int PreselectSecurity(int deviceMode, int profileSecurity, const tag_AP_ROFIILE& surveyAP) {
    if (deviceMode == DEVICE_AP) {
        switch (profileSecurity) {
        case SECURITY_WEP:
            return SECURITY_WEP;
        case SECURITY_WPA_PSK:
        case SECURITY_WPA:
            return SECURITY_WPA_PSK;
        default:
            return SECURITY_NONE;
        }
    }
    // The cipher is tested before the authentication type, so an access point reporting cipher
    // NONE gives none whatever its AuthType says.
    switch (surveyAP.Cipher) {
    case AP_CIPHER_NONE:
        return SECURITY_NONE;
    case AP_CIPHER_WEP:
        return SECURITY_WEP;
    default:
        break;
    }
    const int auth = surveyAP.AuthType;
    const bool preShared =
        auth == AP_AUTH_WPA_PSK || auth == AP_AUTH_WPA2_PSK || auth == AP_AUTH_WPA_WPA2_PSK;
    // For example, Cipher 2 with AuthType 3 (WPA2-PSK) gives WPA-PSK, and AuthType 5 gives none.
    return preShared ? SECURITY_WPA_PSK : SECURITY_NONE;
}

int PreselectAuthMode(int deviceMode, int profileAuthMode) {
    if (deviceMode != DEVICE_AP) return AUTH_OPEN;
    // For example, an access-point profile holding auth mode 7 preselects AUTH_AUTO.
    return KnownCode(kAuthWords, profileAuthMode) ? profileAuthMode : AUTH_AUTO;
}

int PreselectWpaMode(int deviceMode, int profileWpaMode, const tag_AP_ROFIILE& surveyAP) {
    if (deviceMode == DEVICE_AP)
        return KnownCode(kWpaModeWords, profileWpaMode) ? profileWpaMode : WPA_MODE_AUTO;
    switch (surveyAP.AuthType) {
    case AP_AUTH_WPA_PSK:
        return WPA_MODE_WPA;
    case AP_AUTH_WPA2_PSK:
        return WPA_MODE_WPA2;
    default:
        return WPA_MODE_AUTO;
    }
}

bool ChannelAllowed(const tag_WL_PROFILE& profile, int channel) {
    if (channel == 0 || profile.ChannelList[0] == 0) return true; // automatic, or no list to judge by
    // The list ends at its first 0 or at the end of the array. With {1, 6, 11, 0}, channel 6 is
    // allowed and channel 13 is not.
    for (std::uint8_t ch : profile.ChannelList) {
        if (ch == 0) break;
        if (ch == channel) return true;
    }
    return false;
}

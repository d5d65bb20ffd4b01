// The wireless profile rules shared by the profile pages and swpctl: the reset when no security is chosen,
// the cipher that goes with a WPA mode, and what the pages preselect from the device or the picked access
// point. Pure functions on the records.
#pragma once

#include "app/records.h"

#include <string>

// SecurityMode codes offered on the security page.
constexpr int SECURITY_NONE = 0;
constexpr int SECURITY_WEP = 1;
constexpr int SECURITY_WPA_PSK = 2;
// Reported by a device set up elsewhere; never offered.
constexpr int SECURITY_WPA = 3;
// AuthMode (WEP authentication), WpaMode and WpaCipher codes.
constexpr int AUTH_OPEN = 0;
constexpr int AUTH_SHARED = 1;
constexpr int AUTH_AUTO = 2;
constexpr int WPA_MODE_WPA = 0;
constexpr int WPA_MODE_WPA2 = 1;
constexpr int WPA_MODE_AUTO = 2;
constexpr int CIPHER_TKIP = 0;
constexpr int CIPHER_AES = 1;
constexpr int CIPHER_AUTO = 2;
// Codes of a surveyed access point: its Cipher and its AuthType.
constexpr int AP_CIPHER_NONE = 0;
constexpr int AP_CIPHER_WEP = 1;
constexpr int AP_AUTH_WPA_PSK = 2;
constexpr int AP_AUTH_WPA2_PSK = 3;
constexpr int AP_AUTH_WPA_WPA2_PSK = 4;

// "None" chosen on the security page: authentication open, 64-bit key length, key index 1, no WEP key, WPA
// mode and cipher automatic, no passphrase.
void ResetSecurity(tag_WL_PROFILE& profile);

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

// The waits of the wireless pages and two profile rules they share with the console tool, in one place.
#pragma once

#include "app/globalvar.h"
#include "app/records.h"

#include <cstdint>
#include <cstring>
#include <string>

// How long the pages wait for the device, in milliseconds of product time.
constexpr std::uint32_t WAIT_GET_MODE = 3000;
constexpr std::uint32_t WAIT_SET_MODE = 28000;
constexpr std::uint32_t WAIT_WL_SETTING = 60000;
constexpr std::uint32_t WAIT_GET_CONFIG = 15000;
constexpr std::uint32_t WAIT_LOGIN = 5000;
// The device settles this long after accepting a change.
constexpr std::uint32_t PAUSE_AFTER_CHANGE = 3000;

// Security "None" clears what the other security modes would send.
inline void ResetSecurity(tag_WL_PROFILE& p) {
    p.AuthMode = 0;
    p.WepKeyLen = 0;
    p.WepKeyIndex = 1;
    std::memset(p.WepKey, 0, sizeof p.WepKey);
    p.WpaMode = 2;
    p.WpaCipher = 2;
    std::memset(p.Passphrase, 0, sizeof p.Passphrase);
}

// The cipher follows the text shown for it: TKIP, AES, or both; the first match wins when the ini gives
// two ciphers the same text.
inline int CipherOfShownText(const std::string& shown) {
    if (shown == g_Var.CipherStr[0]) return 0;
    if (shown == g_Var.CipherStr[1]) return 1;
    return 2;
}

// A site survey row built for a test: the fields it names, the others as a WPA2-PSK access point on channel 6
// reports them, without icon, WPS or head flag, and with a zero BSSID.
#pragma once

#include "app/records.h"

#include <cstdint>
#include <string>

inline tag_AP_ROFIILE SurveyEntry(const std::string& ssid, int signal, int channel = 6, int cipher = 3,
                                  int auth = 3, int icon = 0, int wps = 0, int head = 0) {
    tag_AP_ROFIILE e;
    e.SSID = ssid;
    e.Signal = signal;
    e.Channel = channel;
    e.Cipher = static_cast<std::uint8_t>(cipher);
    e.AuthType = static_cast<std::uint8_t>(auth);
    e.IconFlag = static_cast<std::uint8_t>(icon);
    e.WpsFlag = static_cast<std::uint8_t>(wps);
    e.HeadFlag = static_cast<std::uint8_t>(head);
    return e;
}

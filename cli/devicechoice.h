// Which device a command names: a MAC address, the number discover prints, or a name; and when a discovery
// may stop because that device has answered.
#pragma once

#include "app/records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// After a device of the wanted name answered, a search goes on this long (product time) so that a namesake
// answering the same broadcast is still heard and the name can be called ambiguous.
constexpr std::uint32_t NameSettle = 250;

struct TDeviceChoice {
    enum TKind { Mac, Index, Name } Kind = Name;
    std::uint8_t MacAddr[6] = {};
    std::size_t Number = 0; // Index: 1 for the first device that answered
    std::string Text;       // as given
};

// "02:53:57:50:00:01" or "02-53-57-50-00-01", any case.
bool ParseMac(const std::string& text, std::uint8_t mac[6]);
// Text that looks like a MAC address (four or more colons, or five or more dashes between groups of one or
// two letters and digits), whether or not it is a valid one: it is never taken for a device name.
bool LooksLikeMac(const std::string& text);

// Reads DEVICE; false with `error` set for a text shaped like a MAC address that is not a valid one.
bool ParseDeviceChoice(const std::string& text, TDeviceChoice& choice, std::string& error);

struct TDeviceMatch {
    const tag_DEVICE_INFO* Device = nullptr; // the chosen device, null when none (or several) match
    std::size_t Count = 0;                   // how many devices match (names may repeat)
};
// The device `choice` names among the devices found, in order of answer. By name an exact match wins,
// otherwise the name in any case.
TDeviceMatch MatchDevice(const std::vector<tag_DEVICE_INFO>& devices, const TDeviceChoice& choice);

// The waits the device pages pass to the engine, by name. Temporary home until the shared header of the
// link's page waits lands; the names stay.
#pragma once

#include <cstdint>

// The device list page's discovery, and the page's own backstop should the engine's end never come.
constexpr std::uint32_t WAIT_DISCOVER = 4000;
constexpr std::uint32_t DISCOVER_BACKSTOP = 10000;
// The password page's login and configuration read.
constexpr std::uint32_t WAIT_LOGIN = 5000;
constexpr std::uint32_t WAIT_GET_CONFIG = 15000;
// The IP setting: the device needs longer to apply a change to DHCP than a fixed address.
constexpr std::uint32_t WAIT_IP_SETTING_IP_PAGE = 32000;
constexpr std::uint32_t WAIT_IP_SETTING_METHOD_PAGE = 35000;
// The pause between an accepted change and the configuration read that shows the device's new state.
constexpr std::uint32_t PAUSE_AFTER_CHANGE = 3000;

// The waits the pages pass with their requests and the pauses they make, named after what they wait for.
// The login, configuration-read and pause waits are the request pattern's own; their page names here are
// the same values, so the two can never drift apart.
#pragma once

#include "link/requestpattern.h"

#include <cstdint>

// Device list page: a discovery collects answers this long; its search timer is the backstop should the
// engine's time-out never come.
constexpr std::uint32_t WAIT_DISCOVER = 4000;
constexpr std::uint32_t DISCOVER_BACKSTOP = 10000;

// Every login of a page, and the configuration read after an accepted change.
constexpr std::uint32_t WAIT_LOGIN = PATTERN_LOGIN_WAIT;
constexpr std::uint32_t WAIT_GET_CONFIG = PATTERN_CONFIG_WAIT;
// The device mode page asks for the mode on entry.
constexpr std::uint32_t WAIT_GET_MODE = 3000;

// The IP setting: the set-up method page sends DHCP, the IP page a static address.
constexpr std::uint32_t WAIT_IP_SETTING_METHOD_PAGE = 35000;
constexpr std::uint32_t WAIT_IP_SETTING_IP_PAGE = 32000;
// A mode change; the device may be busy switching.
constexpr std::uint32_t WAIT_SET_MODE = 28000;
// The confirmation page's wireless setting (access point) or station setting (bridge).
constexpr std::uint32_t WAIT_WL_SETTING = 60000;

// Site survey: the survey page, and the shorter one of the WPS survey dialog.
constexpr std::uint32_t WAIT_SURVEY_PAGE = 10000;
constexpr std::uint32_t WAIT_SURVEY_WPS_DIALOG = 7000;

// WPS page: the device's own PIN read on entry in bridge mode, and the push-button or PIN request.
constexpr std::uint32_t WAIT_STATION_PIN = 3000;
constexpr std::uint32_t WAIT_WPS_REQUEST = 10000;

// Pauses that keep the window alive while the device settles: after an accepted change (before or after
// the configuration read, by page), after "Configured" in access-point mode, and after a timely "Idle".
constexpr std::uint32_t PAUSE_AFTER_CHANGE = PATTERN_PAUSE;
constexpr std::uint32_t PAUSE_WPS_CONFIGURED = 10000;
constexpr std::uint32_t PAUSE_WPS_IDLE = 25000;

// WPS runs at most this long after the device accepted the request; "Idle" counts as success only this
// soon after "Start WSC Process".
constexpr std::uint32_t WPS_TIME_LIMIT = 180000;
constexpr std::uint32_t WPS_IDLE_WINDOW = 100000;

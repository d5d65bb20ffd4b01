// The table of keys: one entry per key serves the flags, the scenario file and the help text. The tables
// are kept by topic; Keys() joins them in the order the help text lists them.
#pragma once

#include "simsettings.h"

#include <functional>
#include <string>
#include <vector>

namespace swpsim {

using Setter = std::function<bool(SimSettings&, SimDevice&, const std::string&)>;

struct Key {
    const char* name;
    const char* arg;
    const char* help;
    bool process; // a run key: refused inside a [device] section
    Setter set;
};

// How the simulator process runs: ports, interface, time scale.
std::vector<Key> ProcessKeys();
// Who the device is and its LAN address.
std::vector<Key> IdentityKeys();
// Its wireless settings.
std::vector<Key> WirelessKeys();
// Its WPS PINs and the access points it hears.
std::vector<Key> PinSurveyKeys();
// How it behaves: answers, WPS events, logins, ports.
std::vector<Key> BehaviourKeys();

const std::vector<Key>& Keys();

} // namespace swpsim

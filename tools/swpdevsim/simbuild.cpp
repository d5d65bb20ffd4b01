// The devices of a run: the [device] sections over the defaults, then generated ones.
#include "simsettings.h"

#include <algorithm>
#include <set>

namespace swpsim {

namespace {

// Two devices may share neither a hardware address nor a fixed command port.
bool AllDistinct(const std::vector<SimDevice>& devices, std::string& error) {
    // Sets find the first repeated value. Port 0 is left out of the port check, so any number of
    // devices may have it.
    std::set<Mac> macs;
    std::set<std::uint16_t> ports;
    for (const SimDevice& d : devices) {
        if (!macs.insert(d.mac).second) {
            error = "two devices have the address " + MacText(d.mac);
            return false;
        }
        if (d.behaviour.commandPort != 0 && !ports.insert(d.behaviour.commandPort).second) {
            error = "two devices have the command port " + std::to_string(d.behaviour.commandPort);
            return false;
        }
    }
    return true;
}

} // namespace

bool BuildDevices(const SimSettings& settings, std::vector<SimDevice>& devices, std::string& error) {
    const int sections = static_cast<int>(settings.deviceSections.size());
    // The device count is the largest of the requested count, the number of [device] sections, and
    // 1. For example, devices=2 with three sections gives 3, and no settings at all give 1.
    const int n = std::max({settings.process.devices, sections, 1});
    if (n > kMaxDevices) {
        error = "too many devices";
        return false;
    }
    // The sum is computed as int, so it cannot wrap. For example, port 65534 with 3 devices gives
    // 65534 + 3 - 1 = 65536, which is rejected.
    if (settings.defaults.behaviour.commandPort != 0 &&
        settings.defaults.behaviour.commandPort + n - 1 > 65535) {
        error = "command ports run past 65535";
        return false;
    }
    std::vector<SimDevice> out;
    // ApplyKey needs a writable SimSettings. A copy is passed so that section keys cannot change
    // the caller's settings.
    SimSettings scratch = settings;
    for (int i = 0; i < n; ++i) {
        // Each device starts from the defaults, and the i-th section's keys override them. Devices
        // beyond the last section stay exactly as generated.
        SimDevice d = GeneratedDevice(settings.defaults, i, n);
        if (i < sections)
            for (const auto& [key, value] : settings.deviceSections[static_cast<std::size_t>(i)])
                if (!ApplyKey(scratch, d, false, key, value, error)) return false;
        out.push_back(std::move(d));
    }
    // Uniqueness is checked on the finished list, so a section override that clashes with a
    // generated device also fails. On any failure `devices` is left untouched.
    if (!AllDistinct(out, error)) return false;
    devices = std::move(out);
    return true;
}

} // namespace swpsim

// libFuzzer target: any bytes as the simulator's scenario file: the lines, every key's value rule, and the
// devices built from them.
#include "simsettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    swpsim::SimSettings settings;
    std::string error;
    if (!swpsim::ParseScenarioSettings(text, settings, error)) return 0;
    std::vector<swpsim::SimDevice> devices;
    swpsim::BuildDevices(settings, devices, error);
    return 0;
}

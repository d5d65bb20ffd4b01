// The command line: flags read into key=value pairs, the scenario read first, then all keys applied.
#include "simsettings.h"

namespace swpsim {

namespace {

// "--key value", "--key=value", "--verbose", "--help", "--version"; "--scenario" is kept apart in
// `scenarioPath`.
bool ReadFlags(const std::vector<std::string>& args, SimSettings& s, KeyValues& flags,
               std::string& scenarioPath, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            s.help = true;
            continue;
        }
        if (a == "--version") {
            s.version = true;
            continue;
        }
        if (!a.starts_with("--") || a.size() < 3) {
            error = "unexpected argument \"" + a + "\"";
            return false;
        }
        std::string key = a.substr(2);
        std::string value;
        if (const auto eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key = key.substr(0, eq);
        } else if (key == "verbose") {
            value = "1";
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = "--" + key + " needs a value";
            return false;
        }
        if (key == "scenario")
            scenarioPath = value;
        else
            flags.emplace_back(key, value);
    }
    return true;
}

// The top keys and flags set the defaults; section keys are checked now so that a bad scenario fails before
// anything opens.
bool ApplyAll(SimSettings& s, const KeyValues& top, std::string& error) {
    for (const auto& [key, value] : top)
        if (!ApplyKey(s, s.defaults, true, key, value, error)) return false;
    for (const KeyValues& section : s.deviceSections) {
        SimDevice probe = s.defaults;
        for (const auto& [key, value] : section)
            if (!ApplyKey(s, probe, false, key, value, error)) return false;
    }
    return true;
}

// The scenario's keys first, then the flags, so that flags win.
bool Settle(SimSettings& s, const std::string& scenarioText, const std::string& scenarioName,
            const KeyValues& flags, std::string& error) {
    KeyValues top;
    if (!ParseScenario(scenarioText, top, s.deviceSections, error)) {
        error = scenarioName + ": " + error;
        return false;
    }
    top.insert(top.end(), flags.begin(), flags.end());
    return ApplyAll(s, top, error);
}

} // namespace

bool ParseCommandLine(const std::vector<std::string>& args, SimSettings& out, std::string& error) {
    SimSettings s;
    KeyValues flags;
    std::string scenarioPath, text;
    if (!ReadFlags(args, s, flags, scenarioPath, error)) return false;
    if (!scenarioPath.empty() && !ReadScenarioFile(scenarioPath, text, error)) return false;
    if (!Settle(s, text, scenarioPath, flags, error)) return false;
    out = std::move(s);
    return true;
}

bool ParseScenarioSettings(const std::string& text, SimSettings& out, std::string& error) {
    SimSettings s;
    if (!Settle(s, text, "scenario", {}, error)) return false;
    out = std::move(s);
    return true;
}

} // namespace swpsim

// The scenario file: read bounded, then "key = value" lines sorted into the top part and [device] sections.
#include "simsettings.h"
#include "simvalues.h"

#include <fstream>
#include <sstream>

namespace swpsim {

namespace {

// 4u << 20 is 4194304 bytes, which is 4 MiB.
constexpr std::size_t kMaxScenarioBytes = 4u << 20;

std::string LineError(int number, const std::string& what) {
    return "line " + std::to_string(number) + ": " + what;
}

// A "[...]" line: starts a device section or returns to the top part.
bool Section(const std::string& line, int number, KeyValues& topKeys, std::vector<KeyValues>& sections,
             KeyValues*& current, std::string& error) {
    // Names must match exactly after trimming, so "[Device]" is refused. [global] goes back to the
    // top part, so top keys may come in several stretches of the file.
    if (line == "[device]") {
        // At most kMaxDevices sections are allowed, matching the cap on devices in a run.
        if (sections.size() >= kMaxDevices) {
            error = LineError(number, "too many [device] sections");
            return false;
        }
        sections.emplace_back();
        // The emplace_back above may have moved the vector. current is set from back() after it,
        // so no pointer from before the move is ever used.
        current = &sections.back();
    } else if (line == "[global]") {
        current = &topKeys;
    } else {
        error = LineError(number, "unknown section " + line);
        return false;
    }
    return true;
}

} // namespace

bool ParseScenario(const std::string& text, KeyValues& topKeys, std::vector<KeyValues>& sections,
                   std::string& error) {
    std::stringstream ss(text);
    std::string line;
    int number = 0;
    // Lines before any section header belong to the top part.
    KeyValues* current = &topKeys;
    while (std::getline(ss, line)) {
        // The line is counted before blank and comment lines are skipped, so error numbers match
        // the lines of the file.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            if (!Section(line, number, topKeys, sections, current, error)) return false;
            continue;
        }
        // The split is at the first '=', so a value may contain '='. For example, "name = a=b"
        // gives key "name" and value "a=b".
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            error = LineError(number, "expected key = value");
            return false;
        }
        // Pairs are kept in file order, duplicates included. Keys are neither checked nor applied
        // here.
        current->emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    return true;
}

bool ReadScenarioFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read scenario file " + path;
        return false;
    }
    char buf[4096];
    // The loop runs while a full 4096-byte read succeeds or a short final read still returned
    // bytes. The next read, returning nothing, ends it.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // The size is checked after each chunk, so the text grows at most one chunk beyond 4 MiB
        // before it is refused. text is appended to and is never cleared first.
        if (text.size() > kMaxScenarioBytes) {
            error = "scenario file " + path + " is larger than 4 MiB";
            return false;
        }
    }
    return true;
}

} // namespace swpsim

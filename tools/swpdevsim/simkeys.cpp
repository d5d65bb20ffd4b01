// Keys() and ApplyKey: the joined table and the one way a key is applied.
#include "simkeys.h"

namespace swpsim {

// Keys() returns the table without copying it. Each call after the first returns the same vector,
// so references into it stay valid for the rest of the run.
const std::vector<Key>& Keys() {
    // C++ runs the initialisation of this function-local static once, on the first call, even when
    // several threads make that first call together.
    static const std::vector<Key> keys = [] {
        std::vector<Key> all;
        // The joined table keeps this topic order, which is also the order ApplyKey searches in.
        // If a name appeared in two topics, the earlier entry would match.
        for (auto part : {ProcessKeys, IdentityKeys, WirelessKeys, PinSurveyKeys, BehaviourKeys}) {
            std::vector<Key> topic = part();
            all.insert(all.end(), topic.begin(), topic.end());
        }
        return all;
    }();
    return keys;
}

namespace {

bool ApplyFault(SimDevice& d, const std::string& key, const std::string& value, std::string& error) {
    // ApplyKey calls this only for keys that start with "fault.", so dropping six characters
    // leaves the request kind. For example, "fault.login" looks up "login".
    const auto req = ReqFromName(key.substr(6));
    if (!req) {
        error = "unknown request kind in \"" + key + "\"";
        return false;
    }
    std::string why;
    // The request kind's value is the index of its slot in faults. ParseFault writes into that
    // slot and gives the reason when the value is refused.
    if (!ParseFault(value, d.behaviour.faults[static_cast<std::size_t>(*req)], why)) {
        error = key + ": " + why;
        return false;
    }
    return true;
}

} // namespace

bool ApplyKey(SimSettings& s, SimDevice& d, bool isDefaults, const std::string& key, const std::string& value,
              std::string& error) {
    // Fault keys are not in the table, so they are routed here before any table lookup.
    if (key.starts_with("fault.")) return ApplyFault(d, key, value, error);
    for (const Key& k : Keys()) {
        if (key != k.name) continue;
        // Run keys pass only while the defaults are being filled, which is the top part or the
        // flags.
        if (k.process && !isDefaults) {
            error = "\"" + key + "\" applies to the whole run, not to one [device]";
            return false;
        }
        if (!k.set(s, d, value)) {
            error = "bad value \"" + value + "\" for " + key + " (" + k.arg + ")";
            return false;
        }
        return true;
    }
    error = "unknown key \"" + key + "\"";
    return false;
}

} // namespace swpsim

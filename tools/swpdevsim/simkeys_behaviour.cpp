// Device keys: how the device behaves - where it answers, its WPS events, its logins and ports.
#include "simkeys.h"
#include "simvalues.h"

namespace swpsim {

namespace {

// Only these two exact, case-sensitive words are accepted. Anything else leaves answer as it was,
// and ApplyKey reports it as a bad value.
bool SetAnswer(SimSettings&, SimDevice& d, const std::string& v) {
    if (v == "unicast")
        d.behaviour.answer = AnswerMode::Unicast;
    else if (v == "broadcast")
        d.behaviour.answer = AnswerMode::Broadcast;
    else
        return false;
    return true;
}

// This follows the same rule as SetAnswer: one of two exact words, and the field is left alone on
// failure.
bool SetWrongKey(SimSettings&, SimDevice& d, const std::string& v) {
    if (v == "silent")
        d.behaviour.wrongKey = WrongKey::Silent;
    else if (v == "refuse")
        d.behaviour.wrongKey = WrongKey::Refuse;
    else
        return false;
    return true;
}

} // namespace

std::vector<Key> BehaviourKeys() {
    return {
        {"answer", "unicast|broadcast", "answer to the sender's address, or to the broadcast address", false,
         SetAnswer},
        {"wps-status", "SEQ|none",
         "WPS status events after an accepted WPS request (default 3,34); ',' separates datagrams, '+' joins "
         "items in one, 'connect-timeout' adds that item",
         false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // The sequence is built in a local list and replaces the old one only if every
             // datagram parses. "none" stores an empty sequence.
             return ParseWpsSequence(v, d.behaviour.wpsSequence);
         }},
        {"wps-interval", "MS", "time between WPS status events (default 1000)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // The interval can be 0 up to 3600000 ms, which is one hour.
             return NumberInto(v, 0, 3600000, d.behaviour.wpsIntervalMs);
         }},
        {"session-timeout", "MS", "a login idle this long ends with a connect time-out event (0: never)",
         false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // The time-out can be 0 up to 86400000 ms, which is one day. 0 is kept to mean the
             // login never times out.
             return NumberInto(v, 0, 86400000, d.behaviour.sessionTimeoutMs);
         }},
        {"wrong-key", "silent|refuse",
         "a login the device cannot decipher: no answer (default), or result 0 under its own key", false,
         SetWrongKey},
        {"require-login", "0|1", "ignore commands until a login succeeded (default 1)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Bool(v, d.behaviour.requireLogin); }},
        {"strict-ports", "0|1",
         "discovery port takes only discovery and login, command port no discovery (default 1)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Bool(v, d.behaviour.strictPorts); }},
        {"command-port", "N",
         "command port announced at login (default 0: any free port; generated devices count up from it)",
         false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // The range 0 to 65535 covers every UDP port. 0 is stored as is, to mean any free
             // port.
             return NumberInto(v, 0, 65535, d.behaviour.commandPort);
         }},
    };
}

} // namespace swpsim

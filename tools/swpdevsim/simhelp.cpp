// The --help text: what the simulator does, every key of the table, the fault words and the scenario format.
#include "simkeys.h"

#include <sstream>

namespace swpsim {

namespace {

// The intro is printed first. Its last line is the heading that the generated key list follows.
constexpr const char* kIntro =
    "swpdevsim - plays the firmware of one or more wireless devices on a local network interface,\n"
    "for tests, benchmarks and demonstrations of the set-up wizard.\n"
    "\n"
    "Usage: swpdevsim [--scenario FILE] [--KEY VALUE | --KEY=VALUE]...\n"
    "\n"
    "It serves only the interface it is given (loopback by default): sockets are tied to that "
    "interface,\n"
    "and broadcast answers go to its broadcast address. An address without one (added without a\n"
    "broadcast) uses its subnet's last address; a /31 or /32 the limited broadcast 255.255.255.255\n"
    "while the sockets are tied, otherwise such answers go by unicast to the sender. Datagrams are\n"
    "handled in the order they arrived, across all ports. When it is ready it prints one line\n"
    "  READY port=N devices=N interface=NAME address=ADDR\n"
    "to standard output. It stops on SIGINT or SIGTERM.\n"
    "\n"
    "Every device answers discovery on the discovery port with its name and takes a login there. The\n"
    "login payload, deciphered with the device password, must name the device's hardware address and\n"
    "carry the fixed phrase: then the answer is result 1 and the device's own command port; with a "
    "wrong\n"
    "phrase it is result 0; a login naming another address is not answered (it is for another device);\n"
    "one that cannot be read under the password follows wrong-key. Every other request goes to the\n"
    "command port after a login, and each accepted set request changes the device state. A request\n"
    "whose items do not have the exact shape a client writes is refused (result 0 for set requests, no\n"
    "answer for the others) and logged. Answers go to the source port of the request.\n"
    "\n"
    "Keys (flags and scenario file alike):\n";

// Appended after the key list. HelpText adds two blanks before it, which indent only its first
// line; the later lines carry their own indent. The REQ names here must match kReqNames in
// simfaults.cpp for the help to stay true.
constexpr const char* kFaultHelp =
    "fault.REQ=WORDS    REQ: discover login logout get-config get-mode ip-setting wl-setting wps-pbc\n"
    "                   wps-pin set-mode survey station-get station-set\n"
    "                   WORDS, comma separated:\n"
    "                     drop            the request is lost (no effect, no answer)\n"
    "                     result0         refused: no effect, result 0 (set requests, login, logout)\n"
    "                     delay:MS        the answer leaves MS later\n"
    "                     duplicate       the answer leaves twice\n"
    "                     short | magic | version | total-length | overrun | overrun-first |\n"
    "                     stray-byte | empty | foreign-mac | echo-mac\n"
    "                                     a spoiled answer instead of the sound one: 17 bytes, bad magic\n"
    "                                     word, version 3, 2 bytes beyond the length, a last item (or the\n"
    "                                     first) running past the payload, one stray byte, no payload,\n"
    "                                     another device's address, the client's own address\n"
    "                     then-valid      after the spoiled answer the sound one follows\n"
    "                     timeout-event   a connect time-out event precedes the answer; the login ends\n"
    "                     times:N         only the next N such requests, then the fault clears\n"
    "                     after:N         the next N such requests are served soundly, the fault\n"
    "                                     holds from the one after (with times:N, for N requests)\n"
    "                     none            no fault\n";

// The closing part explains the [run] marker, the flags that are not keys, and the scenario
// format, with an example file.
constexpr const char* kOutro =
    "\n"
    "Keys marked [run] apply to the whole run; the others set a device, and given as flags or at the\n"
    "top of the scenario they set the defaults of every device.\n"
    "\n"
    "Other flags:\n"
    "  --scenario FILE   read keys from FILE first (flags given on the command line win)\n"
    "  --verbose         same as --verbose=1\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Scenario file: one \"key = value\" per line; lines starting with # or ; are comments. Keys before\n"
    "any section (or under [global]) are run keys and device defaults. Each [device] line starts one\n"
    "more device, whose keys override the defaults. Example:\n"
    "\n"
    "  # two devices answering by broadcast, the second refusing its first IP setting\n"
    "  answer = broadcast\n"
    "  [device]\n"
    "  name = Lounge\n"
    "  mac = 02:53:57:50:00:01\n"
    "  [device]\n"
    "  name = Console\n"
    "  mac = 02:53:57:50:00:02\n"
    "  mode = bridge\n"
    "  fault.ip-setting = result0,times:1\n"
    "  wps-status = 3,1\n";

// `text` broken at blanks into lines of at most `width` characters, each indented by `indent`.
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t width) {
    std::string out, line;
    // Reading with >> skips every run of blanks and newlines, so the text is reflowed from scratch
    // and its own line breaks are lost.
    std::stringstream words(text);
    std::string word;
    while (words >> word) {
        // A word joins the current line only if indent, line, one blank and the word fit within
        // the width. With indent 6 and width 100, a 90-character line and a 4-character word give
        // 6 + 90 + 1 + 4 = 101, so a new line starts. A single word longer than the width still
        // gets a line of its own, uncut.
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            out += std::string(indent, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // Flushes the last partial line. Text without words gives an empty string.
    if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
    return out;
}

} // namespace

// For each key, in the order Keys() returns them, it writes a "name=ARG" line indented by two. The
// help follows, wrapped to 100 columns at indent 6, with " [run]" appended for process keys so the
// marker is wrapped with the text.
std::string HelpText() {
    std::string h = kIntro;
    for (const Key& k : Keys()) {
        h += "  " + std::string(k.name) + "=" + k.arg + "\n";
        h += Wrapped(std::string(k.help) + (k.process ? " [run]" : ""), 6, 100);
    }
    // The fault block is written by hand rather than taken from Keys(), and its first line has no
    // indent of its own.
    h += "  ";
    h += kFaultHelp;
    h += kOutro;
    return h;
}

} // namespace swpsim

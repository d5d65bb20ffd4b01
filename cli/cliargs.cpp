/*
 * Parses the command line into TCliArgs in one pass, then checks what only the whole line shows.
 * The first token that is not an option picks the command from kCommands, and later ones become
 * its arguments. An option is accepted when it is one of the fixed globals or one of the found
 * command's options or flags, so a command's own options are refused when they come before the
 * command. After the pass, help and version end the checks; then come the exclusions, the argument
 * counts and the --wait range.
 */
#include "cli/cliargs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// MinArgs and MaxArgs bound the positional arguments. A name in Options takes a value, and a name
// in Flags is only present or absent.
struct TCommandSpec {
    const char* Name;
    std::size_t MinArgs;
    std::size_t MaxArgs;
    std::set<std::string> Options;    // each takes a value
    std::set<std::string> Flags = {}; // each takes none
};

// Every command that names a DEVICE takes --wait: the longest its discovery may take.
const TCommandSpec kCommands[] = {
    {"discover", 0, 0, {"wait"}},
    {"show", 1, 1, {"wait"}},
    {"set-ip", 2, 2, {"wait", "ip", "mask", "gateway"}},
    {"set-mode", 2, 2, {"wait"}},
    {"set-wireless",
     1,
     1,
     {"wait", "ssid", "mode", "security", "wep-length", "key", "key-file", "auth", "wpa", "channel",
      "ext-channel"}},
    {"survey", 1, 1, {"wait"}},
    {"wps", 2, 3, {"wait", "ssid"}},
    {"apply", 1, 1, {"wait", "parallel"}, {"check", "diff", "resend-secrets"}},
};

// A linear search of the table; it returns null for a name the table does not hold, which
// ParseArgs reports as an unknown command.
const TCommandSpec* FindCommand(const std::string& name) {
    for (const auto& c : kCommands)
        if (name == c.Name) return &c;
    return nullptr;
}

bool ParsePort(const std::string& name, const std::string& text, std::uint16_t& port, std::string& error) {
    unsigned long value = 0;
    // ParseNumber caps the value at 65535, and port 0 is refused: "5433" passes, while "0" and
    // "70000" fail.
    if (!ParseNumber(text, 65535, value) || value == 0) {
        error = "--" + name + " needs a port number from 1 to 65535";
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool ParseScale(const std::string& text, double& scale, std::string& error) {
    char* end = nullptr;
    errno = 0;
    // An empty text skips strtod, so `end` is never read while it is null.
    const double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // The whole text must be a number: a trailing character fails on `*end`, an overflow fails on
    // errno, and `!(value >= 1)` also refuses NaN. "2.5" passes, while "0.5" and "20000" fail.
    // strtod skips leading white space, so " 5" passes.
    if (text.empty() || errno != 0 || *end != '\0' || !(value >= 1) || value > 10000) {
        error = "--time-scale needs a number from 1 to 10000";
        return false;
    }
    scale = value;
    return true;
}

// "--name=value" or "--name value"; false when the value is missing.
bool TakeValue(const std::string& token, std::size_t eq, int& i, int argc, const char* const* argv,
               std::string& value) {
    // "--name=" yields an empty value that still counts as given. In the separate form the next
    // token is taken whatever it is, "-x" included, and `i` moves past it so the loop does not
    // read it again.
    if (eq != std::string::npos) {
        value = token.substr(eq + 1);
        return true;
    }
    if (i + 1 >= argc) return false;
    value = argv[++i];
    return true;
}

} // namespace

bool ParseNumber(const std::string& text, unsigned long max, unsigned long& value) {
    // Digits only: no sign, no space and no empty text, with at most ten digits. Leading zeros are
    // accepted, so "0005" reads 5, and the result must not exceed `max`.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtoul(text.c_str(), nullptr, 10);
    return value <= max;
}

bool ParseArgs(int argc, const char* const* argv, TCliArgs& args, std::string& error) {
    const TCommandSpec* command = nullptr;
    bool onlyArguments = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry of argv counts as an empty token, which is not an option.
        const std::string token = argv[i] ? argv[i] : "";
        // A lone "-" is an argument, not an option. After "--", every token is an argument, even
        // one that starts with a dash.
        const bool isOption = !onlyArguments && token.size() > 1 && token[0] == '-';
        if (!isOption) {
            if (!command) {
                // The first non-option token is always taken as the command, and an unknown one
                // stops parsing at once.
                command = FindCommand(token);
                if (!command) {
                    error = "unknown command '" + token + "'";
                    return false;
                }
                args.Command = token;
            } else {
                args.Arguments.push_back(token);
            }
            continue;
        }
        if (token == "--") {
            onlyArguments = true;
            continue;
        }
        // Help, version, quiet and verbose are recognised before or after the command, anywhere
        // ahead of "--".
        if (token == "-h" || token == "--help") {
            args.Help = true;
            continue;
        }
        if (token == "--version") {
            args.Version = true;
            continue;
        }
        if (token == "-q" || token == "--quiet" || token == "-v" || token == "--verbose") {
            (token == "-q" || token == "--quiet" ? args.Quiet : args.Verbose) = true;
            continue;
        }
        // Any other single-dash token, such as "-x", is unknown here.
        if (token.rfind("--", 0) != 0) {
            error = "unknown option '" + token + "'";
            return false;
        }
        const std::size_t eq = token.find('=');
        // The name lies between the dashes and the first "=": "--wait=500" gives the name "wait"
        // and, through TakeValue, the value "500".
        const std::string name = token.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        if (name == "json") {
            if (eq != std::string::npos) {
                error = "--json takes no value";
                return false;
            }
            args.Json = true;
            continue;
        }
        // Flags are looked up on the command found so far, so "--check" before "apply" is refused
        // as unknown. A flag is stored as an option with an empty value, and giving it twice is
        // not an error.
        if (command && command->Flags.count(name)) {
            if (eq != std::string::npos) {
                error = "--" + name + " takes no value";
                return false;
            }
            args.Options[name];
            continue;
        }
        std::string value;
        // These globals take a value and are accepted before or after the command.
        const bool global = name == "interface" || name == "password" || name == "password-file" ||
                            name == "log" || name == "pcap" || name == "wait-lock" || name == "client-port" ||
                            name == "device-port" || name == "time-scale";
        const bool commandOption = command && command->Options.count(name) != 0;
        // The error names the command when one was found, so the user sees which command refused
        // the option.
        if (!global && !commandOption) {
            error = command ? "unknown option '--" + name + "' for " + args.Command
                            : "unknown option '--" + name + "'";
            return false;
        }
        if (!TakeValue(token, eq, i, argc, argv, value)) {
            error = "--" + name + " needs a value";
            return false;
        }
        // --interface may repeat, and each value is appended in order.
        if (name == "interface") {
            if (value.empty()) {
                error = "--interface needs an interface name";
                return false;
            }
            args.Interfaces.push_back(value);
        } else if (name == "password") {
            args.Password = value;
            // PasswordGiven records the option even when its value is empty, which the check
            // against --password-file below needs.
            args.PasswordGiven = true;
        } else if (name == "password-file") {
            if (value.empty()) {
                error = "--password-file needs a file name";
                return false;
            }
            args.PasswordFile = value;
        } else if (name == "wait-lock") {
            unsigned long seconds = 0;
            // 0 is allowed: ParseNumber accepts it, and only the upper bound of 3600 is checked.
            if (!ParseNumber(value, 3600, seconds)) {
                error = "--wait-lock needs a number of seconds from 0 to 3600";
                return false;
            }
            args.WaitLock = static_cast<unsigned>(seconds);
        } else if (name == "log") {
            args.LogFile = value;
        } else if (name == "pcap") {
            if (value.empty()) {
                error = "--pcap needs a file name";
                return false;
            }
            args.PcapFile = value;
        } else if (name == "client-port") {
            if (!ParsePort(name, value, args.ClientPort, error)) return false;
        } else if (name == "device-port") {
            if (!ParsePort(name, value, args.DevicePort, error)) return false;
        } else if (name == "time-scale") {
            if (!ParseScale(value, args.TimeScale, error)) return false;
        } else {
            // Only command options reach here, and they may not repeat. Among the globals, apart
            // from --interface, a repeat overwrites the earlier value.
            if (args.Options.count(name)) {
                error = "--" + name + " given twice";
                return false;
            }
            args.Options[name] = value;
        }
    }
    // Help and version return before any other check, so "swpctl --help" with no command succeeds;
    // an error found in the loop has already returned, though.
    if (args.Help || args.Version) return true;
    if (args.Quiet && args.Verbose) {
        error = "-q and -v exclude each other";
        return false;
    }
    if (args.PasswordGiven && !args.PasswordFile.empty()) {
        error = "give the password once: --password or --password-file";
        return false;
    }
    if (!command) {
        error = "no command given";
        return false;
    }
    if (args.Arguments.size() < command->MinArgs) {
        // With no argument at all, the one missing is the DEVICE, as for a bare "show"; otherwise
        // it is a later one, as for "set-ip" with only a device.
        error = args.Command + ": missing " + (args.Arguments.empty() ? "DEVICE" : "argument");
        return false;
    }
    if (args.Arguments.size() > command->MaxArgs) {
        // The error names the first surplus argument: "show A B" reports 'B'.
        error = args.Command + ": unexpected argument '" + args.Arguments[command->MaxArgs] + "'";
        return false;
    }
    // --wait is parsed here, after the loop, from the stored option. It must lie from 1 to 600000,
    // and Wait keeps its default when the option is absent.
    if (args.Has("wait")) {
        unsigned long wait = 0;
        if (!ParseNumber(args.Option("wait"), 600000, wait) || wait < 1) {
            error = "--wait needs a number of milliseconds from 1 to 600000";
            return false;
        }
        args.Wait = static_cast<std::uint32_t>(wait);
    }
    return true;
}

// The text is written by hand, not built from kCommands or the global list in ParseArgs, so an
// option added there needs its own line here too.
const char* UsageText() {
    return R"(swpctl - provision Corvana wireless devices from a terminal or a script

Usage:
  swpctl [--interface NAME]... [PASSWORD] [--json] [-q | -v] [--log FILE] [--pcap FILE] [--wait-lock S]
         COMMAND
    discover [--wait MS]                       list devices: name, MAC, device IP, local adapter
    show DEVICE                                log in, read and print the configuration
    set-ip DEVICE dhcp | static --ip A --mask M [--gateway G]
    set-mode DEVICE ap | bridge
    set-wireless DEVICE --mode bgn|bg|n [--ssid S] [--security none|wep|wpa-psk] [KEY]
                 [--wep-length 64|128] [--auth open|shared|auto] [--wpa wpa|wpa2|auto]
                 [--channel auto|N] [--ext-channel N]
    survey DEVICE                              access points the device hears, strongest first
    wps DEVICE pbc | pin [PIN] [--ssid S]      run WPS and follow its status until it ends
    apply FILE [--check] [--diff] [--parallel N] [--resend-secrets]
                                               bring every device of a site file to its state
  Every command with a DEVICE also takes --wait MS.

DEVICE is a MAC address (02:53:57:50:00:01), a device name, or the number that discover prints.
Every command but discover finds the device (a discovery of up to 4 s that ends as soon as the device has
answered), logs in with the password, runs its requests, and logs out - also when interrupted.

Global options:
  --interface NAME     use only this network interface (repeatable; may name the loopback "lo").
                       Default: every interface that is up and can broadcast, loopback excluded.
  PASSWORD, the device password (default: the factory password "pylon"), one of:
    --password-file F  the first line of file F
    --password -       typed at a prompt that does not echo (or one line of standard input)
    SWPCTL_PASSWORD    the environment variable, when no option gives it
    --password P       on the command line (visible to other users of the machine: avoid)
  --json               print one JSON document on standard output instead of aligned text
  -q, --quiet          no status line and no notices on standard error; errors only
  -v, --verbose        each request, answer and field read on standard error (no keys)
  --log FILE           write the debug log to FILE (created readable by you only); it holds the keys
  --pcap FILE          write every datagram sent and received to FILE, a pcap capture (readable by you
                       only; the payloads are enciphered with the password). Wireshark shows it with the
                       swp dissector
  --wait-lock S        when another program holds the client port, wait up to S seconds for it
  -h, --help           this text
  --version            the version

Command options:
  --wait MS                how long the discovery may take (default 4000)
  set-wireless             changes only what its options name; the rest is kept as the device reports it.
                           --mode: the 802.11 mode (needed: the device does not report it);
                           --ssid: network name (1 to 32 characters); --security: none, wep or wpa-psk;
                           --channel, --ext-channel: access point only (auto: automatic channel).
                           KEY, needed for WEP or WPA-PSK (the device does not report its key), one of:
                             --key-file F, --key - (prompt), SWPCTL_KEY, --key K (visible: avoid).
                           WEP: 5 or 13 characters or 10 or 26 hex digits, --wep-length (default: from the
                           key), --auth (default: the device's, or open in bridge mode; auto only in
                           access-point mode). WPA-PSK: 8 to 63 characters or 64 hex digits, --wpa (default:
                           the device's)
  apply FILE               FILE (YAML or JSON) lists the devices and the state each should have; only what
                           differs is sent (mode, IP, wireless, in that order). --check: read only and
                           report what would change; --diff: each change before and after; --parallel N:
                           devices served at once (default 16); --resend-secrets: send the wireless
                           settings with the key even when all the device reports matches. Exit 1 when a
                           device failed, 2 when the file cannot be used (FILE:LINE:COLUMN: what)
  wps pin PIN              access-point mode: the 8-digit PIN of the client adapter (checksum checked);
                           bridge mode: the device shows its own PIN; --ssid (needed) names the access point
                           to join

Exit codes:
  0    done
  1    the device refused or did not answer, or another program holds the client port (the reason on
       standard error)
  2    usage error or invalid input
  130  interrupted (Ctrl-C), 143 terminated (SIGTERM): logged out first when logged in

For testing only (loopback test runs):
  --client-port N    local UDP port instead of 5433
  --device-port N    device discovery/login port instead of 5432
  --time-scale F     product time runs F times faster (every wait and time limit shrinks)
)";
}

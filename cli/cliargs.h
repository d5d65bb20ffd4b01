// The command line of swpctl: global options, the command, its arguments and options, and the usage text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Exit codes.
constexpr int EXIT_DONE = 0;    // success
constexpr int EXIT_DEVICE = 1;  // the device refused or did not answer
constexpr int EXIT_INVALID = 2; // usage error or invalid input

// Exit codes of a run ended by a signal: 128 + the signal's number (SIGINT 130, SIGTERM 143).
constexpr int EXIT_SIGNAL_BASE = 128;

struct TCliArgs {
    std::vector<std::string> Interfaces; // --interface, repeatable
    std::string Password;                // --password ("-": ask on the terminal or read standard input)
    bool PasswordGiven = false;
    std::string PasswordFile; // --password-file
    bool Json = false;        // --json
    std::string LogFile;      // --log
    std::string PcapFile;     // --pcap: every datagram of the run into this capture file
    bool Help = false;        // --help / -h
    bool Version = false;     // --version
    bool Quiet = false;       // -q / --quiet: no status line, no notices; errors only on standard error
    bool Verbose = false;     // -v / --verbose: each request and answer on standard error
    unsigned WaitLock = 0;    // --wait-lock S: wait up to S seconds for the client port
    std::uint32_t Wait = 0;   // --wait MS of a command: the longest discovery; 0: the device list page's
    // For tests: ports and time scale.
    std::uint16_t ClientPort = 0; // 0: the protocol's
    std::uint16_t DevicePort = 0;
    double TimeScale = 1;

    // set-wireless's key from --key, --key-file, a prompt (--key -) or SWPCTL_KEY, read by main.
    std::string Key;
    bool KeyGiven = false;
    bool KeyFromEnvironment = false; // only the variable gave it: no option asked for a key

    std::string Command;
    std::vector<std::string> Arguments;         // positional arguments after the command
    std::map<std::string, std::string> Options; // command options by name without "--"

    bool Has(const std::string& option) const { return Options.count(option) != 0; }
    std::string Option(const std::string& option, const std::string& def = std::string()) const {
        const auto it = Options.find(option);
        return it == Options.end() ? def : it->second;
    }
};

// A number given as an option's value: decimal digits only (no sign, no blank), at most `max`.
bool ParseNumber(const std::string& text, unsigned long max, unsigned long& value);
// Parses argv; false with `error` set on a usage error.
bool ParseArgs(int argc, const char* const* argv, TCliArgs& args, std::string& error);
// The --help text.
const char* UsageText();

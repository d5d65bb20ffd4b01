/*
 * Takes the program's own options out of argv in place and moves the remaining arguments down in
 * their order, so Qt sees only its own. The help and version flags are plain switches. The
 * --interface and --log options go through takeValue, which accepts the value either after '=' or
 * as the next argument. SetupUsageText returns the fixed help text.
 */
#include "app/setupargs.h"

#include <cstring>

namespace {
// "--name VALUE" or "--name=VALUE" at argv[i]; moves i past the value. 0 not this option, 1 taken, -1 the
// value is missing.
int takeValue(const char* name, int argc, char** argv, int& i, std::string& value) {
    // The option must match from the start. An argument such as "--logfile" shares the prefix
    // "--log" but ends with neither '=' nor '\0', so it gives 0 and is kept for Qt.
    const std::size_t n = std::strlen(name);
    const char* arg = argv[i];
    if (std::strncmp(arg, name, n) != 0) return 0;
    if (arg[n] == '=') {
        value = arg + n + 1;
        return 1;
    }
    if (arg[n] != '\0') return 0;
    // This happens when the option is the last argument, for example "--log" with nothing after
    // it.
    if (i + 1 >= argc) return -1;
    value = argv[++i];
    return 1;
}
} // namespace

bool TakeSetupArgs(int& argc, char** argv, TSetupArgs& args, std::string& error) {
    // kept is the write index for the arguments that stay, and argv[0] always stays. Example:
    // "prog -platform offscreen --log x" leaves argc 3 with prog, -platform and offscreen.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        std::string value;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            args.Help = true;
            continue;
        }
        if (std::strcmp(arg, "--version") == 0) {
            args.Version = true;
            continue;
        }
        // On a match, arg is set to null so the option is not kept, and break stops the second
        // option being tried. A value taken with "--log FILE" is not examined again, because
        // takeValue has already moved i past it.
        for (const char* option : {"--interface", "--log"}) {
            const int taken = takeValue(option, argc, argv, i, value);
            if (taken == 0) continue;
            // An empty value such as "--log=" is treated as an error, the same as a missing value.
            if (taken < 0 || value.empty()) {
                error = std::string(option) + " needs a value";
                return false;
            }
            // option[2] is 'i' only for "--interface"; for "--log" it is 'l'.
            if (option[2] == 'i')
                args.Interfaces.push_back(value);
            else
                args.LogFile = value;
            arg = nullptr;
            break;
        }
        if (arg) argv[kept++] = argv[i];
    }
    argc = kept;
    // Because kept never exceeds the original argc, this write stays inside the array and keeps
    // the null entry that argv carries at argv[argc].
    argv[argc] = nullptr;
    return true;
}

const char* SetupUsageText() {
    return R"(corvana-setup - set-up wizard for Corvana wireless access points and bridges

Usage:
  corvana-setup [--interface NAME]... [--log FILE]

Opens the start menu: the set-up wizard, the documentation and the product registration. The wizard
finds the device on the local network by UDP broadcast, logs in and sets its IP address, operating
mode and wireless settings.

Options:
  --interface NAME   broadcast only through this network interface (repeatable; may name the
                     loopback "lo", which is left out otherwise). Default: every interface that is
                     up and can broadcast.
  --log FILE         write the debug log (every request and answer) to FILE; created when missing,
                     appended to otherwise. Without it, the log is written only when a file
                     corvana-setup.Log exists beside the program.
  -h, --help         this text
  --version          the version

Qt's own options (such as -platform offscreen) are passed on to Qt.

Files: corvana-setup.ini beside the program (a disc), otherwise in the installed data folder
(/usr/share/corvana-setup/ for /usr/bin/corvana-setup), names the product, its texts and its
documents; the licence, user guide and quick guide folder it names lie in the same folder.

A second copy for the same product does not start: it asks the running one to show its window.
)";
}

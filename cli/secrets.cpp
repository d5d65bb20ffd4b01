/*
 * Reads one secret from its sources in a fixed order. A value of "-" reads standard input, with a
 * no-echo prompt on a terminal; a given value is taken as is; then comes a named file, then an
 * environment variable. The prompt turns terminal echo off and installs signal handlers that put
 * the saved terminal state back before the process dies.
 */
#include "cli/secrets.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t MaxSecretBytes = 4096;

// The terminal state to put back when a signal ends the program during the prompt.
termios g_saved{};
volatile sig_atomic_t g_restore = 0;

// Restores the terminal only while echo is off, then lets the signal end the process with its
// default action.
void RestoreAndDie(int signal) {
    if (g_restore) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// One line from `fd`: up to the first line end, at most MaxSecretBytes; false when nothing came.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    bool any = false;
    char c = 0;
    for (;;) {
        // Reading one byte at a time takes nothing past the line end from the descriptor. Bytes
        // past MaxSecretBytes are read and dropped until the line ends.
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        any = true;
        if (c == '\n') break;
        if (line.size() < MaxSecretBytes) line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A lone line end counts as input, giving true with an empty line.
    return any;
}

bool ReadFileLine(const std::string& path, std::string& line, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    ReadLine(fd, line); // an empty file is an empty secret
    ::close(fd);
    return true;
}

} // namespace

bool PromptHidden(const char* prompt, std::string& line) {
    if (isatty(STDIN_FILENO) != 1 || tcgetattr(STDIN_FILENO, &g_saved) != 0) return false;
    struct sigaction restore = {}, oldInt = {}, oldTerm = {}, oldHup = {};
    restore.sa_handler = RestoreAndDie;
    sigemptyset(&restore.sa_mask);
    sigaction(SIGINT, &restore, &oldInt);
    sigaction(SIGTERM, &restore, &oldTerm);
    sigaction(SIGHUP, &restore, &oldHup);
    termios quiet = g_saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still echoes the newline, so the next output starts on a fresh line.
    quiet.c_lflag |= ECHONL;
    // Echo goes off before the prompt shows: what is typed after the prompt is never flushed away.
    g_restore = 1;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    const bool read = ReadLine(STDIN_FILENO, line);
    // The terminal is restored before the flag clears and the old handlers return, so a signal in
    // between finds echo already back on or restores it again.
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    g_restore = 0;
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGHUP, &oldHup, nullptr);
    return read;
}

bool ReadSecret(const TSecretSource& source, std::string& secret, bool& found, std::string& error) {
    found = false;
    if (source.ValueGiven && source.Value == "-") {
        const bool read =
            isatty(STDIN_FILENO) == 1 ? PromptHidden(source.Prompt, secret) : ReadLine(STDIN_FILENO, secret);
        if (!read) {
            error = std::string("no ") + source.Name + " on standard input";
            return false;
        }
        found = true;
        return true;
    }
    if (source.ValueGiven) {
        secret = source.Value;
        found = true;
        return true;
    }
    if (!source.File.empty()) {
        if (!ReadFileLine(source.File, secret, error)) return false;
        found = true;
        return true;
    }
    // The variable's value is cut to 4096 bytes. With no source at all, the result is true with
    // found false.
    if (const char* value = std::getenv(source.Variable)) {
        secret.assign(value, ::strnlen(value, MaxSecretBytes));
        found = true;
    }
    return true;
}

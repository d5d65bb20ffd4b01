// The device password and the wireless key without the command line: from a file, from the environment, or
// typed at a prompt that does not echo. The command-line forms (--password P, --key K) stay for old scripts.
#pragma once

#include <string>

// Where one secret may come from, in the order they are tried.
struct TSecretSource {
    const char* Name;  // for messages: "password", "key"
    std::string Value; // the option's value; "-" asks for it (a prompt on a terminal, else one line of
                       // standard input)
    bool ValueGiven = false;
    std::string File;     // the option naming a file whose first line is the secret
    const char* Variable; // the environment variable consulted when neither option is given
    const char* Prompt;   // the prompt shown on a terminal
};

// The secret, with `found` telling whether any source gave one. False with `error` set when a named file
// cannot be read or standard input ends before a line. A file or standard input is read up to its first line
// end (at most 4 KiB); a carriage return before it is dropped.
bool ReadSecret(const TSecretSource& source, std::string& secret, bool& found, std::string& error);

// The no-echo prompt: shows `prompt` on standard error and reads one line from the terminal on standard
// input with echo off; echo is put back also when a signal ends the program meanwhile. False when standard
// input is no terminal or ends.
bool PromptHidden(const char* prompt, std::string& line);

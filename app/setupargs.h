// The command line of corvana-setup: its own options are taken out, everything else is left to Qt.
#pragma once

#include <string>
#include <vector>

struct TSetupArgs {
    std::vector<std::string> Interfaces; // --interface NAME, repeatable
    std::string LogFile;                 // --log FILE
    bool Help = false;                   // --help, -h
    bool Version = false;                // --version
};

// Takes the program's own options out of argv (argc shrinks; Qt's, such as -platform, stay for the
// application object). False with `error` set when one of them lacks its value.
bool TakeSetupArgs(int& argc, char** argv, TSetupArgs& args, std::string& error);
// The --help text.
const char* SetupUsageText();

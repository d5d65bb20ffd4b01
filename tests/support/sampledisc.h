// The sample disc's ini text as demo and package users read it, for the tests that render the README's
// screens. A target that uses it defines SAMPLE_DISC (the assets/disc folder).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The disc's ini; `skipOpening` skips the licence and tutorial pages, so the wizard opens on the device list.
inline std::string SampleDiscIni(bool skipOpening = false) {
    std::ifstream in(SAMPLE_DISC "/corvana-setup.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string ini = text.str();
    if (skipOpening) {
        for (const char* key : {"SkipLicense=", "SkipTutorial="}) {
            const std::size_t at = ini.find(key);
            if (at != std::string::npos) ini[at + std::char_traits<char>::length(key)] = '1';
        }
    }
    return ini;
}

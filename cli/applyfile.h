// The site file of `swpctl apply`: the desired state of many devices in one YAML (or JSON) document, read and
// checked whole before anything is sent. Secrets never stand in the file: they are read from the files and
// environment variables it names (paths relative to the file's folder).
#pragma once

#include <optional>
#include <string>
#include <vector>

// Where something stands in the file (1-based, as editors count).
struct TFilePlace {
    int Line = 0;
    int Column = 0;
};

struct TApplyIP {
    bool Dhcp = false;
    // Static: the dotted texts as the address control would take them (after the .255 rule).
    std::string Address, Mask, Gateway;
};

// The wireless settings an entry names; what it leaves out is kept as the device reports it.
struct TApplyWireless {
    int WlMode = 9; // the 802.11 mode code (needed: the device does not report it)
    std::optional<std::string> SSID;
    std::optional<int> Security;  // SECURITY_NONE, SECURITY_WEP, SECURITY_WPA_PSK
    std::optional<int> Wpa;       // WPA_MODE_*
    std::optional<int> WepLength; // 0: 64 bit, 1: 128 bit
    std::optional<int> Auth;      // AUTH_*
    std::optional<int> Channel;   // 0: automatic
    std::optional<std::string> Key;
    TFilePlace Place; // of the wireless mapping
};

struct TApplyEntry {
    std::string Device;      // a MAC address or a name
    TFilePlace Place;        // of the entry
    std::optional<int> Mode; // DEVICE_AP or DEVICE_WBRIDGE
    std::optional<TApplyIP> IP;
    std::optional<TApplyWireless> Wireless;
    // The device password from the entry's own source or the file's default; absent: swpctl's own.
    std::optional<std::string> Password;
};

struct TApplyFile {
    std::vector<TApplyEntry> Devices;
    // Inputs changed by a rule (an address ending in .255), for the user to see.
    std::vector<std::string> Notices;
};

// Reads the environment variable a `*_env` key names; the program passes getenv, tests their own.
using TEnvironment = const char* (*)(const char* name);

// Parses and checks `text`, read from `path` (its folder is where relative secret paths start). Every problem
// goes into `errors` as "PATH:LINE:COLUMN: what", in file order; true when there is none.
bool ParseApplyFile(const std::string& text, const std::string& path, TApplyFile& file,
                    std::vector<std::string>& errors, TEnvironment environment);
// Reads the file at `path` and parses it; a file that cannot be read is one error "PATH: why".
bool LoadApplyFile(const std::string& path, TApplyFile& file, std::vector<std::string>& errors,
                   TEnvironment environment);

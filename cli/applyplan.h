// The plan of one device entry of `swpctl apply`: from what the entry wants and what the device reported, the
// changes field by field and the records to send, in the order they go (mode, IP, wireless). Pure: no engine,
// no device.
#pragma once

#include "app/records.h"
#include "cli/applyfile.h"

#include <optional>
#include <string>
#include <vector>

// What a configuration read reports.
struct TDeviceState {
    int Mode = DEVICE_AP;
    tag_IP_SETTING IP;
    tag_WL_PROFILE Wireless;
};

// One field that differs. A side the device does not report (the 802.11 mode, the key) or where the field
// does not apply (a WPA mode under WEP) is absent.
struct TChange {
    std::string Field; // "mode", "ip.address", "wireless.ssid", ...
    std::optional<std::string> Before;
    std::optional<std::string> After;
    bool operator==(const TChange&) const = default;
};

struct TApplyPlan {
    std::vector<TChange> Changes;
    std::optional<int> Mode;
    std::optional<tag_IP_SETTING> IP;
    std::optional<tag_WL_PROFILE> Wireless;
    bool Station = false; // the wireless record goes as a station setting (bridge mode)
    // Why the entry cannot be applied to this device; empty when it can.
    std::string Error;
    bool Writes() const { return Mode || IP || Wireless; }
};

struct TPlanOptions {
    // Send the wireless settings with the key and the 802.11 mode even when all the device reports matches.
    bool ResendSecrets = false;
    // The local adapter's address that reached the device (a static address must differ from it).
    std::string LocalIP;
    // The cipher texts the passphrase page shows (its stored cipher is read back from them); null: the
    // cipher that goes with the WPA mode.
    const std::string (*CipherTexts)[3] = nullptr;
};

TApplyPlan MakePlan(const TApplyEntry& entry, const TDeviceState& device, const TPlanOptions& options);

// The words of the file and of the report.
std::string ModeName(int mode);
std::string SecurityName(int security);

// What `swpctl apply` reports: a line per device, the changes field by field (--diff), and the one JSON
// document (--json). Pure: built from the results alone.
#pragma once

#include "cli/applyplan.h"

#include <QJsonObject>

#include <optional>
#include <string>
#include <vector>

enum class TApplyStatus { Changed, Unchanged, WouldChange, Failed };

struct TDeviceResult {
    std::string Device; // as the file names it
    std::string Mac;    // empty when the device was not found
    std::string Name;
    TApplyStatus Status = TApplyStatus::Failed;
    std::vector<TChange> Changes;
    std::string Reason; // why it failed
    // What the device reported last (after the writes), when it was read.
    std::optional<TDeviceState> Config;
};

const char* StatusWord(TApplyStatus status);
// "02:53:57:50:00:01 Lounge: changed (3 fields)", or the reason of a failure.
std::string ResultLine(const TDeviceResult& result);
// One line per change: "  ip.address: 192.168.1.20 -> 192.168.1.30" ("-" for a side not reported).
std::vector<std::string> DiffLines(const TDeviceResult& result);
// "2 changed, 1 unchanged, 0 failed" (and would-change in a check).
std::string SummaryLine(const std::vector<TDeviceResult>& results);
// {"devices": [...], "summary": {...}}.
QJsonObject ApplyJson(const std::vector<TDeviceResult>& results);
// 0 when every device ended changed, unchanged or (in a check) would-change; 1 when any failed.
int ApplyExitCode(const std::vector<TDeviceResult>& results);
// The device's configuration as the report shows it (the key never: the device does not report it).
QJsonObject ConfigJson(const TDeviceState& state);

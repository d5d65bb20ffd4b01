/*
 * Turns the per-device results of an apply run into a text line per device, diff lines, a summary
 * line, one JSON document and an exit code. Every status name comes from StatusWord, so the lines,
 * the summary and the JSON keys all use the same words.
 */
#include "cli/applyreport.h"

#include "cli/clioutput.h"
#include "cli/configview.h"

#include <QJsonArray>

namespace {

// A side the device does not report becomes JSON null (a default QJsonValue), and a reported side
// becomes text.
QJsonValue Side(const std::optional<std::string>& value) {
    return value ? QJsonValue(JsonText(*value)) : QJsonValue();
}

// The order the summary lists its counts in, and the keys ApplyJson seeds with zero.
const TApplyStatus AllStatuses[] = {TApplyStatus::Changed, TApplyStatus::WouldChange, TApplyStatus::Unchanged,
                                    TApplyStatus::Failed};

} // namespace

// Failed breaks out to the final return, so a value outside the enumeration also reads "failed".
const char* StatusWord(TApplyStatus status) {
    switch (status) {
    case TApplyStatus::Changed:
        return "changed";
    case TApplyStatus::Unchanged:
        return "unchanged";
    case TApplyStatus::WouldChange:
        return "would-change";
    case TApplyStatus::Failed:
        break;
    }
    return "failed";
}

std::string ResultLine(const TDeviceResult& r) {
    std::string line = r.Mac.empty() ? Printable(r.Device) : r.Mac;
    if (!r.Name.empty()) line += " " + PrintableName(r.Name);
    line += ": ";
    line += StatusWord(r.Status);
    // A failure shows its reason in place of the count. Otherwise the count is singular for one
    // change: 1 gives "(1 field)", 3 give "(3 fields)".
    if (r.Status == TApplyStatus::Failed) {
        line += " - " + Printable(r.Reason);
    } else if (!r.Changes.empty()) {
        line += " (" + std::to_string(r.Changes.size()) + (r.Changes.size() == 1 ? " field)" : " fields)");
    }
    return line;
}

std::vector<std::string> DiffLines(const TDeviceResult& r) {
    std::vector<std::string> lines;
    for (const TChange& c : r.Changes)
        lines.push_back("  " + c.Field + ": " + (c.Before ? Printable(*c.Before) : "-") + " -> " +
                        (c.After ? Printable(*c.After) : "-"));
    return lines;
}

std::string SummaryLine(const std::vector<TDeviceResult>& results) {
    std::string line;
    for (TApplyStatus status : AllStatuses) {
        std::size_t n = 0;
        for (const auto& r : results)
            n += r.Status == status;
        // Unchanged and failed always show, even at zero, while changed and would-change show only
        // when some device has them. A check with 2 would-change and 1 unchanged reads "2
        // would-change, 1 unchanged, 0 failed".
        if (n == 0 && (status == TApplyStatus::WouldChange || status == TApplyStatus::Changed)) continue;
        line += (line.empty() ? "" : ", ") + std::to_string(n) + " " + StatusWord(status);
    }
    return line;
}

QJsonObject ConfigJson(const TDeviceState& state) {
    QJsonObject wireless = WirelessJson(state.Wireless);
    return {{"mode", ModeWord(state.Mode)}, {"ip", IPJson(state.IP)}, {"wireless", wireless}};
}

QJsonObject ApplyJson(const std::vector<TDeviceResult>& results) {
    QJsonArray devices;
    QJsonObject summary{{"total", static_cast<int>(results.size())}};
    // Every status key starts at zero, so the summary holds all four even when no device has one.
    for (TApplyStatus status : AllStatuses)
        summary[StatusWord(status)] = 0;
    for (const auto& r : results) {
        QJsonArray changes;
        for (const TChange& c : r.Changes)
            changes.append(QJsonObject{{"field", QString::fromStdString(c.Field)},
                                       {"before", Side(c.Before)},
                                       {"after", Side(c.After)}});
        QJsonObject device{
            {"device", r.Mac.empty() ? JsonText(r.Device) : QString::fromStdString(r.Mac)},
            {"name", r.Name.empty() ? QJsonValue() : QJsonValue(JsonName(r.Name))},
            {"status", StatusWord(r.Status)},
            {"changes", changes},
            {"reason", r.Status == TApplyStatus::Failed ? QJsonValue(JsonText(r.Reason)) : QJsonValue()},
            {"config", r.Config ? QJsonValue(ConfigJson(*r.Config)) : QJsonValue()}};
        // The file's own text is kept as "entry" when it named the device by some text other than
        // its MAC (a name or a number), or when no device was found; in that second case "device"
        // holds the same text.
        if (r.Mac.empty() || r.Device != r.Mac) device["entry"] = JsonText(r.Device);
        devices.append(device);
        summary[StatusWord(r.Status)] = summary[StatusWord(r.Status)].toInt() + 1;
    }
    return {{"devices", devices}, {"summary", summary}};
}

int ApplyExitCode(const std::vector<TDeviceResult>& results) {
    // The first failed device decides the code; an empty list gives 0.
    for (const auto& r : results)
        if (r.Status == TApplyStatus::Failed) return 1;
    return 0;
}

// discover: list the devices that answer a discovery.
#include "app/records.h"
#include "cli/clisession.h"
#include "cli/commands.h"
#include "link/pagewaits.h"

#include <QJsonArray>

int RunDiscover(CCliSession& session) {
    std::vector<tag_DEVICE_INFO> devices;
    // A zero Wait means none was given, so WAIT_DISCOVER applies.
    const std::uint32_t wait = session.Args().Wait ? session.Args().Wait : WAIT_DISCOVER;
    if (!session.Discover(wait, devices)) return session.AdapterFailure();
    // After a signal, nothing of the answers collected is printed.
    if (CCliSession::Interrupted()) return EXIT_DEVICE;

    QJsonArray list;
    std::vector<TTableRow> rows;
    for (std::size_t n = 0; n < devices.size(); ++n) {
        QJsonObject device = session.DeviceJson(devices[n]);
        // Numbering starts at 1 and is the same in the JSON "index" and the table's "#" column.
        device["index"] = static_cast<int>(n + 1);
        list.append(device);
        TTableRow row = session.DeviceRow(devices[n]);
        row.insert(row.begin(), std::to_string(n + 1));
        rows.push_back(row);
    }
    // The document is printed even with no devices, before the help text; that case still ends
    // with EXIT_DEVICE.
    session.Out().Document({{"devices", list}});
    if (devices.empty()) {
        session.NoDeviceHelp();
        return EXIT_DEVICE;
    }
    session.Out().Table({"#", "NAME", "MAC", "DEVICE IP", "LOCAL ADAPTER"}, rows);
    return EXIT_DONE;
}

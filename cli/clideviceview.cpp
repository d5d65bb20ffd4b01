// CCliSession's view of a device found: discover's row and document, the adapter that heard it, and the help
// when none answered.
#include "cli/clisession.h"

#include "app/utils.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/transport.h"

std::string CCliSession::AdapterText(std::uint32_t localIP) const {
    const std::string address = HostToDotted(localIP);
    for (const ITransportEndpoint* endpoint : m_engine->Endpoints())
        if (endpoint->Info().LocalIP == address) return endpoint->Info().Interface + " (" + address + ")";
    return address;
}

// Builds one discover table row of name, MAC, device address and adapter, in the header's order.
// The name is read from at most the DevName field less its last byte, and its control characters
// become '?'.
TTableRow CCliSession::DeviceRow(const tag_DEVICE_INFO& device) const {
    return {PrintableName(FieldText(device.DevName), sizeof device.DevName - 1), MacToStr(device.MacAddr),
            HostToDotted(device.DeviceIP), AdapterText(device.LocalIP)};
}

// The JSON form keeps the adapter's address, mask and interface name as separate fields.
// "interface" stays empty when no open endpoint has the local address, and the name is not made
// printable because JSON escapes it.
QJsonObject CCliSession::DeviceJson(const tag_DEVICE_INFO& device) const {
    std::string adapter;
    const std::string address = HostToDotted(device.LocalIP);
    for (const ITransportEndpoint* endpoint : m_engine->Endpoints())
        if (endpoint->Info().LocalIP == address) adapter = endpoint->Info().Interface;
    return {{"name", JsonName(FieldText(device.DevName), sizeof device.DevName - 1)},
            {"mac", QString::fromStdString(MacToStr(device.MacAddr))},
            {"ip", QString::fromStdString(HostToDotted(device.DeviceIP))},
            {"local_ip", QString::fromStdString(address)},
            {"local_netmask", QString::fromStdString(HostToDotted(device.LocalMask))},
            {"interface", QString::fromStdString(adapter)}};
}

void CCliSession::NoDeviceHelp() const {
    // Uses the test port from the arguments when it is nonzero, so the firewall hint names the
    // port that was actually bound.
    const unsigned port = m_args.ClientPort ? m_args.ClientPort : UDP_CLIENT_PORT;
    COutput::Error("No device answered the discovery.");
    COutput::Error("The two usual causes on Linux:");
    COutput::Error("  - a firewall drops the answers to UDP port " + std::to_string(port) +
                   ": let incoming UDP to that port through on the interface that faces the device;");
    COutput::Error("  - strict reverse-path filtering (net.ipv4.conf.*.rp_filter = 1) drops the answers of a "
                   "device whose address lies in another subnet: set net.ipv4.conf.all.rp_filter and "
                   "net.ipv4.conf.<interface>.rp_filter to 2 (loose).");
}

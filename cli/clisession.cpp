#include "cli/clisession.h"

#include "app/globalvar.h"
#include "app/messages.h"
#include "app/utils.h"
#include "app/wait.h"
#include "cli/climainform.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/messages_udp.h"
#include "link/pageoptions.h"
#include "link/pagewaits.h"
#include "link/portholder.h"
#include "link/transport.h"
#include "platform/tickclock.h"
#include "platform/timer.h"

#include <QEventLoop>
#include <QJsonObject>

#include <cstring>
#include <optional>

namespace {

const char* ReasonWord(TPatternReason reason) {
    switch (reason) {
    case TPatternReason::None:
        return "none";
    case TPatternReason::Refused:
        return "refused";
    case TPatternReason::TimedOut:
        return "timeout";
    case TPatternReason::NoLogin:
        return "not-logged-in";
    case TPatternReason::Custom:
    case TPatternReason::Quit:
        break;
    }
    return "other";
}

} // namespace

std::string ReasonText(const TPatternEnd& end) {
    const std::string request = RequestName(end.Code);
    switch (end.Reason) {
    case TPatternReason::Refused:
        return end.Code == UDP_REQ_LOGIN ? "the device refused the login (wrong password?)"
                                         : "the device refused the " + request;
    case TPatternReason::TimedOut:
        return end.Code == UDP_REQ_LOGIN ? "no answer to the login (wrong password, or the device is busy)"
                                         : "no answer to the " + request;
    case TPatternReason::NoLogin:
        return "the device ended the login and no further login was allowed";
    default:
        return "the " + request + " did not succeed";
    }
}

const char* RequestName(int code) {
    switch (code) {
    case UDP_REQ_DISCOVER:
        return "discovery";
    case UDP_REQ_LOGIN:
        return "login";
    case UDP_REQ_LOGOUT:
        return "logout";
    case UDP_REQ_IP_SETTING:
        return "IP setting";
    case UDP_REQ_WL_SETTING:
        return "wireless setting";
    case UDP_REQ_GET_CONFIG:
        return "configuration read";
    case UDP_REQ_WPS_PBC:
        return "WPS push button request";
    case UDP_REQ_WPS_PIN:
        return "WPS PIN request";
    case UDP_REQ_SITE_SURVEY:
        return "site survey";
    case UDP_REQ_SET_MODE:
        return "mode setting";
    case UDP_REQ_WL_STATION_SETTING:
        return "wireless station setting";
    case UDP_REQ_STATION_GET_CONFIG:
        return "station PIN read";
    default:
        return "request";
    }
}

namespace {
// After a device of the wanted name answered, the search goes on this long (product time) so that a namesake
// answering the same broadcast is still heard and the name can be called ambiguous.
constexpr std::uint32_t NameSettle = 250;
int g_signal = 0;
} // namespace

int CCliSession::Interrupted() {
    return g_signal;
}

void CCliSession::Interrupt(int signal) {
    g_signal = signal;
}

CCliSession::CCliSession(const TCliArgs& args, CCliMainForm& mainForm, const COutput& out,
                         ITransport* transport)
    : m_args(args), m_main(mainForm), m_out(out), m_progress(!args.Quiet && !args.Verbose) {
    IPHelp().SetInterfaceFilter(args.Interfaces);
    m_engine = std::make_unique<TFormUDP>(nullptr, nullptr, transport);
    m_engine->SetPorts(args.ClientPort ? args.ClientPort : UDP_CLIENT_PORT,
                       args.DevicePort ? args.DevicePort : UDP_DEVICE_PORT);
}

CCliSession::~CCliSession() {
    m_main.Handler = nullptr;
    m_engine->CloseInterface(); // the logout of a logged-in run goes out here, interrupted or not
    m_engine.reset();
}

bool CCliSession::WaitForPort() {
    if (m_args.WaitLock == 0) return false;
    const std::uint32_t start = TickClock::GetTickCount(), limit = m_args.WaitLock * 1000u;
    bool told = false;
    for (;;) {
        const bool opened = m_engine->InitInterface();
        if (m_engine->BusyInterfaces().empty()) {
            if (!opened) m_engine->CloseInterface();
            return opened;
        }
        m_engine->CloseInterface();
        if (TickClock::GetTickCount() - start >= limit) return false; // the discovery reports the port
        if (!told) {
            m_out.Notice("Waiting up to " + std::to_string(m_args.WaitLock) + " s for UDP port " +
                         std::to_string(m_engine->ClientPort()) + ", held by " +
                         PortHoldersText(FindUdpPortHolders(m_engine->ClientPort()), "another program") +
                         ".");
            told = true;
        }
        m_progress.Stage("Waiting for the port");
        const bool waited = WaitWithMessages(200);
        m_progress.Clear();
        if (!waited || Interrupted()) return false;
    }
}

bool CCliSession::Discover(std::uint32_t wait, std::vector<tag_DEVICE_INFO>& devices,
                           const TDeviceChoice* stopFor) {
    const bool open = WaitForPort();
    if (Interrupted()) return true;
    m_progress.Stage("Searching for devices");
    if (!m_engine->SendDiscover(wait, !open)) {
        m_progress.Clear();
        return false;
    }
    // Devices behind an interface another program holds answer that program: say so beside the result.
    if (!m_engine->BusyInterfaces().empty()) m_out.Notice(m_engine->PortInUseText());
    QEventLoop loop;
    m_main.Handler = [&loop](TMessage& msg) {
        if (msg.Msg == UM_UDP_TIMEOUT && msg.WParam == static_cast<WPARAM>(UDP_REQ_DISCOVER)) loop.quit();
    };
    // The engine tells only the end of a discovery; the wanted device is looked for meanwhile.
    std::optional<std::uint32_t> named;
    TTimer look(nullptr, 50, stopFor != nullptr);
    look.OnTimer = [&](TTimer*) {
        std::vector<tag_DEVICE_INFO> found;
        m_engine->GetDevList(found);
        const TDeviceMatch match = MatchDevice(found, *stopFor);
        if (stopFor->Kind != TDeviceChoice::Name) {
            if (match.Device) loop.quit();
            return;
        }
        if (match.Count == 0) return;
        if (!named) named = TickClock::GetTickCount();
        if (TickClock::GetTickCount() - *named >= NameSettle) loop.quit();
    };
    if (!Interrupted()) loop.exec();
    m_main.Handler = nullptr;
    m_progress.Clear();
    m_engine->GetDevList(devices);
    return true;
}

int CCliSession::Connect(const std::string& wanted) {
    TDeviceChoice choice;
    std::string error;
    if (!ParseDeviceChoice(wanted, choice, error)) return Usage(error);
    std::vector<tag_DEVICE_INFO> devices;
    if (!Discover(m_args.Wait ? m_args.Wait : WAIT_DISCOVER, devices, &choice)) return AdapterFailure();
    if (Interrupted()) return EXIT_DEVICE;
    if (devices.empty()) {
        NoDeviceHelp();
        m_out.ErrorDocument("No device answered the discovery.", "no-device", {},
                            RequestName(UDP_REQ_DISCOVER));
        return EXIT_DEVICE;
    }
    const TDeviceMatch match = MatchDevice(devices, choice);
    if (match.Count > 1) return Usage("several devices are named '" + wanted + "'; give the MAC address");
    const tag_DEVICE_INFO* chosen = match.Device;
    if (!chosen) {
        const std::string text = "No device matches '" + wanted + "' (" + std::to_string(devices.size()) +
                                 " answered; 'swpctl discover' lists them).";
        COutput::Error(text);
        m_out.ErrorDocument(text, "no-match");
        return EXIT_DEVICE;
    }

    // As the device list page does on a choice, then the password page's login and configuration read.
    g_Var.DevInfo = *chosen;
    g_Var.ResetIPSetting(g_Var.IPSetting);
    g_Var.ResetIPSetting(g_Var.NewIPSetting);
    g_Var.ResetWlProfile(g_Var.WlProfile);
    g_Var.ResetWlProfile(g_Var.NewWlProfile);
    g_Var.DeviceMode = DEVICE_AP;
    CRequestPattern login(
        *m_engine, [this] { m_engine->SendGetConfig(WAIT_GET_CONFIG); }, PasswordPageOptions());
    const TPatternEnd end = Run(login, "Logging in");
    if (end.Result != 1) return Fail("ER_LOGIN", end);
    return EXIT_DONE;
}

TPatternEnd CCliSession::Run(CRequestPattern& pattern, const std::string& stage) {
    TPatternEnd end{2, TPatternReason::Quit, 0};
    if (Interrupted()) return end;
    bool finished = false;
    QEventLoop loop;
    m_progress.Stage(stage);
    if (m_args.Verbose) COutput::Error("swpctl: " + stage);
    m_main.Handler = [&pattern](TMessage& msg) { pattern.Handle(msg); };
    pattern.Start([&](const TPatternEnd& e) {
        end = e;
        finished = true;
        loop.quit();
    });
    if (!finished && !Interrupted()) loop.exec();
    if (!finished) {
        // A signal ended the wait: the pattern sends nothing more.
        pattern.Cancel();
        end = {2, TPatternReason::Quit, 0};
    }
    m_main.Handler = nullptr;
    m_progress.Clear();
    return end;
}

int CCliSession::Fail(const char* key, const TPatternEnd& end, const std::string& detail) {
    if (Interrupted()) return EXIT_DEVICE;
    const std::string text = MessageText(key);
    const std::string why = detail.empty() ? ReasonText(end) : detail;
    COutput::Error(text);
    COutput::Error("  (" + why + ")");
    m_out.ErrorDocument(text, ReasonWord(end.Reason), why, RequestName(end.Code));
    return EXIT_DEVICE;
}

int CCliSession::AdapterFailure() {
    if (!m_engine->BusyInterfaces().empty())
        m_out.ErrorDocument(m_engine->PortInUseText(), "port-in-use", {}, RequestName(UDP_REQ_DISCOVER));
    else
        m_out.ErrorDocument(MessageText("ER_Ethr_Interface"), "no-adapter", {},
                            RequestName(UDP_REQ_DISCOVER));
    return EXIT_DEVICE;
}

int CCliSession::Invalid(const char* key) {
    return InvalidText(MessageText(key));
}

int CCliSession::InvalidText(const std::string& text) {
    COutput::Error(text);
    m_out.ErrorDocument(text, "invalid-input");
    return EXIT_INVALID;
}

int CCliSession::Usage(const std::string& text) {
    COutput::Error("swpctl: " + text);
    m_out.ErrorDocument(text, "usage");
    return EXIT_INVALID;
}

std::string CCliSession::AdapterText(std::uint32_t localIP) const {
    const std::string address = HostToDotted(localIP);
    for (const ITransportEndpoint* endpoint : m_engine->Endpoints())
        if (endpoint->Info().LocalIP == address) return endpoint->Info().Interface + " (" + address + ")";
    return address;
}

TTableRow CCliSession::DeviceRow(const tag_DEVICE_INFO& device) const {
    return {PrintableName(FieldText(device.DevName), sizeof device.DevName - 1), MacToStr(device.MacAddr),
            HostToDotted(device.DeviceIP), AdapterText(device.LocalIP)};
}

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
    const unsigned port = m_args.ClientPort ? m_args.ClientPort : UDP_CLIENT_PORT;
    COutput::Error("No device answered the discovery.");
    COutput::Error("The two usual causes on Linux:");
    COutput::Error("  - a firewall drops the answers to UDP port " + std::to_string(port) +
                   ": let incoming UDP to that port through on the interface that faces the device;");
    COutput::Error("  - strict reverse-path filtering (net.ipv4.conf.*.rp_filter = 1) drops the answers of a "
                   "device whose address lies in another subnet: set net.ipv4.conf.all.rp_filter and "
                   "net.ipv4.conf.<interface>.rp_filter to 2 (loose).");
}

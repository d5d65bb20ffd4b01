/*
 * Runs a command's device work over the UDP engine. The constructor sets the interface filter and
 * ports, Discover opens the client port (optionally waiting for it) and collects answers, Connect
 * picks the wanted device and logs in, and Run drives any request pattern to its end. Each wait is
 * a local Qt event loop, fed with engine messages through the main form's Handler, which is set
 * for the length of one wait and cleared after it. A signal number recorded by Interrupt ends the
 * waits early, and the destructor closes the interface either way.
 */
#include "cli/clisession.h"

#include "app/globalvar.h"
#include "app/wait.h"
#include "cli/climainform.h"
#include "link/chosendevice.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/messages_udp.h"
#include "link/pagerequests.h"
#include "link/pagewaits.h"
#include "link/portholder.h"
#include "platform/tickclock.h"
#include "platform/timer.h"

#include <QEventLoop>
#include <optional>

namespace {
// Zero until Interrupt records a signal number; every wait reads it to end early.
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
    // The handler is cleared first, so a message during the close cannot reach a lambda bound to
    // the locals of a finished wait.
    m_main.Handler = nullptr;
    m_engine->CloseInterface(); // the logout of a logged-in run goes out here, interrupted or not
    m_engine.reset();
}

// Returns true only when the port opened with no interface busy; with WaitLock 0 it returns false
// at once. Each try opens and closes again while any interface is busy, then waits 200 ms. With
// WaitLock 5 it gives up after 5000 ms, giving one notice naming the holders.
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
        // The unsigned subtraction still gives the elapsed time when the tick counter wraps.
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

// Returns false only when the discovery could not be sent, and true with an empty list after an
// interrupt. SendDiscover is told whether WaitForPort left the port open.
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
        // Only the engine's timeout of the discovery request ends the loop; every other message is
        // ignored.
        if (msg.Msg == UM_UDP_TIMEOUT && msg.WParam == static_cast<WPARAM>(UDP_REQ_DISCOVER)) loop.quit();
    };
    // The engine tells only the end of a discovery; the wanted device is looked for meanwhile.
    std::optional<std::uint32_t> named;
    // Polls every 50 ms only when a device is wanted. For a MAC or address choice the first match
    // ends the discovery. For a name it goes on for NameSettle ms after the first matching answer,
    // so a second device with that name can still answer and be reported as ambiguous.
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
    // With a signal already recorded the loop is skipped, and the devices heard so far are still
    // returned.
    if (!Interrupted()) loop.exec();
    m_main.Handler = nullptr;
    m_progress.Clear();
    m_engine->GetDevList(devices);
    return true;
}

// A bad choice or several devices with the name give the usage exit code. No adapter, no answer,
// no match or a failed login give EXIT_DEVICE. The discovery lasts --wait ms, or WAIT_DISCOVER
// when that is 0.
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
    ChooseDevice(chosen);
    g_Var.DeviceMode = DEVICE_AP;
    CRequestPattern login = PasswordPageRequest().Pattern(*m_engine);
    const TPatternEnd end = Run(login, "Logging in");
    // Result 1 is success. Anything else, including the Quit end of an interrupt, goes to Fail,
    // which prints nothing after a signal.
    if (end.Result != 1) return Fail("ER_LOGIN", end);
    return EXIT_DONE;
}

TPatternEnd CCliSession::Run(CRequestPattern& pattern, const std::string& stage) {
    // Starts as a Quit end with Result 2, so an interrupted call returns it without starting the
    // pattern.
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
    // The end callback may run inside Start itself, so finished is checked before the loop is
    // entered.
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

// CCliSession: the engine of one swpctl run - discovery, choosing the device, logging in, running page
// patterns to their end (clisession.cpp) - with the reports of failures (clifailures.cpp) and the view of a
// device found (clideviceview.cpp). A signal (Ctrl-C, SIGTERM) ends every wait; nothing
// more is sent then, and the session logs out as it ends.
#pragma once

#include "app/records.h"
#include "cli/cliargs.h"
#include "cli/clioutput.h"
#include "cli/devicechoice.h"
#include "cli/progress.h"
#include "link/requestpattern.h"

#include <QJsonObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCliMainForm;
class ITransport;
class TFormUDP;

class CCliSession {
public:
    // `transport` null: the UDP sockets.
    CCliSession(const TCliArgs& args, CCliMainForm& mainForm, const COutput& out,
                ITransport* transport = nullptr);
    // Logs out (when logged in) and closes the adapters.
    ~CCliSession();
    CCliSession(const CCliSession&) = delete;
    CCliSession& operator=(const CCliSession&) = delete;

    TFormUDP& Engine() { return *m_engine; }
    const TCliArgs& Args() const { return m_args; }
    const COutput& Out() const { return m_out; }
    CProgress& Progress() { return m_progress; }
    CCliMainForm& MainForm() { return m_main; }

    // The signal that ended the run (0 while none came); set by main's signal watch.
    static int Interrupted();
    static void Interrupt(int signal);

    // Broadcasts a discovery and collects the answers for `wait` ms; stops early once `stopFor` (when given)
    // is settled: its MAC address answered, as many devices as its number, or a device of its name and then
    // a short settling time in which a namesake answering the same broadcast would still be heard. False
    // when no adapter could be opened or another client holds the port (the message is shown).
    bool Discover(std::uint32_t wait, std::vector<tag_DEVICE_INFO>& devices,
                  const TDeviceChoice* stopFor = nullptr);
    // Finds DEVICE, logs in and reads its configuration (the password page's steps). EXIT_DONE, or the exit
    // code after the message has been printed.
    int Connect(const std::string& device);
    // Runs `pattern` to its end with the engine's messages flowing; `stage` names the wait on a terminal.
    // After a signal nothing is started and the end is a failure with reason Quit.
    TPatternEnd Run(CRequestPattern& pattern, const std::string& stage);

    // A failed pattern: the [Message] text of `key` and the reason on standard error (in JSON mode also an
    // error document); returns EXIT_DEVICE. `detail` replaces the reason drawn from `end`. Silent after a
    // signal (main reports that).
    int Fail(const char* key, const TPatternEnd& end, const std::string& detail = std::string());
    // The discovery could not start: no adapter, or the client port taken; the message is out already. The
    // error document in JSON mode; returns EXIT_DEVICE.
    int AdapterFailure();
    // Invalid input: the [Message] text of `key` on standard error; returns EXIT_INVALID.
    int Invalid(const char* key);
    // Invalid input with the message's whole text (its first line, then the rule broken).
    int InvalidText(const std::string& text);
    // A usage error found by a command; returns EXIT_INVALID.
    int Usage(const std::string& text);

    // What discover prints about a device.
    TTableRow DeviceRow(const tag_DEVICE_INFO& device) const;
    QJsonObject DeviceJson(const tag_DEVICE_INFO& device) const;
    // The local adapter that heard the device, as "NAME (ADDRESS)".
    std::string AdapterText(std::uint32_t localIP) const;
    // Says that no device answered and names the two usual causes.
    void NoDeviceHelp() const;

private:
    // --wait-lock: waits until no other client holds the port (the endpoints are then open); false when the
    // discovery should open the adapters itself (and show why it cannot).
    bool WaitForPort();

    const TCliArgs& m_args;
    CCliMainForm& m_main;
    const COutput& m_out;
    CProgress m_progress;
    std::unique_ptr<TFormUDP> m_engine;
};

// The request names used in failure reports.
const char* RequestName(int code);
// Why a pattern failed, in words ("no answer to the login (...)").
std::string ReasonText(const TPatternEnd& end);

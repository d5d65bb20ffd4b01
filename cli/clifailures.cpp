// CCliSession's reports of failures: the message, the reason on standard error and the error document.
#include "cli/clisession.h"

#include "app/messages.h"
#include "link/formudp.h"
#include "link/messages_udp.h"

namespace {

// Gives the one-word "reason" of the error document. Custom and Quit, like any value outside the
// switch, become "other".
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

// Builds the reason for people. A refused or timed-out login gets its own wording that points at
// the password, and any other request is named by RequestName. NoLogin has a fixed text, and every
// remaining reason becomes "the <request> did not succeed".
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

// Codes not listed here, 0 among them, become the generic "request".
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

// Common end of a failed device step. After a signal it returns EXIT_DEVICE and prints nothing,
// because the run is already stopping. Otherwise it writes the message of `key`, then the detail
// in parentheses (ReasonText when detail is empty), then the error document with the same texts.
int CCliSession::Fail(const char* key, const TPatternEnd& end, const std::string& detail) {
    if (Interrupted()) return EXIT_DEVICE;
    const std::string text = MessageText(key);
    const std::string why = detail.empty() ? ReasonText(end) : detail;
    COutput::Error(text);
    COutput::Error("  (" + why + ")");
    m_out.ErrorDocument(text, ReasonWord(end.Reason), why, RequestName(end.Code));
    return EXIT_DEVICE;
}

// Writes only the error document, nothing on standard error. A busy client port, seen as a
// nonempty list of busy interfaces, gives "port-in-use"; otherwise the reason is "no-adapter".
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

// Handles input rejected before any device is asked: the text goes to standard error, an
// "invalid-input" document is written, and the exit code is 2.
int CCliSession::InvalidText(const std::string& text) {
    COutput::Error(text);
    m_out.ErrorDocument(text, "invalid-input");
    return EXIT_INVALID;
}

// The "swpctl: " prefix appears only on standard error, while the document holds the bare text.
int CCliSession::Usage(const std::string& text) {
    COutput::Error("swpctl: " + text);
    m_out.ErrorDocument(text, "usage");
    return EXIT_INVALID;
}

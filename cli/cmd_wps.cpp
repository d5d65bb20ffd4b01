// wps: Wi-Fi Protected Setup by push button or PIN, the WPS page's way, following the device's status events.
#include "app/globalvar.h"
#include "app/messages.h"
#include "cli/clisession.h"
#include "cli/commands.h"
#include "cli/configview.h"
#include "link/formudp.h"
#include "link/inputcheck.h"
#include "link/pagerequests.h"
#include "link/wpsstatus.h"

#include <QJsonArray>

#include <cstring>

namespace {

// Bridge mode: the device's own PIN, as the WPS page reads it on entry; empty when it did not come.
std::string StationPin(CCliSession& session) {
    CRequestPattern read = StationPinRequest().Pattern(session.Engine());
    std::memset(g_Var.ClientPIN, 0, sizeof g_Var.ClientPIN);
    if (session.Run(read, "Reading the device PIN").Result != 1) return {};
    return std::string(FieldText(g_Var.ClientPIN));
}

} // namespace

int RunWps(CCliSession& session) {
    const TCliArgs& args = session.Args();
    const std::string method = args.Arguments[1];
    const bool pin = method == "pin";
    if (!pin && method != "pbc") return session.Usage("wps: expected pbc or pin, not '" + method + "'");
    if (!pin && (args.Arguments.size() > 2 || args.Has("ssid")))
        return session.Usage("wps pbc takes no PIN and no --ssid");
    // An empty PIN is left to the check below.
    if (pin && args.Arguments.size() > 2 && !args.Arguments[2].empty() && !IsDigitText(args.Arguments[2]))
        return session.Invalid("ER_PIN_Code");

    if (args.Has("ssid") && args.Option("ssid").empty()) return session.Invalid("ER_Empty_SSID");
    if (args.Option("ssid").size() > 32) return session.Usage("--ssid takes at most 32 characters");

    if (const int rc = session.Connect(args.Arguments[0]); rc != EXIT_DONE) return rc;
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    if (ap && args.Has("ssid")) return session.Usage("--ssid is used in bridge mode only");
    // A bridge joins by PIN the access point the request names; without one it would send an empty name.
    if (pin && !ap && !args.Has("ssid"))
        return session.Usage("wps pin in bridge mode needs --ssid: the access point to join");
    // Only PIN in bridge mode uses the device's own PIN; push button never shows it.
    const std::string devicePin = ap || !pin ? std::string() : StationPin(session);

    g_Var.NewWlProfile = g_Var.WlProfile;
    g_Var.WpsType = pin ? 0 : 1;
    if (pin) {
        const std::string text = args.Arguments.size() > 2 ? args.Arguments[2] : devicePin;
        if (text.empty() && !ap)
            return session.Fail("ER_CONNECT", {2, TPatternReason::TimedOut, UDP_REQ_STATION_GET_CONFIG},
                                "the device did not report its PIN");
        const TWpsPinCheck check = AcceptWpsPin(text, g_Var.DeviceMode);
        if (check.Key)
            return session.InvalidText(
                WithReason(MessageText(check.Key), check.Reason ? MessageText(check.Reason) : ""));
        g_Var.NewWlProfile.EnrolleePin = check.Value;
        if (!ap) CopyText(g_Var.NewWlProfile.SSID, args.Option("ssid"));
    }
    if (!devicePin.empty()) session.Out().Line("Device PIN: " + devicePin);

    QJsonArray statuses;
    TWpsFollowOptions follow;
    follow.OnStatus = [&](int code) {
        statuses.append(QJsonObject{{"code", code}, {"text", WpsStatusText(code)}});
        session.Progress().Clear();
        session.Out().Line("WPS status " + std::to_string(code) + ": " + WpsStatusText(code));
        session.Progress().Resume();
    };
    CWpsRun run(session.Engine(), {!pin, g_Var.DeviceMode, g_Var.NewWlProfile}, follow);
    const TPatternEnd end = session.Run(run.Pattern(), "Running WPS");
    if (end.Result != 1) return session.Fail("ER_CONNECT", end, run.Follower().Detail());

    QJsonObject document{{"method", QString::fromStdString(method)}, {"statuses", statuses}};
    if (!devicePin.empty()) document["device_pin"] = QString::fromStdString(devicePin);
    if (ap) document["wireless"] = WirelessJson(g_Var.WlProfile);
    session.Out().Document(document);
    session.Out().Line("WPS done.");
    if (ap) session.Out().Fields(WirelessFields(g_Var.WlProfile));
    return EXIT_DONE;
}

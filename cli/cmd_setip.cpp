// set-ip: the device's address by DHCP (the set-up method page) or a static one (the IP configuration page).
#include "app/globalvar.h"
#include "cli/clisession.h"
#include "cli/commands.h"
#include "cli/configview.h"
#include "link/formudp.h"
#include "link/inputcheck.h"
#include "link/iphelp.h"
#include "link/pagerequests.h"

#include <algorithm>
#include <utility>

namespace {

// The address control holds four fields; a fifth cannot be typed, so text with one is refused outright.
bool TooManyFields(const std::string& text) {
    return std::count(text.begin(), text.end(), '.') > 3;
}

int Report(CCliSession& session, const std::string& note) {
    session.Out().Document({{"changed", note.empty()}, {"ip", IPJson(g_Var.IPSetting)}});
    if (!note.empty()) session.Out().Line(note);
    session.Out().Fields(IPFields(g_Var.IPSetting));
    return EXIT_DONE;
}

// Sends the setting by the request of the page that sends it.
int Send(CCliSession& session, const TPageRequest& request) {
    CRequestPattern pattern = request.Pattern(session.Engine());
    const TPatternEnd end = session.Run(pattern, "Setting the IP address");
    if (end.Result != 1) return session.Fail("ER_CONNECT", end);
    return Report(session, std::string());
}

int SetDhcp(CCliSession& session) {
    if (session.Args().Has("ip") || session.Args().Has("mask") || session.Args().Has("gateway"))
        return session.Usage("set-ip dhcp takes no --ip, --mask or --gateway");
    if (const int rc = session.Connect(session.Args().Arguments[0]); rc != EXIT_DONE) return rc;
    g_Var.SetupType = 0;
    g_Var.NewIPSetting = g_Var.IPSetting;
    if (g_Var.NewIPSetting.DHCP)
        return Report(session, "The device already obtains its address by DHCP; nothing sent.");
    g_Var.NewIPSetting.DHCP = 1;
    return Send(session, SetupMethodPageRequest(g_Var.NewIPSetting));
}

int SetStatic(CCliSession& session) {
    const TCliArgs& args = session.Args();
    if (!args.Has("ip") || !args.Has("mask")) return session.Usage("set-ip static needs --ip and --mask");
    const std::string ipText = ApplyLastNumberRule(args.Option("ip"));
    // The page changes the address in its box where the user sees it; here the user is told.
    if (ipText != args.Option("ip"))
        session.Out().Notice("Note: an address ending in .255 is changed to end in .254: " +
                             args.Option("ip") + " becomes " + ipText + ".");
    const std::string maskText = args.Option("mask"), gatewayText = args.Option("gateway");
    for (const auto& [text, key] : {std::pair{&ipText, "ErIPAddr"}, std::pair{&maskText, "ErSubnetMask"},
                                    std::pair{&gatewayText, "ErDefaultGateway"}})
        if (TooManyFields(*text)) return session.InvalidText(IPCheckFailureText({key, "ErIPPartRange", {}}));
    const TIPFields ip = SplitDotted(ipText), mask = SplitDotted(maskText),
                    gateway = SplitDotted(gatewayText);
    // Every rule but the one about the local adapter can be judged before the device is touched.
    if (const TIPCheckFailure f = CheckStaticIPRules(ip, mask, gateway, std::string()); f.Key)
        return session.InvalidText(IPCheckFailureText(f));

    if (const int rc = session.Connect(args.Arguments[0]); rc != EXIT_DONE) return rc;
    tag_IP_SETTING setting = g_Var.IPSetting;
    setting.DHCP = 0;
    if (const TIPCheckFailure f = ComposeStaticIP(setting, ip, mask, gateway, session.Engine().LastLocalIP());
        f.Key)
        return session.InvalidText(IPCheckFailureText(f));
    g_Var.SetupType = 0;
    g_Var.NewIPSetting = setting;
    if (setting == g_Var.IPSetting)
        return Report(session, "The device already has these settings; nothing sent.");
    return Send(session, IPPageRequest(setting));
}

} // namespace

int RunSetIP(CCliSession& session) {
    const std::string method = session.Args().Arguments[1];
    if (method == "dhcp") return SetDhcp(session);
    if (method == "static") return SetStatic(session);
    return session.Usage("set-ip: expected dhcp or static, not '" + method + "'");
}

// set-wireless: the wireless profile sub-wizard in one command. The device's settings are read first and
// only what the options name changes; the confirmation page's send follows (a wireless setting in
// access-point mode, a station setting in bridge mode), and the output shows the settings before and after.
#include "app/globalvar.h"
#include "cli/cliargs.h"
#include "cli/clisession.h"
#include "cli/commands.h"
#include "cli/configview.h"
#include "link/formudp.h"
#include "link/inputcheck.h"
#include "link/pagerequests.h"
#include "link/profilerules.h"

#include <optional>
#include <span>

namespace {

constexpr std::size_t MaxSSID = 32; // what the network name box takes

// The code of a word option; nullopt when absent, -1 when not one of the `words` (among `offered` where
// given).
std::optional<int> Choice(const TCliArgs& args, const char* option, std::span<const TCodeWord> words,
                          std::span<const int> offered = {}) {
    if (!args.Has(option)) return std::nullopt;
    return WordCode(words, args.Option(option), offered).value_or(-1);
}

// A channel number of one byte; nullopt when absent, -1 when not a number from `low` to 255 (or "auto" where
// `autoWord` allows it, which gives 0).
std::optional<int> ChannelOption(const TCliArgs& args, const char* option, int low, bool autoWord) {
    if (!args.Has(option)) return std::nullopt;
    const std::string text = args.Option(option);
    if (autoWord && text == "auto") return 0;
    unsigned long value = 0;
    if (!ParseNumber(text, 255, value) || value < static_cast<unsigned long>(low)) return -1;
    return static_cast<int>(value);
}

// What the options name; everything absent is kept from the device.
struct TWirelessInput {
    std::optional<std::string> SSID;
    int WlMode = WL_MODE_BGN;
    std::optional<int> Security;
    std::optional<int> WepLength;
    std::optional<int> Auth;
    std::optional<int> Wpa;
    std::optional<int> Channel; // 0: automatic
    std::optional<int> ExtChannel;
};

// The WEP length code: the one named, otherwise the key's (13 characters or 26 digits are a 128-bit key).
int WepLengthFor(const TWirelessInput& in, const std::string& key) {
    return in.WepLength.value_or((key.size() == 13 || key.size() == 26) ? WEP_LENGTH_128 : WEP_LENGTH_64);
}

// Everything that can be judged before the device is touched; EXIT_DONE when the input passes.
int ReadInput(CCliSession& session, TWirelessInput& in) {
    const TCliArgs& args = session.Args();
    if (args.Has("ssid")) {
        in.SSID = args.Option("ssid");
        if (in.SSID->empty()) return session.Invalid("ER_Empty_SSID");
        if (in.SSID->size() > MaxSSID) return session.Usage("--ssid takes at most 32 characters");
    }
    // Every setting request carries the 802.11 mode and the device never reports its own: it cannot be kept,
    // so it is never chosen behind the user's back.
    const auto mode = Choice(args, "mode", kWlModeWords, kOfferedWlModes);
    if (!mode)
        return session.Usage("set-wireless needs --mode bgn, bg or n: the device does not report its 802.11 "
                             "mode, so it cannot be kept");
    if (*mode < 0) return session.Usage("--mode: expected bgn, bg or n");
    in.WlMode = *mode;
    in.Security = Choice(args, "security", kSecurityWords, kOfferedSecurity);
    if (in.Security == -1) return session.Usage("--security: expected none, wep or wpa-psk");
    in.WepLength = Choice(args, "wep-length", kWepLengthWords);
    if (in.WepLength == -1) return session.Usage("--wep-length: expected 64 or 128");
    in.Auth = Choice(args, "auth", kAuthWords);
    if (in.Auth == -1) return session.Usage("--auth: expected open, shared or auto");
    in.Wpa = Choice(args, "wpa", kWpaModeWords);
    if (in.Wpa == -1) return session.Usage("--wpa: expected wpa, wpa2 or auto");
    in.Channel = ChannelOption(args, "channel", 1, true);
    if (in.Channel == -1) return session.Usage("--channel: expected auto or a channel number from 1 to 255");
    in.ExtChannel = ChannelOption(args, "ext-channel", 0, false);
    if (in.ExtChannel == -1) return session.Usage("--ext-channel: expected a number from 0 to 255");
    if (in.ExtChannel && in.Channel == 0) return session.Usage("--ext-channel needs a channel, not auto");

    // With the security named, its options can be judged now; a kept one is judged after the device read.
    const bool keyOption = args.KeyGiven && !args.KeyFromEnvironment;
    if (in.Security == SECURITY_NONE && (keyOption || in.WepLength || in.Auth || in.Wpa))
        return session.Usage("--key, --wep-length, --auth and --wpa need --security wep or wpa-psk");
    if (in.Security == SECURITY_WEP && in.Wpa) return session.Usage("--wpa belongs to --security wpa-psk");
    if (in.Security == SECURITY_WPA_PSK && (in.WepLength || in.Auth))
        return session.Usage("--wep-length and --auth belong to --security wep");
    if ((in.WepLength || in.Auth) && in.Wpa) return session.Usage("--wpa excludes --wep-length and --auth");
    if ((in.Security == SECURITY_WEP || in.Security == SECURITY_WPA_PSK) && !args.KeyGiven)
        return session.Usage("--security " + args.Option("security") +
                             " needs the key (--key-file FILE, the variable SWPCTL_KEY or --key -)");
    if (in.Security == SECURITY_WEP) {
        if (const TWepKeyCheck check = CheckWepKey(WepLengthFor(in, args.Key), args.Key); check.Format < 0)
            return session.InvalidText(WepKeyFailureText(check));
    } else if (in.Security == SECURITY_WPA_PSK) {
        if (const char* key = CheckPassphrase(args.Key)) return session.Invalid(key);
    }
    return EXIT_DONE;
}

// The passphrase page stores the cipher read back from the text it shows for the WPA mode.
int CipherFor(int wpaMode) {
    return CipherFromShownText(g_Var.CipherStr[CipherForWpaMode(wpaMode)], g_Var.CipherStr);
}

// Builds the profile to send from the one read (`device`) and the options; EXIT_DONE, or the exit code after
// the message. `ap`: the device is an access point.
int MakeProfile(CCliSession& session, const TWirelessInput& in, const tag_WL_PROFILE& device, bool ap,
                tag_WL_PROFILE& p) {
    const TCliArgs& args = session.Args();
    p = device;
    if (in.SSID) CopyText(p.SSID, *in.SSID);
    p.WlMode = in.WlMode;

    if ((in.Channel || in.ExtChannel) && !ap)
        return session.Usage(
            "--channel and --ext-channel are for an access point: a bridge's station setting "
            "carries no channel");
    if (in.Channel && !ChannelAllowed(device, *in.Channel))
        return session.Usage("--channel " + std::to_string(*in.Channel) + " is not one the device allows (" +
                             ChannelsText(device) + ")");
    if (in.Channel) p.StdChannel = static_cast<std::uint8_t>(*in.Channel);
    if (in.Channel == 0) p.ExtChannel = 0;
    if (in.ExtChannel) p.ExtChannel = static_cast<std::uint8_t>(*in.ExtChannel);

    const int security = in.Security.value_or(device.SecurityMode);
    const std::string securityName = security == SECURITY_WEP ? "WEP" : "WPA-PSK";
    p.SecurityMode = security;
    if (security != SECURITY_WEP && (in.WepLength || in.Auth))
        return session.Usage("--wep-length and --auth belong to WEP security, the device uses another");
    if (security != SECURITY_WPA_PSK && in.Wpa)
        return session.Usage("--wpa belongs to WPA-PSK security, the device uses another");
    if (security != SECURITY_WEP && security != SECURITY_WPA_PSK) {
        if (args.KeyGiven && !args.KeyFromEnvironment)
            return session.Usage("--key belongs to WEP or WPA-PSK security, the device uses another");
        if (security == SECURITY_NONE) ResetSecurity(p);
        return EXIT_DONE; // another security code of the device goes back as it came, with no key items
    }
    // The device never reports its key, so a kept WEP or WPA-PSK needs it again (a named one was checked).
    if (!args.KeyGiven)
        return session.Usage("the device uses " + securityName +
                             " and does not report its key: give the key (--key-file FILE, the variable "
                             "SWPCTL_KEY or --key -) to keep it, or choose --security");
    if (security == SECURITY_WEP) {
        const std::string& key = args.Key;
        p.WepKeyLen = WepLengthFor(in, key);
        if (const TWepKeyCheck check = CheckWepKey(p.WepKeyLen, key); check.Format < 0)
            return session.InvalidText(WepKeyFailureText(check));
        if (in.Auth == AUTH_AUTO && !ap)
            return session.Usage("--auth auto is offered in access-point mode only");
        p.AuthMode = in.Auth.value_or(PreselectAuthMode(g_Var.DeviceMode, device.AuthMode));
        CopyText(p.WepKey, key);
        return EXIT_DONE;
    }
    if (const char* key = CheckPassphrase(args.Key)) return session.Invalid(key);
    if (in.Wpa) {
        p.WpaMode = *in.Wpa;
        p.WpaCipher = CipherFor(p.WpaMode);
    } else if (device.SecurityMode != SECURITY_WPA_PSK || !KnownCode(kWpaModeWords, device.WpaMode) ||
               !KnownCode(kCipherWords, device.WpaCipher)) {
        // Newly WPA-PSK: the passphrase page's preselection. No access point is picked here: as after
        // Manual on the survey page, a bridge gets the automatic mode.
        p.WpaMode = PreselectWpaMode(g_Var.DeviceMode, device.WpaMode, g_Var.SurveyAP);
        p.WpaCipher = CipherFor(p.WpaMode);
    } // else the device's mode and cipher stay as they are
    CopyText(p.Passphrase, args.Key);
    return EXIT_DONE;
}

// The rows of the before-and-after table: every label of either side, in the order shown.
std::vector<TTableRow> ChangeRows(const TFieldList& before, const TFieldList& after) {
    std::vector<TTableRow> rows;
    auto value = [](const TFieldList& list, const std::string& label) {
        for (const auto& f : list)
            if (f.first == label) return f.second;
        return std::string("-");
    };
    auto add = [&](const std::string& label) {
        for (const auto& row : rows)
            if (row[0] == label) return;
        rows.push_back({label, value(before, label), value(after, label)});
    };
    for (const auto& f : after)
        add(f.first);
    for (const auto& f : before)
        add(f.first);
    return rows;
}

} // namespace

int RunSetWireless(CCliSession& session) {
    TWirelessInput in;
    if (const int rc = ReadInput(session, in); rc != EXIT_DONE) return rc;
    if (const int rc = session.Connect(session.Args().Arguments[0]); rc != EXIT_DONE) return rc;

    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    const tag_WL_PROFILE before = g_Var.WlProfile;
    if (const int rc = MakeProfile(session, in, before, ap, g_Var.NewWlProfile); rc != EXIT_DONE) return rc;

    CRequestPattern pattern =
        ConfirmPageRequest(g_Var.DeviceMode, g_Var.NewWlProfile).Pattern(session.Engine());
    const TPatternEnd end =
        session.Run(pattern, ap ? "Setting the wireless network" : "Joining the wireless network");
    if (end.Result != 1) return session.Fail("ER_CONNECT", end);
    // The 802.11 mode is not part of what the device reports: before it is unknown (null), after it is the
    // one sent. Both sides carry the same keys, null where a field does not apply to that side's security.
    QJsonObject beforeJson = WirelessJson(before), afterJson = WirelessJson(g_Var.WlProfile);
    beforeJson["wl_mode"] = QJsonValue();
    afterJson["wl_mode"] = QString::fromStdString(WlModeWord(in.WlMode));
    for (const QString& key : beforeJson.keys())
        if (!afterJson.contains(key)) afterJson[key] = QJsonValue();
    for (const QString& key : afterJson.keys())
        if (!beforeJson.contains(key)) beforeJson[key] = QJsonValue();
    session.Out().Document(
        {{"mode", ModeWord(g_Var.DeviceMode)}, {"before", beforeJson}, {"after", afterJson}});
    TFieldList after = WirelessFields(g_Var.WlProfile);
    after.insert(after.begin() + 1, {"Wireless mode", WlModeText(in.WlMode) + " (sent)"});
    TFieldList earlier = WirelessFields(before);
    earlier.insert(earlier.begin() + 1, {"Wireless mode", "(not reported)"});
    session.Out().Table({"", "BEFORE", "AFTER"}, ChangeRows(earlier, after));
    return EXIT_DONE;
}

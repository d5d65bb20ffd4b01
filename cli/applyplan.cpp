/*
 * Turns one checked site-file entry and the state a device reported into a TApplyPlan: the records
 * to send and a list of field changes to show. MakePlan settles the mode, then PlanIP and
 * PlanWireless each start from the reported record, lay the entry's values over it and compare
 * before and after through the same naming helpers. A plan therefore carries only records that
 * differ. Rules that need the device's state, such as its allowed channels, its current security
 * or the local adapter's address, are judged here, and any failure leaves its text in plan.Error.
 */
#include "cli/applyplan.h"

#include "cli/configview.h"

#include "app/messages.h"
#include "link/inputcheck.h"
#include "link/iphelp.h"
#include "link/profilerules.h"

#include <cstring>

namespace {

std::string Address(std::uint32_t address, bool gateway = false) {
    // An address of 0 reads as empty, and so does an all-ones gateway. An unset gateway and an
    // empty one in the file therefore compare equal.
    if (address == 0 || (gateway && address == 0xFFFFFFFFu)) return {};
    return HostToDotted(address);
}

std::string ChannelName(int channel) {
    return channel == 0 ? "auto" : std::to_string(channel);
}

std::string WpaName(int wpa) {
    // Codes outside the known set show in parentheses: 7 gives "(7)".
    return wpa == WPA_MODE_WPA    ? "wpa"
           : wpa == WPA_MODE_WPA2 ? "wpa2"
           : wpa == WPA_MODE_AUTO ? "auto"
                                  : "(" + std::to_string(wpa) + ")";
}

std::string CipherName(int cipher) {
    return cipher == CIPHER_TKIP   ? "tkip"
           : cipher == CIPHER_AES  ? "aes"
           : cipher == CIPHER_AUTO ? "tkip-aes"
                                   : "(" + std::to_string(cipher) + ")";
}

std::string AuthName(int auth) {
    return auth == AUTH_OPEN     ? "open"
           : auth == AUTH_SHARED ? "shared"
           : auth == AUTH_AUTO   ? "auto"
                                 : "(" + std::to_string(auth) + ")";
}

std::string WlModeName(int wlMode) {
    return wlMode == 9 ? "bgn" : wlMode == 0 ? "bg" : wlMode == 6 ? "n" : std::to_string(wlMode);
}

void Compare(std::vector<TChange>& changes, const char* field, const std::optional<std::string>& before,
             const std::optional<std::string>& after) {
    // Both absent, or both the same text, adds nothing. Absent against a value counts as a change.
    if (before != after) changes.push_back({field, before, after});
}

// The reported wireless fields as the report names them; absent where a field does not apply.
struct TWirelessView {
    std::optional<std::string> SSID, Channel, Security, WepLength, Auth, Wpa, Cipher;
};

// Fields that do not apply are left absent. Moving from wep to wpa-psk thus shows wep_length and
// auth going away and wpa and cipher appearing.
TWirelessView View(const tag_WL_PROFILE& p, bool ap) {
    TWirelessView v;
    v.SSID = std::string(FieldText(p.SSID));
    // A bridge's station setting carries no channel: it is not the bridge's to set.
    if (ap) v.Channel = ChannelName(p.StdChannel);
    v.Security = SecurityName(p.SecurityMode);
    if (p.SecurityMode == SECURITY_WEP) {
        v.WepLength = p.WepKeyLen == 1 ? "128" : "64";
        v.Auth = AuthName(p.AuthMode);
    } else if (p.SecurityMode == SECURITY_WPA_PSK) {
        v.Wpa = WpaName(p.WpaMode);
        v.Cipher = CipherName(p.WpaCipher);
    }
    return v;
}

void PlanIP(const TApplyIP& want, const TDeviceState& device, const TPlanOptions& options, TApplyPlan& plan) {
    // The plan starts from the reported record, so fields the entry cannot name are sent back
    // unchanged.
    tag_IP_SETTING ip = device.IP;
    if (want.Dhcp) {
        ip.DHCP = 1;
    } else {
        const TIPFields address = SplitDotted(want.Address), mask = SplitDotted(want.Mask),
                        gateway = SplitDotted(want.Gateway);
        // The file reader skipped the local-adapter rule; here it is judged with the address that
        // reached the device.
        if (const TIPCheckFailure f = CheckStaticIPRules(address, mask, gateway, options.LocalIP); f.Key) {
            plan.Error = IPCheckFailureText(f);
            return;
        }
        ip.DHCP = 0;
        ip.IPAddr = DottedToHost(IPFieldsText(address));
        ip.NetMask = DottedToHost(IPFieldsText(mask));
        ip.Gateway = DottedToHost(IPFieldsText(gateway)); // empty: 0
    }
    // The comparison covers the whole record, so a request identical to what the device reports
    // yields neither a change line nor a record to send.
    if (ip == device.IP) return;
    const bool wasStatic = !device.IP.DHCP;
    Compare(plan.Changes, "ip.method", device.IP.DHCP ? "dhcp" : "static", ip.DHCP ? "dhcp" : "static");
    if (!ip.DHCP) {
        // If the device was on DHCP, the before values are left absent, so each static field shows
        // as newly set.
        auto before = [wasStatic](const std::string& text) {
            return wasStatic ? std::optional<std::string>(text) : std::nullopt;
        };
        Compare(plan.Changes, "ip.address", before(Address(device.IP.IPAddr)), Address(ip.IPAddr));
        Compare(plan.Changes, "ip.mask", before(Address(device.IP.NetMask)), Address(ip.NetMask));
        Compare(plan.Changes, "ip.gateway", before(Address(device.IP.Gateway, true)),
                Address(ip.Gateway, true));
    }
    plan.IP = ip;
}

// The profile to send, built the way set-wireless builds it: what the entry names over what the device
// reported; false with plan.Error set when the entry cannot be applied.
bool MakeProfile(const TApplyWireless& want, const tag_WL_PROFILE& device, int mode,
                 const TPlanOptions& options, TApplyPlan& plan, tag_WL_PROFILE& p) {
    const bool ap = mode == DEVICE_AP;
    // Starting from the device's profile keeps its keys, extension channel and other fields unless
    // the entry overrides them.
    p = device;
    if (want.SSID) CopyText(p.SSID, *want.SSID);
    p.WlMode = want.WlMode;
    // The file reader could only judge this when the entry named its mode; here the mode is always
    // known.
    if (want.Channel && !ap) {
        plan.Error = "'channel' is for an access point: a bridge's station setting carries no channel";
        return false;
    }
    if (want.Channel && !ChannelAllowed(device, *want.Channel)) {
        plan.Error = "channel " + std::to_string(*want.Channel) + " is not one the device allows (" +
                     ChannelsText(device) + ")";
        return false;
    }
    if (want.Channel) {
        p.StdChannel = static_cast<std::uint8_t>(*want.Channel);
        // Choosing automatic also clears the extension channel.
        if (*want.Channel == 0) p.ExtChannel = 0;
    }
    const int security = want.Security.value_or(device.SecurityMode);
    p.SecurityMode = security;
    if (security != SECURITY_WEP && (want.WepLength || want.Auth)) {
        plan.Error = "'wep_length' and 'auth' belong to WEP security, the device uses another";
        return false;
    }
    if (security != SECURITY_WPA_PSK && want.Wpa) {
        plan.Error = "'wpa' belongs to WPA-PSK security, the device uses another";
        return false;
    }
    if (security != SECURITY_WEP && security != SECURITY_WPA_PSK) {
        if (security == SECURITY_NONE) ResetSecurity(p);
        // A code other than none, wep or wpa-psk is kept with its fields untouched, and any key
        // given is not applied.
        return true; // another security code of the device goes back as it came
    }
    const std::string key = want.Key.value_or(std::string());
    if (security == SECURITY_WEP) {
        // The order of choice is wep_length if given, then the length of a given key (13 or 26
        // characters gives 1, any other 0), then the device's own length.
        p.WepKeyLen = want.WepLength.value_or(want.Key && (key.size() == 13 || key.size() == 26) ? 1
                                              : want.Key                                         ? 0
                                                         : device.WepKeyLen);
        if (want.Auth == AUTH_AUTO && !ap) {
            plan.Error = "auth auto is offered in access-point mode only";
            return false;
        }
        p.AuthMode = want.Auth.value_or(PreselectAuthMode(mode, device.AuthMode));
        if (want.Key) {
            if (const TWepKeyCheck check = CheckWepKey(p.WepKeyLen, key); check.Format < 0) {
                plan.Error = WepKeyFailureText(check);
                return false;
            }
            CopyText(p.WepKey, key);
        }
        return true;
    }
    // Each WPA mode maps to its cipher index. When the shown cipher texts are supplied, the index
    // is turned into a text and back into a code, matching what the interactive page would pick.
    auto cipher = [&options](int wpaMode) {
        const int index = CipherForWpaMode(wpaMode);
        return options.CipherTexts ? CipherFromShownText((*options.CipherTexts)[index], *options.CipherTexts)
                                   : index;
    };
    if (want.Wpa) {
        p.WpaMode = *want.Wpa;
        p.WpaCipher = cipher(p.WpaMode);
    } else if (device.SecurityMode != SECURITY_WPA_PSK || device.WpaMode < 0 || device.WpaMode > 2 ||
               device.WpaCipher < 0 || device.WpaCipher > 2) {
        // Newly WPA-PSK: the passphrase page's preselection, with no access point picked.
        p.WpaMode = PreselectWpaMode(mode, device.WpaMode, tag_AP_ROFIILE{});
        p.WpaCipher = cipher(p.WpaMode);
    }
    if (want.Key) {
        // A key given for the security the device keeps is judged here, where that security is known.
        if (const char* refusal = CheckPassphrase(key)) {
            plan.Error = MessageText(refusal);
            return false;
        }
        CopyText(p.Passphrase, key);
    }
    return true;
}

void PlanWireless(const TApplyWireless& want, const TDeviceState& device, int mode,
                  const TPlanOptions& options, TApplyPlan& plan) {
    tag_WL_PROFILE p;
    if (!MakeProfile(want, device.Wireless, mode, options, plan, p)) return;
    const bool ap = mode == DEVICE_AP;
    const TWirelessView before = View(device.Wireless, ap), after = View(p, ap);
    std::vector<TChange> changes;
    Compare(changes, "wireless.ssid", before.SSID, after.SSID);
    Compare(changes, "wireless.channel", before.Channel, after.Channel);
    Compare(changes, "wireless.security", before.Security, after.Security);
    Compare(changes, "wireless.wep_length", before.WepLength, after.WepLength);
    Compare(changes, "wireless.auth", before.Auth, after.Auth);
    Compare(changes, "wireless.wpa", before.Wpa, after.Wpa);
    Compare(changes, "wireless.cipher", before.Cipher, after.Cipher);
    // A mode change moves the settings from the wireless record to the station record or back: they go again.
    const bool modeChanged = mode != device.Mode;
    // Nothing is sent when no shown field differs, the mode stays and secrets are not to be
    // resent.
    if (changes.empty() && !modeChanged && !options.ResendSecrets) return;
    const bool keyed = p.SecurityMode == SECURITY_WEP || p.SecurityMode == SECURITY_WPA_PSK;
    // What the device never reports must be given to be sent again.
    if (keyed && !want.Key) {
        // Sending a keyed profile needs the key because the device does not report it, even when
        // only the SSID changes.
        plan.Error = "the device would use " + SecurityName(p.SecurityMode) +
                     " and does not report its key: give 'key_file' or 'key_env' in 'wireless'";
        return;
    }
    // The 802.11 mode and key are not reported, so they always appear with an absent before value
    // whenever the profile is sent.
    changes.push_back({"wireless.mode", std::nullopt, WlModeName(want.WlMode)});
    if (keyed) changes.push_back({"wireless.key", std::nullopt, std::string("(not shown)")});
    plan.Changes.insert(plan.Changes.end(), changes.begin(), changes.end());
    plan.Wireless = p;
    // A bridge gets the station record and an access point the wireless record, as chosen in
    // SendWireless.
    plan.Station = !ap;
}

} // namespace

std::string ModeName(int mode) {
    return mode == DEVICE_AP ? "ap" : mode == DEVICE_WBRIDGE ? "bridge" : "(" + std::to_string(mode) + ")";
}

std::string SecurityName(int security) {
    switch (security) {
    case SECURITY_NONE:
        return "none";
    case SECURITY_WEP:
        return "wep";
    case SECURITY_WPA_PSK:
        return "wpa-psk";
    case SECURITY_WPA:
        return "wpa";
    default:
        return "(" + std::to_string(security) + ")";
    }
}

TApplyPlan MakePlan(const TApplyEntry& entry, const TDeviceState& device, const TPlanOptions& options) {
    TApplyPlan plan;
    // An entry without a mode keeps the device's mode, and no mode change is listed.
    const int mode = entry.Mode.value_or(device.Mode);
    if (mode != device.Mode) {
        plan.Changes.push_back({"mode", ModeName(device.Mode), ModeName(mode)});
        plan.Mode = mode;
    }
    if (entry.IP) PlanIP(*entry.IP, device, options, plan);
    // Wireless planning is skipped when the IP plan already failed, so an entry reports at most
    // one error.
    if (plan.Error.empty() && entry.Wireless) PlanWireless(*entry.Wireless, device, mode, options, plan);
    if (!plan.Error.empty()) {
        // A plan with an error carries nothing to send; its Changes list stays as it was built.
        plan.Mode.reset();
        plan.IP.reset();
        plan.Wireless.reset();
    }
    return plan;
}

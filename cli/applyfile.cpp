/*
 * Reads a site file of YAML text into a TApplyFile and checks it whole, collecting every problem
 * it finds instead of stopping at the first. LoadApplyFile reads the bytes under a size cap and
 * hands them to ParseApplyFile, which parses them with yaml-cpp and walks the tree through one
 * CReader. ReadFile checks the top mapping and the file-wide password, then ReadEntry handles each
 * device entry, calling ReadIP and ReadWireless for its sub-mappings. The reader shares one error
 * list with the caller and remembers every device already named, across entries, so a second
 * naming is caught. Checks that need the device's own state are left for planning.
 */
#include "cli/applyfile.h"

#include "app/messages.h"
#include "app/records.h"
#include "app/utils.h"
#include "cli/cliargs.h"
#include "cli/devicechoice.h"
#include "cli/secrets.h"
#include "link/inputcheck.h"
#include "link/profilerules.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

constexpr std::size_t MaxSSID = 32;            // what the network name box takes
// The cap is 4 << 20 = 4194304 bytes, matching the "4 MiB" in LoadApplyFile's message.
constexpr std::size_t MaxFileBytes = 4u << 20; // a site file is text; anything bigger is a mistake

// The words a key takes and the codes they stand for.
using TWords = std::vector<std::pair<const char*, int>>;
// Lookups match the whole text exactly and case-sensitively, so "AP" is refused. The order of each
// list is also the order in which WordList names the words in an error.
const TWords ModeWords = {{"ap", DEVICE_AP}, {"bridge", DEVICE_WBRIDGE}};
const TWords WlModeWords = {{"bgn", 9}, {"bg", 0}, {"n", 6}};
const TWords SecurityWords = {{"none", SECURITY_NONE}, {"wep", SECURITY_WEP}, {"wpa-psk", SECURITY_WPA_PSK}};
const TWords WpaWords = {{"wpa", WPA_MODE_WPA}, {"wpa2", WPA_MODE_WPA2}, {"auto", WPA_MODE_AUTO}};
const TWords WepLengthWords = {{"64", 0}, {"128", 1}};
const TWords AuthWords = {{"open", AUTH_OPEN}, {"shared", AUTH_SHARED}, {"auto", AUTH_AUTO}};

// Joins the words the way an error lists them. Two words give "ap or bridge" and three give "bgn,
// bg or n": "or" goes before the last word and commas before the others.
std::string WordList(const TWords& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i].first);
    return text;
}

// A message text of one line: the pages' texts may span paragraphs.
std::string OneLine(std::string text) {
    // Each run of line breaks becomes a single space. Breaks before any text are dropped, and so
    // are breaks at the end, since the space is only added when another character follows.
    // "A\n\nB\n" becomes "A B", and "A \nB" stays "A B" because out already ends in a space.
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            blank = !out.empty();
            continue;
        }
        if (blank && !out.empty() && out.back() != ' ') out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Holds what every check needs to report: the file's path for the message prefix, the caller's
// error list, the environment lookup and the devices named so far. One reader serves one parse, so
// m_seen spans all entries of that file.
class CReader {
public:
    CReader(std::string path, std::vector<std::string>& errors, TEnvironment environment)
        : m_path(std::move(path)), m_errors(errors), m_environment(environment) {
        // The folder keeps its trailing slash so a secret's name can be appended directly.
        // "sites/a.yaml" gives "sites/", while a bare "a.yaml" gives an empty folder, so its
        // relative names start where the program runs.
        const std::size_t slash = m_path.rfind('/');
        m_folder = slash == std::string::npos ? std::string() : m_path.substr(0, slash + 1);
    }

    static TFilePlace Place(const YAML::Node& node) {
        const YAML::Mark mark = node.Mark();
        // yaml-cpp counts lines and columns from 0, and a node without a position can carry a
        // negative mark. Clamping to 0 before adding 1 keeps every reported place at 1 or more.
        return {std::max(mark.line, 0) + 1, std::max(mark.column, 0) + 1};
    }
    void Error(const TFilePlace& place, const std::string& what) {
        // Every problem lands in the shared list as "PATH:LINE:COLUMN: what". Callers tell success
        // by whether the list grew, not by a return value.
        m_errors.push_back(m_path + ":" + std::to_string(place.Line) + ":" + std::to_string(place.Column) +
                           ": " + what);
    }
    void Error(const YAML::Node& node, const std::string& what) { Error(Place(node), what); }

    // The mapping's keys, each checked against `allowed`; unknown and repeated keys are errors.
    std::map<std::string, std::pair<YAML::Node, YAML::Node>>
    Keys(const YAML::Node& map, const std::set<std::string>& allowed, const std::string& where) {
        std::map<std::string, std::pair<YAML::Node, YAML::Node>> keys;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const YAML::Node key = it->first;
            if (!key.IsScalar()) {
                Error(key, "a key must be a word");
                continue;
            }
            const std::string name = key.Scalar();
            if (!allowed.count(name)) {
                Error(key, "unknown key '" + name + "'" + where);
                continue;
            }
            if (keys.count(name)) {
                Error(key, "'" + name + "' given twice");
                continue;
            }
            // The key node is stored beside its value so a later error can point at the key rather
            // than the value. Of repeated keys only the first is kept.
            keys[name] = {key, it->second};
        }
        return keys;
    }

    // A text value; false (with the error) when the value is no scalar.
    bool Text(const YAML::Node& value, const std::string& key, std::string& text) {
        if (!value.IsScalar()) {
            Error(value, "'" + key + "' must be a text, not " + Kind(value));
            return false;
        }
        text = value.Scalar();
        return true;
    }

    std::optional<int> Word(const YAML::Node& value, const std::string& key, const TWords& words) {
        std::string text;
        // A non-text value gets its error from Text, and a text that matches no word gets one
        // listing every accepted word. Both cases return nullopt.
        if (!Text(value, key, text)) return std::nullopt;
        for (const auto& [word, code] : words)
            if (text == word) return code;
        Error(value, "'" + key + "': expected " + WordList(words) + ", not '" + text + "'");
        return std::nullopt;
    }

    // A secret from `fileKey` (a path relative to the file's folder) or `envKey` (a variable's name).
    std::optional<std::string> Secret(const std::map<std::string, std::pair<YAML::Node, YAML::Node>>& keys,
                                      const char* fileKey, const char* envKey) {
        const auto file = keys.find(fileKey), env = keys.find(envKey);
        // Giving both sources is one error, reported at the environment key, and no secret is read
        // from either.
        if (file != keys.end() && env != keys.end()) {
            Error(env->second.first, std::string("give one of '") + fileKey + "' and '" + envKey + "'");
            return std::nullopt;
        }
        std::string name;
        if (file != keys.end()) {
            if (!Text(file->second.second, fileKey, name)) return std::nullopt;
            if (name.empty()) {
                Error(file->second.second, std::string("'") + fileKey + "' needs a file name");
                return std::nullopt;
            }
            // A name starting with '/' is used as it stands; any other name is joined to the
            // file's folder, so "keys/wifi" beside "sites/a.yaml" reads "sites/keys/wifi".
            const std::string path = name[0] == '/' ? name : m_folder + name;
            TSecretSource source{fileKey, {}, false, path, "", ""};
            std::string secret, error;
            bool found = false;
            if (!ReadSecret(source, secret, found, error)) {
                Error(file->second.second,
                      "cannot read the secret file '" + name + "': " + error.substr(error.rfind(": ") + 2));
                return std::nullopt;
            }
            return secret;
        }
        if (env != keys.end()) {
            if (!Text(env->second.second, envKey, name)) return std::nullopt;
            // An empty variable name is treated as unset without calling the environment lookup.
            const char* value = name.empty() ? nullptr : m_environment(name.c_str());
            if (!value) {
                Error(env->second.second, "the environment variable '" + name + "' is not set");
                return std::nullopt;
            }
            // At most 4096 characters of the variable's value are taken.
            return std::string(value, ::strnlen(value, 4096));
        }
        // With neither key given the result is nullopt and no error is raised, so callers can fall
        // back to another source.
        return std::nullopt;
    }

    // Names the YAML kind for error texts. Anything that is not a mapping, a list or null is
    // reported as "a text".
    static std::string Kind(const YAML::Node& node) {
        if (node.IsMap()) return "a mapping";
        if (node.IsSequence()) return "a list";
        if (node.IsNull()) return "empty";
        return "a text";
    }

    void ReadFile(const YAML::Node& root, TApplyFile& file);

private:
    void ReadEntry(const YAML::Node& node, const std::optional<std::string>& password, TApplyFile& file);
    std::optional<TApplyIP> ReadIP(const YAML::Node& node, TApplyFile& file);
    std::optional<TApplyWireless> ReadWireless(const YAML::Node& node, const std::optional<int>& mode);

    std::string m_path, m_folder;
    // A reference to the caller's list: the list must outlive the reader, and errors from every
    // read go into it in file order.
    std::vector<std::string>& m_errors;
    TEnvironment m_environment;
    // Keys are either the MAC in MacToStr's spelling or "name " plus the name. Two spellings of
    // the same MAC therefore collide, and a name can never collide with a MAC.
    std::map<std::string, int> m_seen; // device (MAC in one spelling, or name) and the line it was named on
};

void CReader::ReadFile(const YAML::Node& root, TApplyFile& file) {
    if (!root.IsMap()) {
        Error(root, "expected a mapping with 'devices', not " + Kind(root));
        return;
    }
    const auto keys = Keys(root, {"devices", "password_file", "password_env"}, "");
    // The file-wide password is read once, before the devices, and handed to each entry as its
    // fallback. An error here does not stop the entries from being checked.
    const std::optional<std::string> password = Secret(keys, "password_file", "password_env");
    const auto devices = keys.find("devices");
    if (devices == keys.end()) {
        Error(root, "'devices' is missing: the list of devices to set up");
        return;
    }
    const YAML::Node list = devices->second.second;
    if (!list.IsSequence()) {
        Error(list, "'devices' must be a list, not " + Kind(list));
        return;
    }
    // Each entry is read even after earlier errors, so a single run reports the problems of all
    // entries.
    for (const YAML::Node& entry : list)
        ReadEntry(entry, password, file);
}

void CReader::ReadEntry(const YAML::Node& node, const std::optional<std::string>& password,
                        TApplyFile& file) {
    if (!node.IsMap()) {
        Error(node, "a device entry must be a mapping, not " + Kind(node));
        return;
    }
    const auto keys = Keys(node, {"device", "mode", "ip", "wireless", "password_file", "password_env"},
                           " in a device entry");
    // The entry is pushed at the end even when it had errors; the error list, not the Devices
    // list, tells whether the file can be used.
    TApplyEntry entry;
    entry.Place = Place(node);
    const auto device = keys.find("device");
    if (device == keys.end()) {
        Error(node, "'device' is missing: a MAC address or a device name");
    } else if (Text(device->second.second, "device", entry.Device)) {
        const YAML::Node& value = device->second.second;
        TDeviceChoice choice;
        std::string error;
        std::string seenAs;
        if (entry.Device.empty()) {
            Error(value, "'device' needs a MAC address or a device name");
        } else if (!ParseDeviceChoice(entry.Device, choice, error)) {
            Error(value, error);
        } else if (choice.Kind == TDeviceChoice::Index) {
            Error(value, "'device' takes a MAC address or a device name, not a number");
        } else {
            // The first naming records the line of the value. A later entry with the same MAC or
            // name is an error that cites that line and is not recorded again.
            seenAs = choice.Kind == TDeviceChoice::Mac ? MacToStr(choice.MacAddr) : "name " + entry.Device;
            if (const auto it = m_seen.find(seenAs); it != m_seen.end())
                Error(value, "device '" + entry.Device + "' is named twice (first on line " +
                                 std::to_string(it->second) + ")");
            else
                m_seen[seenAs] = Place(value).Line;
        }
    }
    if (const auto mode = keys.find("mode"); mode != keys.end())
        entry.Mode = Word(mode->second.second, "mode", ModeWords);
    if (const auto ip = keys.find("ip"); ip != keys.end()) entry.IP = ReadIP(ip->second.second, file);
    if (const auto wireless = keys.find("wireless"); wireless != keys.end())
        entry.Wireless = ReadWireless(wireless->second.second, entry.Mode);
    entry.Password = Secret(keys, "password_file", "password_env");
    // An entry without its own password source, or whose source failed, takes the file-wide
    // password. If that is absent too, Password stays empty.
    if (!entry.Password) entry.Password = password;
    file.Devices.push_back(std::move(entry));
}

std::optional<TApplyIP> CReader::ReadIP(const YAML::Node& node, TApplyFile& file) {
    TApplyIP ip;
    if (node.IsScalar()) {
        if (node.Scalar() == "dhcp") {
            ip.Dhcp = true;
            return ip;
        }
        Error(node, "'ip': expected dhcp or a mapping with address, mask and gateway");
        return std::nullopt;
    }
    if (!node.IsMap()) {
        Error(node, "'ip' must be dhcp or a mapping, not " + Kind(node));
        return std::nullopt;
    }
    const auto keys = Keys(node, {"address", "mask", "gateway"}, " in 'ip'");
    // Errors are counted from here, so an 'ip' mapping with any problem of its own yields no value
    // while earlier errors do not affect it.
    const std::size_t errors = m_errors.size();
    // Address and mask are required; a missing gateway leaves an empty text.
    for (const char* needed : {"address", "mask"})
        if (!keys.count(needed)) Error(node, std::string("'ip' needs '") + needed + "'");
    std::string* texts[] = {&ip.Address, &ip.Mask, &ip.Gateway};
    const char* names[] = {"address", "mask", "gateway"};
    const char* messages[] = {"ErIPAddr", "ErSubnetMask", "ErDefaultGateway"};
    // The three parallel arrays pair each field's text, its key and the message key that names it
    // in the error.
    for (int i = 0; i < 3; ++i) {
        const auto it = keys.find(names[i]);
        if (it == keys.end() || !Text(it->second.second, names[i], *texts[i])) continue;
        // The address control holds four fields; a fifth cannot be typed.
        if (std::count(texts[i]->begin(), texts[i]->end(), '.') > 3)
            Error(it->second.second, OneLine(IPCheckFailureText({messages[i], "ErIPPartRange", {}})));
    }
    // The address rules below run only on fields that all read as text with at most four parts.
    if (m_errors.size() != errors) return std::nullopt;
    const std::string address = ApplyLastNumberRule(ip.Address);
    if (address != ip.Address) {
        file.Notices.push_back("Note: an address ending in .255 is changed to end in .254: " + ip.Address +
                               " becomes " + address + ".");
        ip.Address = address;
    }
    // Every rule but the one about the local adapter is judged now; that one when the device is reached.
    if (const TIPCheckFailure f =
            CheckStaticIPRules(SplitDotted(ip.Address), SplitDotted(ip.Mask), SplitDotted(ip.Gateway), {});
        f.Key) {
        Error(node, OneLine(IPCheckFailureText(f)));
        return std::nullopt;
    }
    return ip;
}

std::optional<TApplyWireless> CReader::ReadWireless(const YAML::Node& node, const std::optional<int>& mode) {
    if (!node.IsMap()) {
        Error(node, "'wireless' must be a mapping, not " + Kind(node));
        return std::nullopt;
    }
    const auto keys = Keys(
        node, {"mode", "ssid", "security", "wpa", "key_file", "key_env", "wep_length", "auth", "channel"},
        " in 'wireless'");
    // Everything this mapping reports is counted from here; any error of its own makes the result
    // nullopt.
    const std::size_t errors = m_errors.size();
    TApplyWireless w;
    w.Place = Place(node);
    auto value = [&keys](const char* key) -> const YAML::Node* {
        const auto it = keys.find(key);
        return it == keys.end() ? nullptr : &it->second.second;
    };
    // keyNode does not check that the key exists. It is only called where the matching field was
    // set, which implies the key was given.
    auto keyNode = [&keys](const char* key) { return keys.find(key)->second.first; };
    if (const YAML::Node* v = value("mode")) {
        if (const auto code = Word(*v, "mode", WlModeWords)) w.WlMode = *code;
    } else {
        // Without 'mode', WlMode keeps its default, but the error makes the whole mapping fail.
        Error(node, "'wireless' needs 'mode' (bgn, bg or n): the device does not report its 802.11 mode");
    }
    if (const YAML::Node* v = value("ssid")) {
        std::string ssid;
        if (Text(*v, "ssid", ssid)) {
            // The length limit counts bytes, since size() is used.
            if (ssid.empty())
                Error(*v, OneLine(MessageText("ER_Empty_SSID")));
            else if (ssid.size() > MaxSSID)
                Error(*v, "'ssid' takes at most 32 characters");
            else
                w.SSID = ssid;
        }
    }
    if (const YAML::Node* v = value("security")) w.Security = Word(*v, "security", SecurityWords);
    if (const YAML::Node* v = value("wpa")) w.Wpa = Word(*v, "wpa", WpaWords);
    if (const YAML::Node* v = value("wep_length")) w.WepLength = Word(*v, "wep_length", WepLengthWords);
    if (const YAML::Node* v = value("auth")) w.Auth = Word(*v, "auth", AuthWords);
    if (const YAML::Node* v = value("channel")) {
        std::string text;
        unsigned long number = 0;
        if (Text(*v, "channel", text)) {
            // "auto" is stored as 0, and numbers must fall between 1 and 255. A Channel that holds
            // a value, including 0 for auto, counts as given.
            if (text == "auto")
                w.Channel = 0;
            else if (ParseNumber(text, 255, number) && number >= 1)
                w.Channel = static_cast<int>(number);
            else
                Error(*v, "'channel': expected auto or a channel number from 1 to 255");
        }
        // This only fires when the entry names bridge mode. With no mode in the entry, MakeProfile
        // makes the same check against the device's mode.
        if (w.Channel && mode == DEVICE_WBRIDGE)
            Error(keyNode("channel"), "'channel' is for an access point: a bridge's station setting carries "
                                      "no channel");
    }
    w.Key = Secret(keys, "key_file", "key_env");
    // Cross-checks need each value read successfully, so they are skipped when any single value
    // already failed.
    if (m_errors.size() != errors) return std::nullopt;

    // With the security named, its options and key can be judged now; a kept one when the device is read.
    const bool wepOptions = w.WepLength || w.Auth;
    // The checks form one else-if chain, so only the first conflict is reported for a mapping.
    // Keys for security the entry does not name are judged in MakeProfile against the device's
    // security.
    if (w.Security == SECURITY_NONE && (w.Key || wepOptions || w.Wpa))
        Error(node, "security none takes no key, wep_length, auth or wpa");
    else if (w.Security == SECURITY_WEP && w.Wpa)
        Error(keyNode("wpa"), "'wpa' belongs to security wpa-psk");
    else if (w.Security == SECURITY_WPA_PSK && wepOptions)
        Error(node, "'wep_length' and 'auth' belong to security wep");
    else if (wepOptions && w.Wpa)
        Error(node, "'wpa' excludes 'wep_length' and 'auth'");
    else if ((w.Security == SECURITY_WEP || w.Security == SECURITY_WPA_PSK) && !w.Key)
        Error(node, std::string("security ") + (w.Security == SECURITY_WEP ? "wep" : "wpa-psk") +
                        " needs the key: 'key_file' or 'key_env'");
    else if (w.Auth == AUTH_AUTO && mode == DEVICE_WBRIDGE)
        Error(keyNode("auth"), "auth auto is offered in access-point mode only");
    else if (w.Key && w.Security == SECURITY_WEP) {
        // Without wep_length, a key of 13 or 26 characters is judged as 128-bit (1) and any other
        // length as 64-bit (0). A 10-character key is therefore checked as 64-bit.
        const int length = w.WepLength.value_or((w.Key->size() == 13 || w.Key->size() == 26) ? 1 : 0);
        if (const TWepKeyCheck check = CheckWepKey(length, *w.Key); check.Format < 0)
            Error(node, "the key: " + OneLine(WepKeyFailureText(check)));
    } else if (w.Key && w.Security == SECURITY_WPA_PSK) {
        if (const char* key = CheckPassphrase(*w.Key)) Error(node, "the key: " + OneLine(MessageText(key)));
    }
    if (m_errors.size() != errors) return std::nullopt;
    return w;
}

} // namespace

// The errors list may already hold entries from earlier calls. Success means only that this parse
// added none.
bool ParseApplyFile(const std::string& text, const std::string& path, TApplyFile& file,
                    std::vector<std::string>& errors, TEnvironment environment) {
    CReader reader(path, errors, environment);
    const std::size_t before = errors.size();
    try {
        const YAML::Node root = YAML::Load(text);
        reader.ReadFile(root, file);
    } catch (const YAML::Exception& e) {
        // Parse errors from yaml-cpp, and any yaml-cpp exception raised while reading the tree,
        // become one error at the exception's mark, with the same 0-based to 1-based correction as
        // Place.
        reader.Error({std::max(e.mark.line, 0) + 1, std::max(e.mark.column, 0) + 1}, e.msg);
    }
    return errors.size() == before;
}

bool LoadApplyFile(const std::string& path, TApplyFile& file, std::vector<std::string>& errors,
                   TEnvironment environment) {
    // The file is opened in binary mode so the text reaches the parser byte for byte. When opening
    // fails, errno supplies the reason.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": " + std::strerror(errno));
        return false;
    }
    std::string text;
    // One byte more than the cap is requested, so a larger file is detected after reading at most
    // 4194305 bytes. The buffer is then cut down to what gcount says was read.
    text.resize(MaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxFileBytes) {
        errors.push_back(path + ": the file is larger than 4 MiB");
        return false;
    }
    return ParseApplyFile(text, path, file, errors, environment);
}

/*
 * Defines g_Var, the program-wide settings object. Its constructor fills the display-string groups
 * with English defaults. LoadConfig locates the ini file, either beside the program or in an
 * installed data folder. It then reads the product settings and the [String] overrides while
 * holding one ini lock. The remaining methods read single keys, resolve ini paths, open the user
 * guide and reset device records to their starting values.
 */
#include "app/globalvar.h"

#include "platform/modulepath.h"
#include "platform/shell.h"

#include <cctype>

// A static object, so the display strings already hold their defaults before any LoadConfig call.
CGlobalVar g_Var;

namespace {
struct DisplayString {
    const char* Key;
    const char* Default;
};
// The [String] keys in their order; the position inside a group is the code of the profile field.
constexpr DisplayString kSecurity[] = {
    {"SecurityNone", "None"}, {"SecurityWEP", "WEP"}, {"SecurityWPAPSK", "WPA-PSK"}, {"SecurityWPA", "WPA"}};
constexpr DisplayString kAuthen[] = {
    {"AuthenOpen", "Open"}, {"AuthenShared", "Shared"}, {"AuthenAuto", "Auto"}};
constexpr DisplayString kWepLen[] = {{"WEP64", "64 bit"}, {"WEP128", "128 bit"}};
constexpr DisplayString kWpaMode[] = {
    {"WPA_WPA", "WPA Only"}, {"WPA_WPA2", "WPA2 Only"}, {"WPA_WPAAuto", "WPA or WPA2"}};
constexpr DisplayString kCipher[] = {
    {"CipherTKIP", "TKIP"}, {"CipherAES", "AES"}, {"CipherAuto", "TKIP and AES"}};
constexpr DisplayString kWlMode[] = {{"WirlessMode_BG", "2.4GHz 802.11 b/g mixed mode"},
                                     {"WirlessMode_B", "2.4GHz 802.11 b only"},
                                     {"WirlessMode_A", "2.4GHz 802.11 a only"},
                                     {"WirlessMode_ABG", "2.4GHz 802.11 a/b/g mixed mode"},
                                     {"WirlessMode_G", "2.4GHz 802.11 g only"},
                                     {"WirlessMode_ABGN", "2.4GHz 802.11 a/b/g/n mixed mode"},
                                     {"WirlessMode_N", "2.4GHz 802.11 n only"},
                                     {"WirlessMode_GN", "2.4GHz 802.11 g/n mixed mode"},
                                     {"WirlessMode_AN", "2.4GHz 802.11 a/n mixed mode"},
                                     {"WirlessMode_BGN", "2.4GHz 802.11 b/g/n mixed mode"}};

// N is deduced from both arrays, so a member array and its table of different lengths fail to
// compile.
template <size_t N> void setDefaults(std::string (&dst)[N], const DisplayString (&table)[N]) {
    for (size_t i = 0; i < N; ++i)
        dst[i] = table[i].Default;
}
// Each current value is the default, so a missing key keeps the constructor's text or the value
// from an earlier load.
template <size_t N> void readStrings(CGlobalVar& g, std::string (&dst)[N], const DisplayString (&table)[N]) {
    for (size_t i = 0; i < N; ++i)
        dst[i] = g.ReadIni("String", table[i].Key, dst[i]);
}
} // namespace

CGlobalVar::CGlobalVar() {
    setDefaults(SecurityStr, kSecurity);
    setDefaults(AuthenStr, kAuthen);
    setDefaults(WepLenStr, kWepLen);
    setDefaults(WpaModeStr, kWpaMode);
    setDefaults(CipherStr, kCipher);
    setDefaults(WlModeStr, kWlMode);
}

CGlobalVar::~CGlobalVar() = default;

// Before LoadConfig has made IniFile, every read returns its default.
std::string CGlobalVar::ReadIni(const char* section, const char* key, const std::string& def) {
    return IniFile ? IniFile->ReadString(section, key, def) : def;
}

bool CGlobalVar::ReadIniBool(const char* section, const char* key, bool def) {
    return IniFile ? IniFile->ReadBool(section, key, def) : def;
}

bool CGlobalVar::LoadConfig() {
    return LoadConfig(ModuleFileName());
}

std::string CGlobalVar::DataFolderOf(const std::string& programPath) {
    std::string bin = ExtractFilePath(programPath);
    // Dropping the trailing slash lets the second ExtractFilePath give the parent: "/usr/bin/tool"
    // yields "/usr/share/tool/". The size check keeps a bare "/" intact.
    if (bin.size() > 1) bin.pop_back(); // the parent of "<prefix>/bin"
    return ExtractFilePath(bin) + "share/" + ExtractBaseName(programPath) + "/";
}

bool CGlobalVar::LoadConfig(const std::string& programPath) {
    AppPath = ExtractFilePath(programPath);
    IniPath = ChangeFileExt(programPath, ".ini");
    // The installed copy is used only when it exists; otherwise IniPath keeps the missing path
    // beside the program and AppPath keeps the program's folder.
    if (!FileExists(IniPath)) {
        const std::string data = DataFolderOf(programPath);
        const std::string installed = data + ExtractBaseName(programPath) + ".ini";
        if (FileExists(installed)) {
            AppPath = data;
            IniPath = installed;
        }
    }
    // Each call replaces the previous ini object.
    IniFile = std::make_unique<CThreadIni>(IniPath);
    CIniLock lock(*IniFile); // the file read once for all of the settings below
    ShortName = ReadIni("Product", "ShortName", "QVN-514WBR");
    // With the default name this is "QVN-514WBR_Mutex".
    MutexName = ShortName + "_Mutex";
    AppTitle = ReadIni("Product", "AppTitle", ExtractBaseName(programPath));
    // The fallbacks chain: MsgTitle falls back to AppTitle, which falls back to the program's base
    // name.
    MsgTitle = ReadIni("Product", "MsgTitle", AppTitle);
    const std::string reader = ReadIni("Product", "AcrobatReader", "");
    // Read afresh each time: a configuration without an installer must not keep the one read before it.
    AcrobatReader = reader.empty() ? std::string() : AppPath + reader;
    AcrobatReaderTitle = ReadIni("Product", "AcrobatReaderTitle", "Adobe Reader 7.0.5 - Setup");
    // These are reset on every load, so nothing from an earlier session carries over.
    LicenseAccepted = false;
    Password = FACTORY_PASSWORD;
    NonWorking = ReadIniBool("Setting", "NonWorking", false);
    NameCodePage = CheckedCodePage(ReadIni("Setting", "NameCodePage", DEFAULT_NAME_CODE_PAGE));
    readStrings(*this, SecurityStr, kSecurity);
    readStrings(*this, AuthenStr, kAuthen);
    readStrings(*this, WepLenStr, kWepLen);
    readStrings(*this, WpaModeStr, kWpaMode);
    readStrings(*this, CipherStr, kCipher);
    readStrings(*this, WlModeStr, kWlMode);
    return true;
}

std::string CGlobalVar::ResolvePath(const std::string& value) const {
    if (value.empty() || value.front() == '/') return value;
    // A scheme ("https:", "mailto:", "file:"): letters, digits, '+', '-' and '.' before a colon.
    const std::size_t colon = value.find(':');
    if (colon != std::string::npos && colon > 1 && std::isalpha(static_cast<unsigned char>(value.front())) &&
        value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") == colon)
        return value;
    return AppPath + value;
}

int CGlobalVar::OpenUserGuide() {
    const std::string name = ReadIni("Product", "UserGuide", "");
    // The name is joined to AppPath directly, without ResolvePath.
    if (name.empty()) return 2;
    const std::string path = AppPath + name;
    if (!FileExists(path)) return 2;
    IShell& shell = Shell::Service();
    if (!shell.HasAssociatedProgram(path)) return 3;
    return shell.Open(path) ? 0 : 2;
}

void CGlobalVar::ResetIPSetting(tag_IP_SETTING& record) {
    // DHCP is switched on and every fixed address is cleared to 0.
    record.DHCP = 1;
    record.IPAddr = record.NetMask = record.Gateway = record.DNS1 = record.DNS2 = 0;
}

void CGlobalVar::ResetWlProfile(tag_WL_PROFILE& record) {
    // The SSID comes from [Setting] with "wireless" as default, passed through CutUtf8 with a
    // limit of 32 before copying.
    const std::string ssid = ReadIni("Setting", "SSID", "wireless");
    CopyText(record.SSID, CutUtf8(ssid, 32));
    record.StdChannel = 0;
    record.ExtChannel = 0;
    std::memset(record.ChannelList, 0, sizeof record.ChannelList);
    // By the display tables' indices, these defaults are security "None", authentication "Auto",
    // WPA mode "WPA or WPA2" and cipher "TKIP and AES".
    record.SecurityMode = 0;
    record.AuthMode = 2;
    record.WepKeyLen = 0;
    record.WepKeyIndex = 1;
    // Each memset clears the whole array, as sizeof gives its full byte size.
    std::memset(record.WepKey, 0, sizeof record.WepKey);
    record.WpaMode = 2;
    record.WpaCipher = 2;
    std::memset(record.Passphrase, 0, sizeof record.Passphrase);
    record.WpsPin = 0;
    record.EnrolleePin = 0;
}

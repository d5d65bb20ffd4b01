// swpctl apply without a device: the site file and its errors with their places, the plan from what a
// device reports, and the report.
#include "cli/applyfile.h"
#include "cli/applyplan.h"
#include "cli/applyreport.h"
#include "link/iphelp.h"
#include "link/profilerules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>

namespace {

// Environment lookup handed to ParseApplyFile: OFFICE_PSK and ATTIC_PW have values, and every
// other name returns nullptr, which the parser reports as not set.
const char* TestEnvironment(const char* name) {
    if (std::strcmp(name, "OFFICE_PSK") == 0) return "office passphrase";
    if (std::strcmp(name, "ATTIC_PW") == 0) return "attic-pw";
    return nullptr;
}

class ApplyFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkdir("secrets");
        std::ofstream(Path("secrets/device.pw")) << "site-password\n";
        // Two lines with a carriage return: only the first line, without the carriage return, is
        // expected as the key.
        std::ofstream(Path("secrets/office.psk")) << "secret phrase\r\nsecond line ignored\n";
        // Five characters: too short for a WPA passphrase, which the KeyRefused case relies on.
        std::ofstream(Path("secrets/wep.key")) << "abcde\n";
    }
    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }
    bool Parse(const std::string& text) {
        // Cleared so a second Parse in the same test starts from nothing instead of adding to the
        // last one's result and errors.
        File = {};
        Errors.clear();
        return ParseApplyFile(text, Path("site.yml"), File, Errors, TestEnvironment);
    }
    QTemporaryDir Dir;
    TApplyFile File;
    std::vector<std::string> Errors;
};

TEST_F(ApplyFileTest, TheIssuesExampleReadsWithSecretsFromFilesAndTheEnvironment) {
    // The top-level password_file gives the password to entries without their own source. Three
    // entries follow: one named by MAC, one by name with its own password_env and an inline
    // wireless mapping, and one with a static IP mapping.
    ASSERT_TRUE(Parse(R"(password_file: secrets/device.pw
devices:
  - device: 02:53:57:50:00:01
    mode: ap
    ip: dhcp
    wireless:
      mode: bgn
      ssid: Office
      security: wpa-psk
      wpa: wpa2
      key_file: secrets/office.psk
      channel: 6
  - device: Attic-Bridge
    password_env: ATTIC_PW
    mode: bridge
    wireless: {mode: bg, ssid: Office, security: wpa-psk, key_env: OFFICE_PSK}
  - device: Hall
    ip: {address: 10.0.0.255, mask: 255.255.255.0, gateway: 10.0.0.1}
)")) << Errors.front();
    ASSERT_EQ(File.Devices.size(), 3u);
    const TApplyEntry& ap = File.Devices[0];
    EXPECT_EQ(ap.Device, "02:53:57:50:00:01"); // as written: no YAML 1.1 number reading of the address
    EXPECT_EQ(ap.Place.Line, 3);
    EXPECT_EQ(ap.Mode, DEVICE_AP);
    ASSERT_TRUE(ap.IP && ap.IP->Dhcp);
    ASSERT_TRUE(ap.Wireless);
    EXPECT_EQ(ap.Wireless->Key, "secret phrase") << "the first line, without its carriage return";
    EXPECT_EQ(ap.Wireless->Channel, 6);
    EXPECT_EQ(ap.Wireless->Wpa, WPA_MODE_WPA2);
    EXPECT_EQ(ap.Password, "site-password");
    const TApplyEntry& bridge = File.Devices[1];
    EXPECT_EQ(bridge.Password, "attic-pw") << "the entry's own source wins";
    EXPECT_EQ(bridge.Wireless->Key, "office passphrase");
    EXPECT_EQ(bridge.Wireless->WlMode, 0);
    const TApplyEntry& hall = File.Devices[2];
    EXPECT_FALSE(hall.Wireless);
    EXPECT_EQ(hall.IP->Address, "10.0.0.254") << "the address rule of the IP page";
    ASSERT_EQ(File.Notices.size(), 1u);
    EXPECT_NE(File.Notices[0].find("10.0.0.255 becomes 10.0.0.254"), std::string::npos);
}

TEST_F(ApplyFileTest, JsonIsTakenToo) {
    ASSERT_TRUE(Parse(R"({"devices": [{"device": "Lounge", "mode": "bridge"}]})")) << Errors.front();
    ASSERT_EQ(File.Devices.size(), 1u);
    EXPECT_EQ(File.Devices[0].Mode, DEVICE_WBRIDGE);
    EXPECT_FALSE(File.Devices[0].Password) << "no source: swpctl's own password";
}

// One malformed site file and the first error expected for it; PrintTo shows only Name, which also
// names the test instance.
struct FileErrorCase {
    const char* Name;
    const char* Text;
    const char* Error; // "LINE:COLUMN: what" after the path
};

void PrintTo(const FileErrorCase& c, std::ostream* os) {
    *os << c.Name;
}

// Inherits ApplyFileTest so every case has the secret files and Parse.
class ApplyFileErrorTest : public ApplyFileTest, public ::testing::WithParamInterface<FileErrorCase> {};

TEST_P(ApplyFileErrorTest, IsReportedWithItsPlace) {
    EXPECT_FALSE(Parse(GetParam().Text));
    ASSERT_FALSE(Errors.empty());
    // Errors read PATH:LINE:COLUMN: message, lines and columns counted from 1.
    EXPECT_EQ(Errors.front(), Path("site.yml") + ":" + GetParam().Error);
}

// Columns point at the offending token: in '    wireless: {mode: bgn, key: x}' the brace is column
// 15 and key starts at 27, and in 'password_env: X_...' the value starts at 15. NamedTwiceByMac
// expects MACs that differ only in case and separator to name the same device.
INSTANTIATE_TEST_SUITE_P(
    Files, ApplyFileErrorTest,
    ::testing::Values(
        FileErrorCase{"NotYaml", "devices: [a, b\n", "2:1: end of sequence flow not found"},
        FileErrorCase{"Empty", "", "1:1: expected a mapping with 'devices', not empty"},
        FileErrorCase{"NoDevices", "password_env: X_PW_UNSET_HERE_NOT\n",
                      "1:15: the environment variable "
                      "'X_PW_UNSET_HERE_NOT' is not set"},
        FileErrorCase{"UnknownTopKey", "devcies: []\n", "1:1: unknown key 'devcies'"},
        FileErrorCase{"UnknownEntryKey", "devices:\n  - device: A\n    modes: ap\n",
                      "3:5: unknown key 'modes' in a device entry"},
        FileErrorCase{"UnknownWirelessKey", "devices:\n  - device: A\n    wireless: {mode: bgn, key: x}\n",
                      "3:27: unknown key 'key' in 'wireless'"},
        FileErrorCase{"DevicesNotAList", "devices: {device: A}\n",
                      "1:10: 'devices' must be a list, not a mapping"},
        FileErrorCase{"DeviceMissing", "devices:\n  - mode: ap\n",
                      "2:5: 'device' is missing: a MAC address or a "
                      "device name"},
        FileErrorCase{"DeviceAList", "devices:\n  - device: [A]\n",
                      "2:13: 'device' must be a text, not a list"},
        FileErrorCase{"DeviceANumber", "devices:\n  - device: 3\n",
                      "2:13: 'device' takes a MAC address or a device name, not a number"},
        FileErrorCase{
            "BadMac", "devices:\n  - device: 02:53:57:50:00:0\n",
            "2:13: '02:53:57:50:00:0' is not a valid MAC address (six pairs of hexadecimal digits, such as "
            "02:53:57:50:00:01)"},
        FileErrorCase{"NamedTwiceByMac",
                      "devices:\n  - device: 02:53:57:50:00:0a\n  - device: 02-53-57-50-00-0A\n",
                      "3:13: device '02-53-57-50-00-0A' is named twice (first on line 2)"},
        FileErrorCase{"NamedTwiceByName", "devices:\n  - device: Hall\n  - {device: Hall}\n",
                      "3:14: device 'Hall' is named twice (first on line 2)"},
        FileErrorCase{"KeyTwice", "devices:\n  - device: A\n    mode: ap\n    mode: bridge\n",
                      "4:5: 'mode' given twice"},
        FileErrorCase{"WrongWord", "devices:\n  - device: A\n    mode: router\n",
                      "3:11: 'mode': expected ap or bridge, not 'router'"},
        FileErrorCase{"IPWord", "devices:\n  - device: A\n    ip: static\n",
                      "3:9: 'ip': expected dhcp or a mapping with address, mask and gateway"},
        FileErrorCase{"IPNoMask", "devices:\n  - device: A\n    ip: {address: 10.0.0.2}\n",
                      "3:9: 'ip' needs 'mask'"},
        FileErrorCase{
            "IPRule", "devices:\n  - device: A\n    ip: {address: 10.0.0.0, mask: 255.255.255.0}\n",
            "3:9: The IP Address entered is invalid. 10.0.0.0 is the network address of its subnet (the host "
            "part is all zeros). Use an address from 10.0.0.1 to 10.0.0.254."},
        FileErrorCase{
            "SecretFileMissing",
            "devices:\n  - device: A\n    wireless: {mode: n, security: wpa-psk, key_file: nope.psk}\n",
            "3:54: cannot read the secret file 'nope.psk': No such file or directory"},
        FileErrorCase{"PasswordFileMissing", "password_file: secrets/none.pw\ndevices: []\n",
                      "1:16: cannot read the secret file 'secrets/none.pw': No such file or directory"},
        FileErrorCase{"TwoKeySources",
                      "devices:\n  - device: A\n    wireless: {mode: n, key_file: secrets/wep.key, key_env: "
                      "OFFICE_PSK}\n",
                      "3:52: give one of 'key_file' and 'key_env'"},
        FileErrorCase{
            "NoWirelessMode", "devices:\n  - device: A\n    wireless: {ssid: Office}\n",
            "3:15: 'wireless' needs 'mode' (bgn, bg or n): the device does not report its 802.11 mode"},
        FileErrorCase{"KeyNeeded", "devices:\n  - device: A\n    wireless: {mode: n, security: wep}\n",
                      "3:15: security wep needs the key: 'key_file' or 'key_env'"},
        FileErrorCase{"KeyRefused",
                      "devices:\n  - device: A\n    wireless: {mode: n, security: wpa-psk, key_file: "
                      "secrets/wep.key}\n",
                      "3:15: the key: Passphrase should be between 8 to 63 charachers in ASCII format."},
        FileErrorCase{
            "ChannelOnABridge",
            "devices:\n  - device: A\n    mode: bridge\n    wireless: {mode: n, channel: 6}\n",
            "4:25: 'channel' is for an access point: a bridge's station setting carries no channel"},
        FileErrorCase{
            "LongSSID",
            "devices:\n  - device: A\n    wireless: {mode: n, ssid: 123456789012345678901234567890123}\n",
            "3:31: 'ssid' takes at most 32 characters"}),
    [](const ::testing::TestParamInfo<FileErrorCase>& info) { return std::string(info.param.Name); });

TEST_F(ApplyFileTest, EveryErrorIsListedNotJustTheFirst) {
    EXPECT_FALSE(Parse("devices:\n  - device: A\n    mode: x\n  - device: B\n    ip: y\n"));
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_NE(Errors[0].find(":3:11:"), std::string::npos) << Errors[0];
    EXPECT_NE(Errors[1].find(":5:9:"), std::string::npos) << Errors[1];
}

// A device as the simulator starts: access point, DHCP, open network "SimNet" on channel 6 of 1 to 11.
TDeviceState OpenAccessPoint() {
    TDeviceState d;
    d.Mode = DEVICE_AP;
    d.IP.DHCP = 1;
    d.IP.IPAddr = DottedToHost("192.168.0.50");
    d.IP.NetMask = DottedToHost("255.255.255.0");
    d.IP.Gateway = DottedToHost("192.168.0.1");
    CopyText(d.Wireless.SSID, "SimNet");
    d.Wireless.StdChannel = 6;
    // ChannelList holds the allowed channels from its first slot: slot 0 holds 1 and slot 10 holds
    // 11.
    for (int ch = 1; ch <= 11; ++ch)
        d.Wireless.ChannelList[ch - 1] = static_cast<std::uint8_t>(ch);
    d.Wireless.SecurityMode = SECURITY_NONE;
    d.Wireless.WpaMode = WPA_MODE_AUTO;
    d.Wireless.WpaCipher = CIPHER_AUTO;
    return d;
}

// The open access point moved to SSID Office with WPA2-PSK and AES, the state the entries with
// 'secret phrase' are compared against.
TDeviceState WpaAccessPoint() {
    TDeviceState d = OpenAccessPoint();
    CopyText(d.Wireless.SSID, "Office");
    d.Wireless.SecurityMode = SECURITY_WPA_PSK;
    d.Wireless.WpaMode = WPA_MODE_WPA2;
    d.Wireless.WpaCipher = CIPHER_AES;
    return d;
}

// Builds an entry for the device named Lounge; each std::nullopt part is expected to leave that
// part of the device as it is, as NothingNamed shows.
TApplyEntry Entry(std::optional<int> mode, std::optional<TApplyIP> ip,
                  std::optional<TApplyWireless> wireless) {
    TApplyEntry e;
    e.Device = "Lounge";
    e.Mode = mode;
    e.IP = std::move(ip);
    e.Wireless = std::move(wireless);
    return e;
}

TApplyWireless Wireless(std::optional<std::string> ssid, std::optional<int> security,
                        std::optional<std::string> key = std::nullopt) {
    TApplyWireless w;
    w.SSID = std::move(ssid);
    w.Security = security;
    w.Key = std::move(key);
    return w;
}

// The field names of the plan's changes in order, for comparing with a case's list.
std::vector<std::string> Fields(const TApplyPlan& plan) {
    std::vector<std::string> fields;
    for (const auto& c : plan.Changes)
        fields.push_back(c.Field);
    return fields;
}

// One planning case: the reported device state, the entry, whether secrets are sent again, and
// what the plan should hold.
struct PlanCase {
    const char* Name;
    TDeviceState Device;
    TApplyEntry Entry;
    bool Resend;
    std::vector<std::string> Fields; // the changes, in order
    bool Mode, IP, Wireless;         // the records to send
    const char* Error;               // part of the plan's error, or nullptr
};

void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.Name;
}

class ApplyPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ApplyPlanTest, ChangesAndRecords) {
    const PlanCase& c = GetParam();
    // LocalIP is the address of the local adapter; a static address equal to it is expected to
    // give a plan error mentioning IP.
    TPlanOptions options;
    options.ResendSecrets = c.Resend;
    options.LocalIP = "10.0.0.9";
    const TApplyPlan plan = MakePlan(c.Entry, c.Device, options);
    // With an error, only that part of the message is checked, and the plan must send nothing.
    if (c.Error) {
        EXPECT_NE(plan.Error.find(c.Error), std::string::npos) << plan.Error;
        EXPECT_FALSE(plan.Writes()) << "nothing goes to a device the entry cannot be applied to";
        return;
    }
    EXPECT_EQ(plan.Error, "");
    EXPECT_EQ(Fields(plan), c.Fields);
    EXPECT_EQ(plan.Mode.has_value(), c.Mode);
    EXPECT_EQ(plan.IP.has_value(), c.IP);
    EXPECT_EQ(plan.Wireless.has_value(), c.Wireless);
}

// Aggregate order: the DHCP flag, then the address, mask and gateway texts.
const TApplyIP Dhcp{true, {}, {}, {}};
const TApplyIP Static{false, "10.0.0.20", "255.255.255.0", "10.0.0.1"};

// AllMatches lists no changes although a key is given, while ResendSecrets makes the same entry
// send the wireless record with mode and key listed. Changing anything on a kept WPA network needs
// the key again, since the device does not report it. An unchanged network needs no key. Changes
// are listed as mode, then ip, then wireless fields.
INSTANTIATE_TEST_SUITE_P(
    Plans, ApplyPlanTest,
    ::testing::Values(
        PlanCase{
            "NothingNamed", OpenAccessPoint(), Entry({}, {}, {}), false, {}, false, false, false, nullptr},
        PlanCase{"AllMatches",
                 WpaAccessPoint(),
                 Entry(DEVICE_AP, Dhcp, Wireless("Office", SECURITY_WPA_PSK, "secret phrase")),
                 false,
                 {},
                 false,
                 false,
                 false,
                 nullptr},
        PlanCase{"AllMatchesButTheSecretsAreSentAgain",
                 WpaAccessPoint(),
                 Entry(DEVICE_AP, Dhcp, Wireless("Office", SECURITY_WPA_PSK, "secret phrase")),
                 true,
                 {"wireless.mode", "wireless.key"},
                 false,
                 false,
                 true,
                 nullptr},
        PlanCase{"ModeOnly",
                 OpenAccessPoint(),
                 Entry(DEVICE_WBRIDGE, {}, {}),
                 false,
                 {"mode"},
                 true,
                 false,
                 false,
                 nullptr},
        PlanCase{"StaticFromDhcp",
                 OpenAccessPoint(),
                 Entry({}, Static, {}),
                 false,
                 {"ip.method", "ip.address", "ip.mask", "ip.gateway"},
                 false,
                 true,
                 false,
                 nullptr},
        PlanCase{"StaticAddressOnTheLocalAdapter",
                 OpenAccessPoint(),
                 Entry({}, TApplyIP{false, "10.0.0.9", "255.255.255.0", ""}, {}),
                 false,
                 {},
                 false,
                 false,
                 false,
                 "IP"},
        PlanCase{"SsidOnly",
                 OpenAccessPoint(),
                 Entry({}, {}, Wireless("Office", {})),
                 false,
                 {"wireless.ssid", "wireless.mode"},
                 false,
                 false,
                 true,
                 nullptr},
        PlanCase{"NewlyWpa",
                 OpenAccessPoint(),
                 Entry({}, {}, Wireless({}, SECURITY_WPA_PSK, "secret phrase")),
                 false,
                 {"wireless.security", "wireless.wpa", "wireless.cipher", "wireless.mode", "wireless.key"},
                 false,
                 false,
                 true,
                 nullptr},
        PlanCase{"KeptWpaNeedsItsKeyWhenSomethingChanges",
                 WpaAccessPoint(),
                 Entry({}, {}, Wireless("Hall", {})),
                 false,
                 {},
                 false,
                 false,
                 false,
                 "does not report its key"},
        PlanCase{"KeptWpaWithAKeyItRefuses",
                 WpaAccessPoint(),
                 Entry({}, {}, Wireless("Hall", {}, "short")),
                 false,
                 {},
                 false,
                 false,
                 false,
                 "Passphrase should be between 8 to 63"},
        PlanCase{"KeptWpaWithoutKeyIsFineWhenItMatches",
                 WpaAccessPoint(),
                 Entry({}, {}, Wireless("Office", {})),
                 false,
                 {},
                 false,
                 false,
                 false,
                 nullptr},
        PlanCase{
            "EverythingInOrder",
            OpenAccessPoint(),
            Entry(DEVICE_WBRIDGE, Static, Wireless("Upstream", SECURITY_NONE)),
            false,
            {"mode", "ip.method", "ip.address", "ip.mask", "ip.gateway", "wireless.ssid", "wireless.mode"},
            true,
            true,
            true,
            nullptr}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.Name); });

// Every part of a sent record that the entry does not name is copied from the device's state: the
// DNS server, the SSID bytes exactly and the WPA mode. Only the channel and the key come from the
// entry.
TEST(ApplyPlan, WhatIsNotNamedGoesBackByteForByte) {
    TDeviceState device = WpaAccessPoint();
    device.IP.DNS1 = DottedToHost("9.9.9.9");
    const char name[] = "Caf\xe9\x01";
    CopyText(device.Wireless.SSID, name);
    TApplyWireless w = Wireless({}, {}, "secret phrase");
    w.Channel = 11;
    TApplyEntry entry = Entry({}, Static, w);
    const TApplyPlan plan = MakePlan(entry, device, {});
    ASSERT_TRUE(plan.IP && plan.Wireless);
    EXPECT_EQ(plan.IP->DNS1, device.IP.DNS1);
    EXPECT_EQ(std::string(FieldText(plan.Wireless->SSID)), name);
    EXPECT_EQ(plan.Wireless->StdChannel, 11);
    EXPECT_EQ(plan.Wireless->WpaMode, WPA_MODE_WPA2) << "the device's WPA mode is kept";
    EXPECT_EQ(std::string(FieldText(plan.Wireless->Passphrase)), "secret phrase");
    EXPECT_FALSE(plan.Station);
}

// Channel 13 is outside the device's list of 1 to 11, and the error names the allowed channels in
// list order.
TEST(ApplyPlan, AChannelTheDeviceDoesNotListIsRefused) {
    TApplyWireless w = Wireless({}, {});
    w.Channel = 13;
    const TApplyPlan plan = MakePlan(Entry({}, {}, w), OpenAccessPoint(), {});
    EXPECT_NE(plan.Error.find("channel 13 is not one the device allows (1 2 3 4 5 6 7 8 9 10 11)"),
              std::string::npos)
        << plan.Error;
}

// Switching to bridge mode with a wireless part also builds the station setting; an access point's
// plan, as above, has none.
TEST(ApplyPlan, ABridgeGetsAStationSetting) {
    const TApplyPlan plan =
        MakePlan(Entry(DEVICE_WBRIDGE, {}, Wireless("Upstream", SECURITY_NONE)), OpenAccessPoint(), {});
    ASSERT_TRUE(plan.Wireless);
    EXPECT_TRUE(plan.Station);
}

// The report is a devices array plus a summary. An absent before value and a failed device's
// config are JSON null, and the passphrase copied into Config must not appear anywhere in the
// output.
TEST(ApplyReport, JsonHasOneShapeAndNeverTheKey) {
    TDeviceResult changed;
    changed.Device = "Lounge";
    changed.Mac = "02:53:57:50:00:01";
    changed.Name = "Lounge";
    changed.Status = TApplyStatus::Changed;
    changed.Changes = {{"wireless.ssid", "SimNet", "Office"}, {"wireless.key", std::nullopt, "(not shown)"}};
    changed.Config = WpaAccessPoint();
    CopyText(changed.Config->Wireless.Passphrase, "secret phrase");
    TDeviceResult failed;
    failed.Device = "Attic";
    failed.Reason = "no device answered as 'Attic' (1 answered)";
    const QJsonObject doc = ApplyJson({changed, failed});
    EXPECT_EQ(doc.keys(), (QStringList{"devices", "summary"}));
    const QJsonArray devices = doc["devices"].toArray();
    ASSERT_EQ(devices.size(), 2);
    const QJsonObject first = devices[0].toObject(), second = devices[1].toObject();
    EXPECT_EQ(first["status"].toString(), "changed");
    EXPECT_TRUE(first["reason"].isNull());
    const QJsonObject change = first["changes"].toArray()[1].toObject();
    EXPECT_EQ(change["field"].toString(), "wireless.key");
    EXPECT_TRUE(change["before"].isNull());
    EXPECT_EQ(first["config"].toObject()["wireless"].toObject()["ssid"].toString(), "Office");
    EXPECT_FALSE(QJsonDocument(doc).toJson().contains("secret phrase"));
    EXPECT_EQ(second["status"].toString(), "failed");
    EXPECT_EQ(second["device"].toString(), "Attic");
    EXPECT_TRUE(second["config"].isNull());
    EXPECT_EQ(doc["summary"].toObject()["failed"].toInt(), 1);
    EXPECT_EQ(doc["summary"].toObject()["changed"].toInt(), 1);
    // Any failed device makes the exit code 1; only successes give 0.
    EXPECT_EQ(ApplyExitCode({changed, failed}), 1);
    EXPECT_EQ(ApplyExitCode({changed}), 0);
    EXPECT_EQ(ResultLine(changed), "02:53:57:50:00:01 Lounge: changed (2 fields)");
    // An absent before value prints as -.
    EXPECT_EQ(DiffLines(changed), (std::vector<std::string>{"  wireless.ssid: SimNet -> Office",
                                                            "  wireless.key: - -> (not shown)"}));
    EXPECT_EQ(SummaryLine({changed, failed}), "1 changed, 0 unchanged, 1 failed");
}

} // namespace

// swpctl end to end: the real program against a real simulator process on 127.0.0.1, with moved ports and
// product time running 20 times faster (a discovery lasts 200 ms, a login may take 250 ms).
#include "cli/swpctlrun.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

// A device named Lounge on a static address; several tests start the simulator from it and add
// options.
const QStringList StaticDevice = {"--name",    "Lounge",        "--mac",     Mac1,
                                  "--ip-mode", "static",        "--ip",      "192.168.1.20",
                                  "--netmask", "255.255.255.0", "--gateway", "192.168.1.1"};

class SwpctlTest : public ::testing::Test {
protected:
    // The simulator runs at the fixture's TimeScale, like every swpctl run.
    void StartSim(const QStringList& args) { ASSERT_TRUE(Sim.Start(args, TimeScale)) << Sim.Errors(); }

    // swpctl's arguments on loopback, talking to the simulator (or to `devicePort` where nobody listens).
    // A command that names a DEVICE searches up to 20 s of product time (1 s here): it ends as soon as the
    // device answered, and a busy machine may need more than the 200 ms of the usual 4 s.
    QStringList Args(const QStringList& args, std::uint16_t devicePort = 0) const {
        QStringList all = {"--interface",   "lo",
                           "--client-port", QString::number(ClientPort),
                           "--device-port", QString::number(devicePort ? devicePort : Sim.Port()),
                           "--time-scale",  QString::number(TimeScale)};
        all += args;
        // Commands that name one device get --wait 20000 unless the caller gave its own, as the
        // search tests do with 600000; discover and the other commands get no default wait.
        const bool named = std::any_of(args.begin(), args.end(), [](const QString& a) {
            return a == "show" || a == "set-ip" || a == "set-mode" || a == "set-wireless" || a == "survey" ||
                   a == "wps";
        });
        if (named && !args.contains("--wait"))
            all << "--wait"
                << "20000";
        return all;
    }
    // A devicePort of 0 means the simulator's port; the invalid-input and no-answer tests pass a
    // free port where nobody answers.
    TRun Run(const QStringList& args, std::uint16_t devicePort = 0) {
        return RunProgram(Args(args, devicePort));
    }
    // With extra environment variables ("NAME=value") and standard input.
    TRun RunWith(const QStringList& environment, const QStringList& args, const QByteArray& input = {}) {
        return RunProgram(Args(args), environment, input);
    }

    // An empty path means LogPath; the whole file comes back as one string.
    std::string LogText(const QString& path = QString()) {
        std::ifstream in((path.isEmpty() ? LogPath : path).toStdString());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static constexpr double TimeScale = 20; // both sides
    CSimProcess Sim;
    std::uint16_t ClientPort = FreeUdpPort();
    QTemporaryDir Dir;
    // Declared after Dir, so Dir exists when the path is built; the file itself is made by
    // swpctl's --log, not by the fixture.
    QString LogPath = Dir.filePath("sub-run.log");
};

// Every failure in JSON mode is one document of one shape: {"error": {message, detail, request, reason}}.
void ExpectErrorShape(const TRun& run, const QStringList& reasons) {
    const QJsonObject doc = run.Json();
    // QJsonObject keeps its keys sorted, so keys() lists them alphabetically and these comparisons
    // check the exact set of keys.
    EXPECT_EQ(doc.keys(), QStringList{"error"}) << Text(run.Out);
    const QJsonObject error = doc["error"].toObject();
    EXPECT_EQ(error.keys(), (QStringList{"detail", "message", "reason", "request"})) << Text(run.Out);
    EXPECT_FALSE(error["message"].toString().isEmpty()) << Text(run.Out);
    // detail and request may be null when the error has none, but never another type.
    EXPECT_TRUE(error["detail"].isString() || error["detail"].isNull());
    EXPECT_TRUE(error["request"].isString() || error["request"].isNull());
    EXPECT_TRUE(reasons.contains(error["reason"].toString())) << Text(run.Out);
}

TEST_F(SwpctlTest, DiscoverListsEveryDeviceAlignedAndAsJson) {
    StartSim({"--devices", "2", "--name", "Desk", "--mac", Mac1});
    // discover gets no default --wait from Args, so 10000 (0.5 s of real time) is given here.
    const TRun run = Run({"discover", "--wait", "10000"});
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    // A header line and one line per device.
    ASSERT_EQ(lines.size(), 3) << Text(run.Out);
    // The MAC column starts where the header's MAC starts, in both device rows.
    const qsizetype macColumn = lines[0].indexOf("MAC");
    EXPECT_EQ(lines[1].indexOf(Mac1), macColumn) << "columns are aligned";
    EXPECT_EQ(lines[2].indexOf(Mac2), macColumn);
    // Rows begin with the device's number, 1 first, which show also accepts as a DEVICE.
    EXPECT_TRUE(lines[1].startsWith("1 ")) << Text(lines[1]);
    EXPECT_TRUE(lines[1].contains("lo (127.0.0.1)"));

    const QJsonArray devices = Run({"--json", "discover", "--wait", "10000"}).Json()["devices"].toArray();
    ASSERT_EQ(devices.size(), 2);
    QStringList macs;
    for (const auto& value : devices) {
        const QJsonObject d = value.toObject();
        macs << d["mac"].toString();
        EXPECT_EQ(d["ip"].toString(), "127.0.0.1");
        EXPECT_EQ(d["interface"].toString(), "lo");
        EXPECT_TRUE(d["name"].toString().startsWith("Desk"));
    }
    // Sorted first, so the check does not depend on the order in which the devices answered.
    macs.sort();
    EXPECT_EQ(macs, (QStringList{Mac1, Mac2}));
}

TEST_F(SwpctlTest, ShowReadsTheConfigurationByMacNameOrIndex) {
    StartSim(StaticDevice + QStringList{"--ssid", "SimNet", "--security", "wpa-psk", "--wpa-mode", "wpa2",
                                        "--wpa-cipher", "aes", "--passphrase", "secret phrase"});
    // Each label is padded to 18 columns, so "Device" is followed by 12 spaces in the lines below.
    const TRun human = Run({"show", Mac1});
    ASSERT_EQ(human.Code, 0) << Text(human.Err);
    for (const char* line :
         {"Device            Lounge", "IP mode           static", "IP address        192.168.1.20",
          "Gateway           192.168.1.1", "SSID              SimNet", "Security          WPA-PSK",
          "WPA mode          WPA2 Only", "Cipher            AES"})
        EXPECT_TRUE(human.Out.contains(line)) << line << "\n" << Text(human.Out);

    // A lower-case MAC, the name in either case and the number 1 all pick the same device.
    for (const QString& device : {Mac1.toLower(), QString("Lounge"), QString("lounge"), QString("1")}) {
        const TRun run = Run({"--json", "show", device});
        ASSERT_EQ(run.Code, 0) << Text(device) << ": " << Text(run.Err);
        const QJsonObject doc = run.Json();
        EXPECT_EQ(doc["device"].toObject()["mac"].toString(), Mac1) << Text(device);
        EXPECT_EQ(doc["mode"].toString(), "ap");
        EXPECT_EQ(doc["ip"].toObject()["address"].toString(), "192.168.1.20");
        EXPECT_FALSE(doc["ip"].toObject()["dhcp"].toBool());
        EXPECT_EQ(doc["wireless"].toObject()["ssid"].toString(), "SimNet");
        EXPECT_EQ(doc["wireless"].toObject()["security"].toString(), "wpa-psk");
        EXPECT_EQ(doc["wireless"].toObject()["cipher"].toString(), "aes");
    }
    // A name no device has ends with exit code 1.
    const TRun missing = Run({"show", "Kitchen"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(missing.Err.contains("No device matches 'Kitchen'")) << Text(missing.Err);
}

// One set-ip call: whether it changed the device, and the DHCP flag, address and gateway read
// back; Notice, when set, is the one note expected.
struct SetIPCase {
    QStringList Args;
    bool Changed;
    bool Dhcp;
    const char* Address;
    const char* Gateway;
    const char* Notice = nullptr; // told on standard error and in the document
};

void PrintTo(const SetIPCase& c, std::ostream* os) {
    *os << c.Args.join(' ').toStdString();
}

class SwpctlSetIPTest : public SwpctlTest, public ::testing::WithParamInterface<SetIPCase> {};

TEST_P(SwpctlSetIPTest, SendsOnlyAChangeAndPrintsWhatTheDeviceReadsBack) {
    StartSim(StaticDevice);
    // --log writes the session to LogPath, which shows whether an IP setting was sent.
    const TRun run = Run(QStringList{"--json", "--log", LogPath, "set-ip", Mac1} + GetParam().Args);
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    const QJsonObject doc = run.Json();
    EXPECT_EQ(doc["changed"].toBool(), GetParam().Changed);
    EXPECT_EQ(doc["ip"].toObject()["dhcp"].toBool(), GetParam().Dhcp);
    EXPECT_EQ(doc["ip"].toObject()["address"].toString(), GetParam().Address);
    EXPECT_EQ(doc["ip"].toObject()["gateway"].toString(), GetParam().Gateway);
    const std::string log = LogText();
    // The IP setting appears in the log exactly when a change was reported.
    EXPECT_EQ(log.find("TFormUDP::SendIPSetting()") != std::string::npos, GetParam().Changed);
    EXPECT_NE(log.find("TFormUDP::SendLogout()"), std::string::npos) << "logged out at the end";
    // The log holds keys: it is created readable by its owner alone.
    EXPECT_EQ(QFileInfo(LogPath).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());
    const QJsonArray notices = doc["notices"].toArray();
    if (GetParam().Notice) {
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0].toString(), GetParam().Notice);
        EXPECT_EQ(Text(run.Err), std::string(GetParam().Notice) + "\n");
        // -q keeps the same note off standard error while the run still succeeds.
        const TRun quiet = Run(QStringList{"-q", "set-ip", Mac1} + GetParam().Args);
        EXPECT_EQ(quiet.Code, 0);
        EXPECT_TRUE(quiet.Err.isEmpty()) << Text(quiet.Err);
    } else {
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_TRUE(run.Err.isEmpty()) << Text(run.Err);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, SwpctlSetIPTest,
    ::testing::Values(
        SetIPCase{{"dhcp"}, true, true, "192.168.1.20", "192.168.1.1"},
        // the last-number rule turns .255 into .254 before the checks
        SetIPCase{{"static", "--ip", "192.168.1.255", "--mask", "255.255.255.0", "--gateway", "192.168.1.1"},
                  true,
                  false,
                  "192.168.1.254",
                  "192.168.1.1",
                  "Note: an address ending in .255 is changed to end in .254: 192.168.1.255 becomes "
                  "192.168.1.254."},
        SetIPCase{{"static", "--ip", "10.1.2.3", "--mask", "255.0.0.0"}, true, false, "10.1.2.3", ""},
        SetIPCase{{"static", "--ip", "192.168.1.20", "--mask", "255.255.255.0", "--gateway", "192.168.1.1"},
                  false,
                  false,
                  "192.168.1.20",
                  "192.168.1.1"}));

// Input the pages refuse is refused before the device is touched, with the pages' texts.
struct InvalidCase {
    QStringList Args;
    const char* Text;
};

void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << c.Args.join(' ').toStdString();
}

class SwpctlInvalidTest : public SwpctlTest, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(SwpctlInvalidTest, ExitsWithTwoAndTheMessageText) {
    // Nobody listens on the free port: if a request got past the checks, nothing could answer, and
    // the log would show SendDiscover.
    const TRun run = Run(QStringList{"--log", LogPath} + GetParam().Args, FreeUdpPort());
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(Text(run.Err), std::string(GetParam().Text) + "\n");
    // Standard output stays empty: the text goes to standard error only.
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_EQ(LogText().find("SendDiscover"), std::string::npos) << "nothing was sent";
}

// The address is written out; no simulator runs in these cases, so it only needs to be well
// formed.
const QStringList Static = {"set-ip", "02:53:57:50:00:01", "static"};
const QStringList Wireless = {"set-wireless", "02:53:57:50:00:01", "--ssid", "Home", "--mode", "bgn"};

// The cases: a network address, a loopback address, a part above 255, five parts, a mask with a
// gap, a gateway in 192.168.2.x, a broadcast gateway, a WEP key of 4 characters, 26 characters
// ending in the non-hex g, a short passphrase, 64 characters whose last is not hex, two empty
// SSIDs and a PIN with letters.
INSTANTIATE_TEST_SUITE_P(
    Pages, SwpctlInvalidTest,
    ::testing::Values(
        // The wizard's IP page says the same: the rule's message, then the rule broken.
        InvalidCase{
            Static + QStringList{"--ip", "192.168.1.0", "--mask", "255.255.255.0"},
            "The IP Address entered is invalid.\n\n192.168.1.0 is the network address of its subnet (the "
            "host part is all zeros). Use an address from 192.168.1.1 to 192.168.1.254."},
        InvalidCase{
            Static + QStringList{"--ip", "127.0.0.1", "--mask", "255.0.0.0"},
            "The IP Address entered is invalid.\n\nIt must be the address of a single host: not 0.0.0.0, "
            "not a loopback address (127.x.x.x), and below 224.0.0.0 (multicast and reserved addresses)."},
        InvalidCase{
            Static + QStringList{"--ip", "192.168.1.300", "--mask", "255.255.255.0"},
            "The IP Address entered is invalid.\n\nEach of its four parts must be a number from 0 to 255."},
        InvalidCase{
            Static + QStringList{"--ip", "192.168.1.5.7", "--mask", "255.255.255.0"},
            "The IP Address entered is invalid.\n\nEach of its four parts must be a number from 0 to 255."},
        InvalidCase{
            Static + QStringList{"--ip", "192.168.1.10", "--mask", "255.255.0.255"},
            "The Subnet Mask entered is invalid.\n\nA subnet mask is an unbroken run of 1 bits from the "
            "left, such as 255.255.255.0; 0.0.0.0 and 255.255.255.255 cannot be used."},
        InvalidCase{
            Static +
                QStringList{"--ip", "192.168.1.10", "--mask", "255.255.255.0", "--gateway", "192.168.2.1"},
            "The Default Gateway entered is invalid.\n\nThe gateway must be in the same subnet as the IP "
            "Address: from 192.168.1.1 to 192.168.1.254."},
        InvalidCase{
            Static +
                QStringList{"--ip", "192.168.1.10", "--mask", "255.255.255.0", "--gateway", "192.168.1.255"},
            "The Default Gateway entered is invalid.\n\n192.168.1.255 is the broadcast address of its "
            "subnet (the host part is all ones). Use an address from 192.168.1.1 to 192.168.1.254."},
        InvalidCase{
            Wireless + QStringList{"--security", "wep", "--key", "1234"},
            "You have entered an incorrect WEP key. Please try again.\n\nA 64 bit key is 5 characters, "
            "or 10 hexadecimal digits (0-9, A-F)."},
        InvalidCase{
            Wireless + QStringList{"--security", "wep", "--key", "12345678901234567890abcdeg"},
            "You have entered an incorrect WEP key. Please try again.\n\nA 128 bit key is 13 characters, "
            "or 26 hexadecimal digits (0-9, A-F)."},
        InvalidCase{Wireless + QStringList{"--security", "wpa-psk", "--key", "short"},
                    "Passphrase should be between 8 to 63 charachers in ASCII format."},
        InvalidCase{Wireless + QStringList{"--security", "wpa-psk", "--key", QString(63, 'a') + "x"},
                    "Passphrase should be 64 hex digits."},
        InvalidCase{{"set-wireless", "02:53:57:50:00:01", "--ssid", "", "--mode", "bgn"}, "No SSID"},
        InvalidCase{{"wps", "02:53:57:50:00:01", "pin", "--ssid", ""}, "No SSID"},
        InvalidCase{{"wps", "02:53:57:50:00:01", "pin", "12ab5670"}, "Invaild PIN Code"}));

TEST_F(SwpctlTest, SetModeChangesTheModeAndLeavesAnEqualOneAlone) {
    StartSim({"--mac", Mac1, "--mode", "ap"});
    TRun run = Run({"--json", "set-mode", Mac1, "bridge"});
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    EXPECT_TRUE(run.Json()["changed"].toBool());
    EXPECT_EQ(run.Json()["mode"].toString(), "bridge");
    // The second call asks for the mode the device now has: it succeeds and says so instead of
    // writing.
    run = Run({"set-mode", Mac1, "bridge"});
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    EXPECT_TRUE(run.Out.contains("already in this mode")) << Text(run.Out);
    // A fresh show confirms the mode the first call wrote.
    EXPECT_EQ(Run({"--json", "show", Mac1}).Json()["mode"].toString(), "bridge");
}

struct WirelessCase {
    const char* DeviceMode;
    QStringList Args;
    QJsonObject Expected; // fields of the read-back "after" object
};

void PrintTo(const WirelessCase& c, std::ostream* os) {
    *os << c.DeviceMode << ' ' << c.Args.join(' ').toStdString();
}

class SwpctlWirelessTest : public SwpctlTest, public ::testing::WithParamInterface<WirelessCase> {};

TEST_P(SwpctlWirelessTest, SendsTheProfileAndPrintsWhatTheDeviceReadsBack) {
    // The device starts on channel 6, auto authentication and SSID SimNet; cases that name none of
    // these expect them kept.
    StartSim({"--mac", Mac1, "--mode", GetParam().DeviceMode, "--channel", "6", "--auth", "auto", "--ssid",
              "SimNet"});
    const TRun run = Run(QStringList{"--json", "set-wireless", Mac1} + GetParam().Args);
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    const QJsonObject before = run.Json()["before"].toObject(), after = run.Json()["after"].toObject();
    // Only the keys listed in Expected are compared; other keys in "after" may hold anything.
    for (auto it = GetParam().Expected.begin(); it != GetParam().Expected.end(); ++it)
        EXPECT_EQ(after[it.key()], it.value()) << Text(it.key()) << "\n" << Text(run.Out);
    // A pair with the same keys; the device never reports its 802.11 mode, so before it is null.
    EXPECT_EQ(before.keys(), after.keys()) << Text(run.Out);
    EXPECT_TRUE(before["wl_mode"].isNull());
    EXPECT_TRUE(after["wl_mode"].isString());
}

// Worked values: "abcde" is 5 characters, a 64 bit key; 26 hex digits make 128; wpa2 reads back
// cipher aes; channel auto reads back 0 for channel and extension channel; a bridge still reads
// back channel 6, since its station setting sends none.
INSTANTIATE_TEST_SUITE_P(
    Profiles, SwpctlWirelessTest,
    ::testing::Values(
        // access point: a wireless setting, which keeps the channel unless one is named
        WirelessCase{"ap",
                     {"--ssid", "Home & Co", "--mode", "n"},
                     {{"ssid", "Home & Co"}, {"security", "none"}, {"channel", 6}, {"wl_mode", "n"}}},
        WirelessCase{"ap",
                     {"--ssid", "Home", "--mode", "bgn", "--security", "wep", "--key", "abcde"},
                     {{"security", "wep"}, {"wep_length", 64}, {"auth", "auto"}}},
        WirelessCase{"ap",
                     {"--ssid", "Home", "--mode", "bg", "--security", "wep", "--key",
                      "0123456789abcdef0123456789", "--auth", "shared"},
                     {{"security", "wep"}, {"wep_length", 128}, {"auth", "shared"}, {"wl_mode", "bg"}}},
        WirelessCase{"ap",
                     {"--ssid", "Home", "--mode", "bgn", "--security", "wpa-psk", "--key", "secret phrase",
                      "--wpa", "wpa2"},
                     {{"security", "wpa-psk"}, {"wpa", "wpa2"}, {"cipher", "aes"}}},
        WirelessCase{"ap",
                     {"--mode", "bgn", "--channel", "11", "--ext-channel", "7"},
                     {{"ssid", "SimNet"}, {"channel", 11}, {"ext_channel", 7}, {"security", "none"}}},
        WirelessCase{"ap", {"--mode", "bgn", "--channel", "auto"}, {{"channel", 0}, {"ext_channel", 0}}},
        // bridge: a station setting, which carries no channel; WEP authentication defaults to open
        WirelessCase{"bridge",
                     {"--ssid", "Upstream", "--mode", "bgn", "--security", "wpa-psk", "--key", "12345678"},
                     {{"ssid", "Upstream"}, {"wpa", "auto"}, {"cipher", "tkip-aes"}, {"channel", 6}}},
        WirelessCase{"bridge",
                     {"--ssid", "Upstream", "--mode", "bgn", "--security", "wep", "--key", "abcde"},
                     {{"security", "wep"}, {"auth", "open"}, {"channel", 6}}}));

TEST_F(SwpctlTest, SurveyListsTheStrongestFirst) {
    // The three access points are given in the order mid, strong, weak, with signals 40, 90 and
    // 10.
    StartSim({"--mac", Mac1, "--survey", "none", "--survey-ap", "Mid,00:11:22:33:44:01,40,11,2,2",
              "--survey-ap", "Strong,00:11:22:33:44:02,90,6,3,3,1,1", "--survey-ap",
              "Weak,00:11:22:33:44:03,10,1,0,0"});
    const TRun run = Run({"survey", Mac1});
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    // A header plus three rows, sorted by signal: 90, 40, 10.
    ASSERT_EQ(lines.size(), 4) << Text(run.Out);
    EXPECT_TRUE(lines[1].startsWith("Strong ")) << Text(run.Out);
    EXPECT_TRUE(lines[1].contains("90%") && lines[1].contains("AES") && lines[1].contains("WPA2-PSK"));
    EXPECT_TRUE(lines[2].startsWith("Mid "));
    EXPECT_TRUE(lines[3].startsWith("Weak ") && lines[3].contains("Not Use") && lines[3].contains("OPEN"));

    const QJsonArray aps = Run({"--json", "survey", Mac1}).Json()["access_points"].toArray();
    ASSERT_EQ(aps.size(), 3);
    EXPECT_EQ(aps[0].toObject()["signal"].toInt(), 90);
    EXPECT_TRUE(aps[0].toObject()["wps"].toBool());
    EXPECT_EQ(aps[1].toObject()["signal"].toInt(), 40);
    EXPECT_EQ(aps[2].toObject()["signal"].toInt(), 10);
}

// Names that are not UTF-8 are shown as the wizard shows them: a Latin-1 e-acute as such, never as a broken
// sign, in the device list, the configuration, the survey and the JSON documents alike.
TEST_F(SwpctlTest, NamesThatAreNotUtf8AreShownInTheCodePage) {
    // The simulator gets \xE9 in its name and SSID options, the Latin-1 e-acute byte; every check
    // below expects the single character U+00E9 in its place.
    StartSim({"--mac", Mac1, "--name", "Caf\\xE9", "--ssid", "Caf\\xE9 Net", "--survey", "none",
              "--survey-ap", "Caf\\xE9 AP,00:11:22:33:44:02,90,6,3,3"});
    const QString e(QChar(0x00E9));
    const TRun list = Run({"discover", "--wait", "10000"});
    ASSERT_EQ(list.Code, 0) << Text(list.Err);
    EXPECT_TRUE(list.Out.contains(" Caf" + e + " ")) << Text(list.Out);
    // Named as shown, too.
    const TRun show = Run({"show", "Caf" + e});
    ASSERT_EQ(show.Code, 0) << Text(show.Err);
    EXPECT_TRUE(show.Out.contains("Device            Caf" + e + "\n")) << Text(show.Out);
    EXPECT_TRUE(show.Out.contains("SSID              Caf" + e + " Net\n")) << Text(show.Out);
    const TRun survey = Run({"survey", Mac1});
    // Index 1 is the first row after the header.
    EXPECT_TRUE(survey.Out.split('\n')[1].startsWith("Caf" + e + " AP ")) << Text(survey.Out);

    const QJsonObject doc = Run({"--json", "show", Mac1}).Json();
    EXPECT_EQ(doc["device"].toObject()["name"].toString(), "Caf" + e);
    EXPECT_EQ(doc["wireless"].toObject()["ssid"].toString(), "Caf" + e + " Net");
    const QJsonArray aps = Run({"--json", "survey", Mac1}).Json()["access_points"].toArray();
    ASSERT_EQ(aps.size(), 1);
    EXPECT_EQ(aps[0].toObject()["ssid"].toString(), "Caf" + e + " AP");
}

// Statuses is the simulator's sequence, Followed the codes expected in the JSON "statuses"; Detail
// is looked for on standard error when the run fails.
struct WpsCase {
    const char* DeviceMode;
    const char* Statuses; // the simulator's sequence
    QStringList Args;
    int Code;
    std::vector<int> Followed;
    const char* Detail = ""; // of a failure
};

void PrintTo(const WpsCase& c, std::ostream* os) {
    *os << c.DeviceMode << ' ' << c.Statuses << ' ' << c.Args.join(' ').toStdString();
}

class SwpctlWpsTest : public SwpctlTest, public ::testing::WithParamInterface<WpsCase> {};

TEST_P(SwpctlWpsTest, FollowsTheStatusesUntilWpsEnds) {
    StartSim({"--mac", Mac1, "--mode", GetParam().DeviceMode, "--wps-status", GetParam().Statuses,
              "--station-pin", "31415927"});
    const TRun run = Run(QStringList{"--json", "wps", Mac1} + GetParam().Args);
    ASSERT_EQ(run.Code, GetParam().Code) << Text(run.Err);
    // Exit code 2 comes from the PIN whose check digit does not match.
    if (run.Code == 2) {
        EXPECT_EQ(Text(run.Err), "Invaild PIN Code\n\nNot a valid PIN: the last of its 8 digits is a check "
                                 "digit, and it does not match.\n");
        return;
    }
    if (run.Code == 1) {
        EXPECT_TRUE(run.Err.startsWith("Unable to connect to the device.\n")) << Text(run.Err);
        EXPECT_TRUE(run.Err.contains(GetParam().Detail)) << Text(run.Err);
        return;
    }
    std::vector<int> followed;
    for (const auto& s : run.Json()["statuses"].toArray())
        followed.push_back(s.toObject()["code"].toInt());
    EXPECT_EQ(followed, GetParam().Followed);
    // The device's own PIN is read and shown for PIN in bridge mode only: push button does not use it.
    const bool ownPin = std::string(GetParam().DeviceMode) == "bridge" && GetParam().Args.front() == "pin";
    EXPECT_EQ(run.Json()["device_pin"].toString(), ownPin ? "31415927" : "");
    // A second run in text form, with a log, shows the same through the Device PIN row and the
    // log.
    const TRun text = Run(QStringList{"--log", LogPath, "wps", Mac1} + GetParam().Args);
    EXPECT_EQ(text.Out.contains("Device PIN"), ownPin) << Text(text.Out);
    EXPECT_EQ(LogText().find("SendStationGetConfig") != std::string::npos, ownPin);
}

// 12345670 passes the check digit and 12345678 does not; the bridge pin case names --ssid, which
// pin in bridge mode needs.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SwpctlWpsTest,
    ::testing::Values(WpsCase{"ap", "3,34", {"pbc"}, 0, {3, 34}}, // configured: read back after 10 s
                      WpsCase{"ap", "3,1", {"pin", "12345670"}, 0, {3, 1}}, // idle soon after the start
                      WpsCase{"ap", "3,2", {"pbc"}, 1, {}, "WPS failed"},   // WSC fail
                      WpsCase{"ap", "1", {"pbc"}, 1, {}, "idle without a recent start"},   // no start seen
                      WpsCase{"ap", "3,34", {"pin", "12345678"}, 2, {}},                   // checksum wrong
                      WpsCase{"bridge", "3,34", {"pin", "--ssid", "HomeNet"}, 0, {3, 34}}, // own PIN shown
                      WpsCase{"bridge", "3,34", {"pbc"}, 0, {3, 34}}));                    // and not here

TEST_F(SwpctlTest, RefusalsExitWithOneAndThePagesTexts) {
    // The IP setting is answered with result 0, and a wrong password is refused.
    StartSim(StaticDevice + QStringList{"--fault.ip-setting", "result0", "--wrong-key", "refuse"});
    TRun run = Run({"--json", "set-ip", Mac1, "dhcp"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.startsWith("Unable to connect to the device.\n")) << Text(run.Err);
    EXPECT_TRUE(run.Err.contains("refused the IP setting"));
    EXPECT_EQ(run.Json()["error"].toObject()["reason"].toString(), "refused");
    ExpectErrorShape(run, {"refused"});
    // "request" names the request the device refused.
    EXPECT_EQ(run.Json()["error"].toObject()["request"].toString(), "IP setting");

    run = Run({"--password", "wrong", "show", Mac1});
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.startsWith("Unable to login the deivce.\n")) << Text(run.Err);
}

// The one case that waits out full time-outs: the IP setting is never answered, so the page pattern logs
// out and in once, sends it again, and gives up.
TEST_F(SwpctlTest, ASilentDeviceGetsOneRetryThenExitsWithOne) {
    // The IP setting is dropped and never answered.
    StartSim(StaticDevice + QStringList{"--fault.ip-setting", "drop"});
    const TRun run = Run({"--log", LogPath, "set-ip", Mac1, "dhcp"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.startsWith("Unable to connect to the device.\n")) << Text(run.Err);
    EXPECT_TRUE(run.Err.contains("no answer to the IP setting"));
    // The log file did not exist before; the requests in order after the first IP setting:
    const std::string log = LogText();
    std::vector<std::string> sent;
    // Each match of "TFormUDP::Send" yields the text between the 10-character prefix "TFormUDP::"
    // and the next "()": "TFormUDP::SendLogin()" becomes "SendLogin".
    for (std::size_t at = log.find("TFormUDP::Send"); at != std::string::npos;
         at = log.find("TFormUDP::Send", at + 1))
        sent.push_back(log.substr(at + 10, log.find("()", at) - at - 10));
    // After the first IP setting goes unanswered: a logout and a login, the second try, and a
    // final logout.
    EXPECT_EQ(sent, (std::vector<std::string>{"SendDiscover", "SendLogin", "SendGetConfig", "SendIPSetting",
                                              "SendLogout", "SendLogin", "SendIPSetting", "SendLogout"}));

    // This simulator runs without --wrong-key refuse, yet the wrong login ends with the same
    // message.
    const TRun wrong = Run({"--password", "wrong", "show", Mac1}); // the device cannot read the login
    EXPECT_EQ(wrong.Code, 1);
    EXPECT_TRUE(wrong.Err.startsWith("Unable to login the deivce.\n")) << Text(wrong.Err);
}

TEST_F(SwpctlTest, NoAnswerNamesTheFirewallAndReversePathFiltering) {
    // Nobody answers on the free port; --wait 2000 lasts 0.1 s of real time.
    const TRun run = Run({"discover", "--wait", "2000"}, FreeUdpPort());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains("No device answered")) << Text(run.Err);
    // The hint names the firewall with the client port, and rp_filter for a device in another
    // subnet.
    EXPECT_TRUE(run.Err.contains("firewall") && run.Err.contains("UDP port " + QString::number(ClientPort)));
    EXPECT_TRUE(run.Err.contains("rp_filter") && run.Err.contains("another subnet"));
    EXPECT_EQ(Run({"--json", "discover", "--wait", "2000"}, FreeUdpPort()).Json()["devices"].toArray().size(),
              0);
    // A named device that never answers gives the error document with reason no-device.
    const TRun named = Run({"--json", "show", Mac1, "--wait", "2000"}, FreeUdpPort());
    EXPECT_EQ(named.Code, 1);
    ExpectErrorShape(named, {"no-device"});
}

// The device reports neither its 802.11 mode nor its key, so a change names the mode and brings the key;
// everything else stays as the device reports it.
TEST_F(SwpctlTest, APartialUpdateKeepsWhatItDoesNotName) {
    // The device runs WPA2 with AES and a passphrase it never reports.
    StartSim(StaticDevice + QStringList{"--ssid", "SimNet", "--channel", "6", "--security", "wpa-psk",
                                        "--wpa-mode", "wpa2", "--wpa-cipher", "aes", "--passphrase",
                                        "secret phrase"});
    const QStringList rename = {"set-wireless", Mac1, "--ssid", "Home2", "--mode", "bgn"};
    // No key at hand: nothing is sent, and the user learns how to give it.
    TRun run = Run(QStringList{"--log", LogPath} + rename);
    // No key at hand: exit code 2, and the log shows no wireless setting.
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("does not report its key") && run.Err.contains("SWPCTL_KEY"))
        << Text(run.Err);
    EXPECT_EQ(LogText().find("SendWlSetting"), std::string::npos);

    // The key from the environment: only the name changes.
    run = RunWith({"SWPCTL_KEY=secret phrase"}, QStringList{"--json"} + rename);
    // The key comes from SWPCTL_KEY; before and after differ in the SSID alone.
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    const QJsonObject before = run.Json()["before"].toObject(), after = run.Json()["after"].toObject();
    EXPECT_EQ(before["ssid"].toString(), "SimNet");
    for (const QJsonObject& o : {before, after}) {
        EXPECT_EQ(o["security"].toString(), "wpa-psk");
        EXPECT_EQ(o["wpa"].toString(), "wpa2");
        EXPECT_EQ(o["cipher"].toString(), "aes");
        EXPECT_EQ(o["channel"].toInt(), 6);
    }
    EXPECT_EQ(after["ssid"].toString(), "Home2");

    // The key from a file; the channel alone changes, and the table shows before and after.
    const QString keyFile = Dir.filePath("key");
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The key file ends in CR LF.
    file.write("secret phrase\r\n");
    file.close();
    run = Run({"set-wireless", Mac1, "--mode", "bgn", "--channel", "11", "--key-file", keyFile});
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    // " +" allows any column padding; the wireless mode row shows "(not reported)" before and the
    // b/g/n value sent after.
    for (const char* row : {"\nSSID +Home2 +Home2\n", "\nChannel +6 +11\n", "\nSecurity +WPA-PSK +WPA-PSK\n",
                            "\nWireless mode +\\(not reported\\) +.*b/g/n.*\\(sent\\)\n"})
        EXPECT_TRUE(run.Out.contains(QRegularExpression(row))) << row << "\n" << Text(run.Out);
    const QJsonObject shown = Run({"--json", "show", Mac1}).Json()["wireless"].toObject();
    EXPECT_EQ(shown["channel"].toInt(), 11);
    EXPECT_EQ(shown["ssid"].toString(), "Home2");
    EXPECT_EQ(shown["security"].toString(), "wpa-psk");
}

// Channel rules judged against the device: one it allows, and none for a bridge.
TEST_F(SwpctlTest, AChannelTheDeviceDoesNotTakeIsRefusedBeforeAnythingIsSent) {
    // One device that allows channels 1, 6 and 11.
    StartSim({"--mac", Mac1, "--channels", "1,6,11", "--devices", "1"});
    TRun run = Run({"--log", LogPath, "set-wireless", Mac1, "--mode", "bgn", "--channel", "3"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("--channel 3 is not one the device allows (1 6 11)")) << Text(run.Err);
    EXPECT_EQ(LogText().find("SendWlSetting"), std::string::npos);
    // After the switch to bridge mode any channel is refused, even 6, which the device allows.
    ASSERT_EQ(Run({"set-mode", Mac1, "bridge"}).Code, 0);
    run = Run({"set-wireless", Mac1, "--mode", "bgn", "--channel", "6"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("a bridge's station setting carries no channel")) << Text(run.Err);
}

// The password without the command line: from a file, the environment or standard input; a wrong one
// from any of them is the device's refusal.
TEST_F(SwpctlTest, ThePasswordFromAFileTheEnvironmentOrStandardInput) {
    // With --wrong-key refuse a wrong password fails the login instead of going unanswered.
    StartSim({"--mac", Mac1, "--password", "s3cret pw", "--wrong-key", "refuse"});
    const QString passwordFile = Dir.filePath("password");
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("s3cret pw\n");
    file.close();
    struct Case {
        const char* Name;
        QStringList Environment;
        QStringList Options;
        QByteArray Input;
    };
    // In the last case the file holds the right password and the variable a wrong one, so the run
    // succeeds only if the option wins.
    const Case cases[] = {
        {"file", {}, {"--password-file", passwordFile}, {}},
        {"variable", {"SWPCTL_PASSWORD=s3cret pw"}, {}, {}},
        {"standard input", {}, {"--password", "-"}, "s3cret pw\n"},
        {"the option wins over the variable",
         {"SWPCTL_PASSWORD=wrong"},
         {"--password-file", passwordFile},
         {}},
    };
    for (const Case& c : cases) {
        const TRun run = RunWith(c.Environment, c.Options + QStringList{"show", Mac1}, c.Input);
        EXPECT_EQ(run.Code, 0) << c.Name << ": " << Text(run.Err);
    }
    // The variable alone, wrong: the login is refused and the exit code is 1.
    const TRun wrong = RunWith({"SWPCTL_PASSWORD=wrong"}, {"show", Mac1});
    EXPECT_EQ(wrong.Code, 1);
    EXPECT_TRUE(wrong.Err.startsWith("Unable to login the deivce.\n")) << Text(wrong.Err);
    // Empty standard input gives exit code 2.
    const TRun none = RunWith({}, {"--password", "-", "show", Mac1}, {});
    EXPECT_EQ(none.Code, 2) << "standard input ended before a password";
}

// On a terminal the password is asked for without echo (a pseudo-terminal plays the terminal).
TEST_F(SwpctlTest, ThePasswordPromptOnATerminalDoesNotEcho) {
    // The script runs swpctl on a pseudo-terminal, waits up to 20 s for the prompt, types the
    // answer, then reads until the terminal closes or 30 s pass, since its marker never comes; it
    // prints all the terminal showed and exits with swpctl's code, or 99. PTY_ANSWER is removed
    // before the fork, so swpctl never sees it.
    const char* const script = R"(
import os, pty, select, sys, time
answer = os.environ.pop("PTY_ANSWER").encode()
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
out = b""
def read(until, seconds):
    global out
    end = time.time() + seconds
    while until not in out and time.time() < end:
        if select.select([fd], [], [], 0.1)[0]:
            try:
                data = os.read(fd, 4096)
            except OSError:
                return
            if not data:
                return
            out += data
read(b"Device password: ", 20)
os.write(fd, answer + b"\n")
read(b"\0never", 30)
status = os.waitpid(pid, 0)[1]
sys.stdout.buffer.write(out)
sys.exit(os.WEXITSTATUS(status) if os.WIFEXITED(status) else 99)
)";
    if (QProcess::execute("python3", {"-c", "import pty"}) != 0)
        GTEST_SKIP() << "python3 with pty is missing";
    StartSim({"--mac", Mac1, "--password", "s3cret pw"});
    QProcess p;
    p.setProcessEnvironment(ChildEnvironment({"PTY_ANSWER=s3cret pw"}));
    // SWPCTL_PATH becomes the script's first argument, which it executes with the arguments after
    // it.
    p.start("python3", QStringList{"-c", script, SWPCTL_PATH} + Args({"--password", "-", "show", Mac1}));
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << Text(out) << Text(QString::fromUtf8(p.readAllStandardError()));
    EXPECT_TRUE(out.startsWith("Device password: ")) << Text(out);
    // The capture holds all the terminal showed, echo included, so the password must be absent
    // from it.
    EXPECT_FALSE(out.contains("s3cret")) << "echoed: " << Text(out);
    EXPECT_TRUE(out.contains("MAC address       " + Mac1)) << Text(out);
}

// Ctrl-C or SIGTERM in the middle of a session: the device hears a logout before the program ends.
TEST_F(SwpctlTest, ASignalMidSessionLogsOutFirst) {
    StartSim({"--mac", Mac1, "--wps-status", "3", "--verbose"}); // WPS starts and never ends
    const struct {
        int Signal;
        int Code;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    // Counts sessions over both cases: each case must add one login and one logout.
    int logouts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        CSwpctlProcess ctl;
        ASSERT_TRUE(ctl.Start(Args({"wps", Mac1, "pbc"})));
        // Status 3 on the output shows the session is under way.
        ASSERT_TRUE(ctl.WaitFor("WPS status 3")) << Text(ctl.Finish().Err);
        ASSERT_TRUE(Sim.WaitForLog("logged in", logouts + 1));
        // No logout has come before the signal.
        EXPECT_EQ(Sim.Count("logged out"), logouts);
        ctl.Signal(c.Signal);
        const TRun run = ctl.Finish();
        EXPECT_EQ(run.Code, c.Code) << Text(run.Err);
        EXPECT_TRUE(run.Err.endsWith("swpctl: interrupted\n")) << Text(run.Err);
        EXPECT_TRUE(Sim.WaitForLog("logged out", ++logouts));
    }
}

// One client per interface: a second one on the same client port is told who holds it instead of waiting
// for answers that go to the other; with --wait-lock it waits for the port.
TEST_F(SwpctlTest, ASecondClientOnTheInterfaceIsToldWhoHoldsThePort) {
    StartSim({"--mac", Mac1, "--wps-status", "3"});
    CSwpctlProcess first;
    ASSERT_TRUE(first.Start(Args({"wps", Mac1, "pbc"})));
    ASSERT_TRUE(first.WaitFor("WPS status 3")) << Text(first.Finish().Err);

    // While the first run holds the port, a second one ends with exit code 1.
    const TRun second = Run({"--json", "show", Mac1});
    EXPECT_EQ(second.Code, 1);
    const QString message = "UDP port " + QString::number(ClientPort) +
                            " on lo is in use by swpctl (process " + QString::number(first.Pid()) + ").";
    EXPECT_TRUE(second.Err.startsWith(message)) << Text(second.Err);
    EXPECT_EQ(second.Json()["error"].toObject()["reason"].toString(), "port-in-use");
    EXPECT_TRUE(second.Json()["error"].toObject()["message"].toString().startsWith(message));
    ExpectErrorShape(second, {"port-in-use"});

    CSwpctlProcess waiting;
    // --wait-lock 600 makes this run wait for the port instead of failing.
    ASSERT_TRUE(waiting.Start(Args({"--wait-lock", "600", "show", Mac1})));
    ASSERT_TRUE(waiting.WaitFor("Waiting up to 600 s for UDP port", true)) << "it waits for the port";
    // SIGINT ends the first run with 130; the waiting run then gets the port and shows the device.
    first.Signal(SIGINT);
    EXPECT_EQ(first.Finish().Code, 130);
    const TRun after = waiting.Finish();
    EXPECT_EQ(after.Code, 0) << Text(after.Err);
    EXPECT_TRUE(after.Out.contains("MAC address       " + Mac1)) << Text(after.Out);
}

// The search ends as soon as the named device has answered - by address, number or name - however long
// --wait allows: its wait never runs out. A name that two devices share is still seen as such.
TEST_F(SwpctlTest, TheSearchEndsWhenTheNamedDeviceAnswered) {
    // Of three devices, the second answers as Mac2, as Desk-0002 in either case, and as number 2.
    StartSim({"--devices", "3", "--name", "Desk", "--mac", Mac1});
    int n = 0;
    for (const QString& device : {Mac2, QString("Desk-0002"), QString("desk-0002"), QString("2")}) {
        const QString log = Dir.filePath(QString("search-%1.log").arg(n++));
        // --wait 600000 would be 30 s of real time; each name gets its own log.
        const TRun run = Run({"--log", log, "--json", "show", device, "--wait", "600000"});
        ASSERT_EQ(run.Code, 0) << Text(device) << ": " << Text(run.Err);
        EXPECT_EQ(run.Json()["device"].toObject()["mac"].toString(), Mac2) << Text(device);
        // No "TimerWaitTimer() 1" line may appear: the search ended when Mac2 answered.
        EXPECT_EQ(LogText(log).find("TFormUDP::TimerWaitTimer() 1"), std::string::npos) << Text(device);
    }
}

TEST_F(SwpctlTest, ANameTwoDevicesShareIsAmbiguous) {
    const QString scenario = Dir.filePath("twins.scenario");
    QFile file(scenario);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two devices under the same name, each with its own MAC.
    file.write(
        "[device]\nname = Twin\nmac = 02:53:57:50:00:01\n[device]\nname = Twin\nmac = 02:53:57:50:00:02\n");
    file.close();
    StartSim({"--scenario", scenario});
    // Two devices answering to Twin give exit code 2 and a message instead of a choice.
    const TRun run = Run({"show", "Twin", "--wait", "600000"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("several devices are named 'Twin'")) << Text(run.Err);
}

// The survey page's way: a lost survey answer is not asked for again.
TEST_F(SwpctlTest, ALostSurveyAnswerIsNotAskedForAgain) {
    // The survey answer is dropped.
    StartSim({"--mac", Mac1, "--fault.survey", "drop"});
    const TRun run = Run({"--log", LogPath, "survey", Mac1});
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains("no answer to the site survey")) << Text(run.Err);
    const std::string log = LogText();
    // Counts each occurrence of `text`, resuming one character after every match.
    auto count = [&log](const std::string& text) {
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    };
    // One survey and one login: the lost answer brings neither a second survey nor a new login.
    EXPECT_EQ(count("TFormUDP::SendSiteSurvey()"), 1);
    EXPECT_EQ(count("TFormUDP::SendLogin()"), 1);
}

TEST_F(SwpctlTest, BridgePinNeedsTheAccessPointToJoin) {
    // A bridge doing pin without --ssid ends with exit code 2, and no SendWPSPIN reaches the log.
    StartSim({"--mac", Mac1, "--mode", "bridge", "--station-pin", "31415927"});
    const TRun run = Run({"--log", LogPath, "wps", Mac1, "pin"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.contains("wps pin in bridge mode needs --ssid")) << Text(run.Err);
    EXPECT_EQ(LogText().find("SendWPSPIN"), std::string::npos) << "no empty network name was sent";
}

// -v shows each step, never a key or a packet dump; the log file keeps both.
TEST_F(SwpctlTest, VerboseShowsTheStepsWithoutTheKey) {
    StartSim({"--mac", Mac1});
    // -v prints each step on standard error, prefixed "swpctl:".
    const TRun run = Run({"-v", "--log", LogPath, "set-wireless", Mac1, "--mode", "bgn", "--security",
                          "wpa-psk", "--key", "topsecret-passphrase"});
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    for (const char* step :
         {"swpctl: TFormUDP::SendDiscover()", "swpctl:   DevName=", "swpctl: Logging in",
          "swpctl: TFormUDP::SendWlSetting()", "swpctl:   Result=1", "swpctl: TFormUDP::SendLogout()"})
        EXPECT_TRUE(run.Err.contains(step)) << step << "\n" << Text(run.Err);
    // The dumps hold the payload before the cipher, the key included: in the log file only.
    EXPECT_NE(LogText().find("[Tx]"), std::string::npos);
    // The packet dumps stay in the log file; standard error shows neither a dump nor the key.
    EXPECT_FALSE(run.Err.contains("[Tx]") || run.Err.contains("53 57 50 31")) << "no dumps";
    EXPECT_FALSE(run.Err.contains("topsecret"));
}

TEST(SwpctlAdapters, NoUsableAdapterShowsTheAdapterMessage) {
    // An interface name that cannot exist; no simulator is needed.
    const TRun run = RunProgram({"--interface", "swpctl-none0", "discover", "--wait", "100"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(Text(run.Err), "Unable to initialize adapter interface.\n");
}

// A key asked for on standard input (or a terminal) is asked only where the security named takes one.
TEST(SwpctlUsage, NoKeyIsAskedForASecurityThatTakesNone) {
    // "--key -" would read standard input and --key-file names a file that does not exist; with
    // security none either is refused first, so no prompt and no file name appear.
    for (const char* from : {"--key", "--key-file"}) {
        SCOPED_TRACE(from);
        const TRun run =
            RunProgram({"--interface", "lo", "set-wireless", "1", "--mode", "bgn", "--security", "none", from,
                        std::string(from) == "--key" ? "-" : "/nonexistent/swpctl-key"});
        EXPECT_EQ(run.Code, 2);
        EXPECT_TRUE(run.Err.contains("need --security wep or wpa-psk")) << Text(run.Err);
        EXPECT_FALSE(run.Err.contains("Wireless key") || run.Err.contains("standard input") ||
                     run.Err.contains("swpctl-key"))
            << Text(run.Err);
    }
}

TEST(SwpctlUsage, UsageErrorsExitWithTwo) {
    // Cases include no command, an unknown one, extra or unknown arguments, --wait before the
    // command, a static IP without a mask, DHCP with an address, a key with security none, a
    // 33-character SSID, WEP without a key, no 802.11 mode, channel 0, an extension channel with
    // auto, both --key and --key-file, malformed MAC-shaped names, --wait 0, -q with -v, two
    // password sources, values that are not numbers, a PIN with pbc and --json=1.
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"show"},
        {"show", "1", "2"},
        {"show", "1", "--bogus"},
        {"--wait", "100", "show", "1"},
        {"set-mode", "1", "sideways"},
        {"set-ip", "1", "static", "--ip", "10.0.0.2"},
        {"set-ip", "1", "dhcp", "--ip", "10.0.0.2"},
        {"set-wireless", "1", "--ssid", "Home", "--mode", "bgn", "--security", "none", "--key", "12345"},
        {"set-wireless", "1", "--ssid", QString(33, 'x'), "--mode", "bgn"},
        {"set-wireless", "1", "--ssid", "Home", "--mode", "bgn", "--security", "wep"}, // no key anywhere
        {"set-wireless", "1", "--ssid", "Home"}, // the 802.11 mode cannot be kept: it must be named
        {"set-wireless", "1", "--mode", "bgn", "--channel", "0"},
        {"set-wireless", "1", "--mode", "bgn", "--channel", "auto", "--ext-channel", "3"},
        {"set-wireless", "1", "--mode", "bgn", "--key", "abcde", "--key-file", "/dev/null"},
        {"show", "02:53:57:50:00:0"}, // shaped like a MAC address: refused before any search
        {"show", "02-53-57-50-00-0g"},
        {"show", "1", "--wait", "0"},
        {"-q", "-v", "show", "1"},
        {"--password", "x", "--password-file", "/dev/null", "show", "1"},
        {"--password-file", "/nonexistent/swpctl-password", "show", "1"},
        {"--wait-lock", "soon", "show", "1"},
        {"wps", "1", "pbc", "12345670"},
        {"discover", "--wait", "abc"},
        {"--client-port", "0", "discover"},
        {"--time-scale", "fast", "discover"},
        {"--json=1", "discover"},
    };
    for (const QStringList& args : cases) {
        // Tied to loopback, so even a usage error that slipped through could not reach a real network.
        const TRun run = RunProgram(QStringList{"--interface", "lo"} + args);
        // Every usage error exits with 2, says why on standard error and prints nothing on
        // standard output.
        EXPECT_EQ(run.Code, 2) << Text(args.join(' '));
        EXPECT_FALSE(run.Err.isEmpty()) << Text(args.join(' '));
        EXPECT_TRUE(run.Out.isEmpty()) << Text(args.join(' '));
        // Asked for JSON, the same error comes as the one error document too.
        SCOPED_TRACE(Text(args.join(' ')));
        const TRun json = RunProgram(QStringList{"--interface", "lo", "--json"} + args);
        EXPECT_EQ(json.Code, 2);
        // In JSON mode the same error is one document with reason usage or invalid-input.
        ExpectErrorShape(json, {"usage", "invalid-input"});
    }
    // --help exits with 0 and names the commands, options, environment variables and exit codes.
    const TRun help = RunProgram({"--help"});
    EXPECT_EQ(help.Code, 0);
    for (const char* word :
         {"discover", "set-wireless", "Exit codes", "--client-port", "--time-scale", "--password-file",
          "SWPCTL_PASSWORD", "SWPCTL_KEY", "--key-file", "--wait-lock", "--channel", "--quiet", "--verbose"})
        EXPECT_TRUE(help.Out.contains(word)) << word;
}

} // namespace

// Flags, scenario files and the device list they make.
#include "simsettings.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace swpsim;

namespace {

// Takes the arguments by value, so each test can pass a brace list straight in; `s` and `error`
// are filled by ParseCommandLine.
bool Parse(std::vector<std::string> args, SimSettings& s, std::string& error) {
    return ParseCommandLine(args, s, error);
}

// Every call in the same directory writes the same "scenario.ini" and replaces any earlier one.
// The temporary ofstream is destroyed at the end of its statement, so the file is flushed and
// closed before the path is returned.
std::string WriteScenario(const QTemporaryDir& dir, const std::string& text) {
    const std::string path = dir.filePath("scenario.ini").toStdString();
    std::ofstream(path) << text;
    return path;
}

} // namespace

// Run-wide keys (answer, port, fault.login) come before the first [device] section, and two
// sections follow. "--devices 4" then asks for four devices, so two come from the sections and two
// are generated. Both "#" and ";" lines are comments, and both the colon and the dash MAC forms
// are accepted.
TEST(SimSettings, ScenarioSectionsFlagsAndGeneratedDevices) {
    QTemporaryDir dir;
    const std::string path = WriteScenario(dir, "# two named devices\n"
                                                "answer = broadcast\n"
                                                "port = 6100\n"
                                                "fault.login = delay:200\n"
                                                "[device]\n"
                                                "name = Lounge\n"
                                                "mac = 02:00:00:00:00:10\n"
                                                "[device]\n"
                                                "; the second one is a bridge with its own faults\n"
                                                "name = Console\n"
                                                "mac = 02-00-00-00-00-20\n"
                                                "mode = bridge\n"
                                                "fault.ip-setting = result0,times:1\n"
                                                "wps-status = 3,1\n");
    SimSettings s;
    std::string error;
    // The empty string after "--password" is taken as that flag's value, not as a missing one; the
    // loop below expects every device to get the empty password.
    ASSERT_TRUE(
        Parse({"--scenario", path, "--port=0", "--devices", "4", "--password", "", "--verbose"}, s, error))
        << error;
    // The scenario says 6100 and the flag says 0; the flag's value is the one kept even though the
    // scenario file is named first.
    EXPECT_EQ(s.process.port, 0) << "flags win over the scenario";
    EXPECT_TRUE(s.process.verbose);
    std::vector<SimDevice> devices;
    ASSERT_TRUE(BuildDevices(s, devices, error)) << error;
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0].name, "Lounge");
    EXPECT_EQ(devices[1].name, "Console");
    EXPECT_EQ(devices[1].mode, kModeBridge);
    EXPECT_EQ(devices[0].mode, kModeAp);
    // "3,1" becomes two steps of one status each, neither of them a connect timeout.
    EXPECT_EQ(devices[1].behaviour.wpsSequence, (std::vector<WpsStep>{{{3}, false}, {{1}, false}}));
    // The "times:1" part of Console's fault reads back as a count of 1.
    EXPECT_EQ(devices[1].behaviour.faults[static_cast<std::size_t>(Req::IpSetting)].times, 1);
    // That fault was set in Console's section only, so the first device's IpSetting fault stays
    // inactive.
    EXPECT_FALSE(devices[0].behaviour.faults[static_cast<std::size_t>(Req::IpSetting)].Active());
    for (const SimDevice& d : devices) {
        EXPECT_EQ(d.behaviour.answer, AnswerMode::Broadcast);
        EXPECT_EQ(d.password, "");
        // fault.login before any section reaches all four devices, generated ones included.
        EXPECT_EQ(d.behaviour.faults[static_cast<std::size_t>(Req::Login)].delayMs, 200u);
    }
    // The two generated devices must still differ from each other in both address and name.
    EXPECT_NE(devices[2].mac, devices[3].mac);
    EXPECT_NE(devices[2].name, devices[3].name);
}

// With "--command-port 7000", the last of 1000 devices gets 7999, that is the base plus the
// device's index (7000 + 999).
TEST(SimSettings, ThousandGeneratedDevicesAreDistinct) {
    SimSettings s;
    std::string error;
    ASSERT_TRUE(Parse({"--devices", "1000", "--command-port", "7000"}, s, error)) << error;
    std::vector<SimDevice> devices;
    ASSERT_TRUE(BuildDevices(s, devices, error)) << error;
    ASSERT_EQ(devices.size(), 1000u);
    std::set<Mac> macs;
    std::set<std::string> names;
    for (const SimDevice& d : devices) {
        macs.insert(d.mac);
        names.insert(d.name);
        // Even the longest generated name must stay within 33 bytes.
        EXPECT_LE(d.name.size(), 33u) << "fits the client's name field";
    }
    EXPECT_EQ(macs.size(), 1000u);
    EXPECT_EQ(names.size(), 1000u);
    EXPECT_EQ(devices[999].behaviour.commandPort, 7999);
}

// Each case must fail either in the flags, in the scenario file or when the devices are built, and
// it must leave a reason in `error`.
TEST(SimSettings, BadInputIsRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string scenario;
    };
    const Case cases[] = {
        {"unknown key", {"--colour", "red"}, ""},
        {"port out of range", {"--port", "70000"}, ""},
        {"bad address", {"--bind", "127.0.0"}, ""},
        {"bad MAC", {"--mac", "02:00:00:00:00"}, ""},
        {"devices 0", {"--devices", "0"}, ""},
        {"flag without value", {"--name"}, ""},
        {"bare word", {"discover"}, ""},
        {"bad fault request", {"--fault.reboot", "drop"}, ""},
        {"bad fault word", {"--fault.login", "explode"}, ""},
        {"bad WPS sequence", {"--wps-status", "3,,34"}, ""},
        {"too many survey entries", {"--survey", "generated:5000"}, ""},
        {"run key inside a device", {}, "[device]\nport = 1\n"},
        {"unknown section", {}, "[devices]\n"},
        {"line without =", {}, "answer broadcast\n"},
        {"same address twice", {}, "[device]\nmac = 02:00:00:00:00:01\n[device]\nmac = 02:00:00:00:00:01\n"},
        {"missing scenario", {"--scenario", "/nonexistent/swpdevsim.ini"}, ""},
    };
    // A fresh temporary directory per case, so no scenario file carries over from one case to the
    // next.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        std::vector<std::string> args = c.args;
        // An empty scenario means no file at all; otherwise "--scenario" is appended after the
        // case's own flags.
        if (!c.scenario.empty()) {
            args.push_back("--scenario");
            args.push_back(WriteScenario(dir, c.scenario));
        }
        SimSettings s;
        std::string error;
        std::vector<SimDevice> devices;
        // Because of &&, BuildDevices only runs when parsing succeeded, so a case passes whichever
        // of the two refuses it.
        const bool ok = Parse(args, s, error) && BuildDevices(s, devices, error);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Names are bytes: \xHH stands for the byte HH, any other backslash for itself.
TEST(SimSettings, NamesTakeAnyByteWrittenAsHex) {
    // Given is the text as typed on the command line (C++ doubles its backslashes), and Bytes is
    // what the device must hold. For example, the eight characters of "Caf\xE9" become four bytes.
    // Lowercase hex digits work too, while a non-hex pair or a lone trailing digit is kept exactly
    // as written.
    const struct {
        const char* Given;
        std::string Bytes;
    } cases[] = {
        {"Caf\\xE9", "Caf\xE9"},        {"\\xB5\\x4c\\xBD\\x75", "\xB5\x4C\xBD\x75"},
        {"a\\xZZ", "a\\xZZ"},           {"tail\\x4", "tail\\x4"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases) {
        SimSettings s;
        std::string error;
        std::vector<SimDevice> devices;
        // Names and SSIDs go through the same escape handling.
        ASSERT_TRUE(Parse({"--name", c.Given, "--ssid", c.Given}, s, error) &&
                    BuildDevices(s, devices, error))
            << c.Given << ": " << error;
        // Without "--devices" exactly one device is built.
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_EQ(devices[0].name, c.Bytes) << c.Given;
        EXPECT_EQ(devices[0].ssid, c.Bytes) << c.Given;
    }
}

TEST(SimSettings, SurveyEntriesAndWpsSequences) {
    SurveyEntry e;
    // The SSID keeps its comma and the space after it, so the line is not simply split at the
    // first comma. The fields that follow the MAC are read in order.
    ASSERT_TRUE(ParseSurveyEntry("Cafe, upstairs,00:11:22:33:44:55,70,3,4,4,1,1,1", e));
    EXPECT_EQ(e.ssid, "Cafe, upstairs");
    EXPECT_EQ(e.bssid, (Mac{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}));
    EXPECT_EQ(e.signal, 70);
    EXPECT_EQ(e.channel, 3);
    EXPECT_EQ(e.cipher, 4);
    EXPECT_EQ(e.authType, 4);
    EXPECT_EQ(e.wpsFlag, 1);
    EXPECT_EQ(e.headFlag, 1);
    // This line has four fields after the MAC instead of eight; the ones left out read as 0.
    ASSERT_TRUE(ParseSurveyEntry("Open,00:11:22:33:44:66,40,11,0,0", e));
    EXPECT_EQ(e.wpsFlag, 0);
    // An entry without a MAC is refused.
    EXPECT_FALSE(ParseSurveyEntry("NoMac,40,11,0,0", e));
    // A 33-byte SSID is refused.
    EXPECT_FALSE(ParseSurveyEntry(std::string(33, 'x') + ",00:11:22:33:44:66,40,11,0,0", e));
    // \xHH gives any byte, counted as one against the 32.
    ASSERT_TRUE(ParseSurveyEntry(std::string(31, 'x') + "\\xE9,00:11:22:33:44:66,40,11,0,0", e));
    EXPECT_EQ(e.ssid, std::string(31, 'x') + "\xE9");
    // 32 characters plus one escaped byte make 33 bytes, one over the limit.
    EXPECT_FALSE(ParseSurveyEntry(std::string(32, 'x') + "\\xE9,00:11:22:33:44:66,40,11,0,0", e));

    std::vector<WpsStep> steps;
    // Steps are split at commas with spaces trimmed. "+" joins several statuses into one step,
    // "connect-timeout" is a step with no status and the flag set, and negative statuses are
    // allowed.
    ASSERT_TRUE(ParseWpsSequence("3, 4+5 ,connect-timeout,-1", steps));
    EXPECT_EQ(steps, (std::vector<WpsStep>{{{3}, false}, {{4, 5}, false}, {{}, true}, {{-1}, false}}));
    // The same vector is reused, and "none" leaves it empty, so a successful parse replaces what
    // was in it before.
    ASSERT_TRUE(ParseWpsSequence("none", steps));
    EXPECT_TRUE(steps.empty());
    // An empty string is refused, whereas "none" is the way to write an empty sequence.
    EXPECT_FALSE(ParseWpsSequence("", steps));
    EXPECT_FALSE(ParseWpsSequence("3,x", steps));
}

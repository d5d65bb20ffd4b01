// The dissector on captures made here from the codec's golden vectors (written by the program's capture
// writer): every item decoded as the program reads it, the payloads deciphered under the right key only, the
// command port of a login answer followed, and malformed datagrams flagged with the program's reasons.
#include "link/golden_datagram.h"
#include "link/golden_vectors.h"
#include "link/pcapwriter.h"
#include "link/rc4encry.h"
#include "link/udpdefs.h"
#include "wireshark/tsharkrun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// In WriteCapture, requests go from Client to Broadcast and answers from Device to Client.
const std::string Client = "192.168.0.10", Device = "192.168.0.1", Broadcast = "255.255.255.255";

// One datagram of a capture.
struct TDatagram {
    std::vector<std::uint8_t> Bytes;
    bool FromClient = false;
    // The default ports for both directions; TheCommandPortOfALoginAnswerIsFollowed moves the
    // device side to 6000 for some frames.
    std::uint16_t DevicePort = 5432;
    std::uint16_t ClientPort = 5433;
};

// A golden vector as the datagram on the wire: a request from the client address, an answer from the device,
// the payload enciphered with `password` unless it is a discovery packet.
TDatagram Wire(const golden::TVector& v, bool request, const std::string& password = "pylon") {
    // The header built here is 18 bytes: the 8-byte magic, a version byte of 2, the 6-byte MAC
    // (the client's for requests, the device's for answers), the operation code, and the payload
    // length in two bytes with the high byte first. For example, a 101-byte payload gives 00 65.
    std::vector<std::uint8_t> payload = golden::Bytes(v.Hex);
    std::vector<std::uint8_t> d = {'S', 'W', 'P', '1', '2', '3', '4', '5', 2};
    const std::uint8_t* mac = request ? golden::ClientMac : golden::DeviceMac;
    d.insert(d.end(), mac, mac + 6);
    d.push_back(v.OpCode);
    d.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    d.push_back(static_cast<std::uint8_t>(payload.size()));
    // Discovery (code 0) is left plain. For every other code, Crypt is given the payload buffer
    // itself, and that buffer is what follows the header.
    if (v.OpCode != 0) rc4encry::Crypt(password, payload.data(), payload.size());
    d.insert(d.end(), payload.begin(), payload.end());
    // The ports keep their defaults.
    return {d, request};
}

// A whole datagram given as hex (the vectors that are datagrams already).
TDatagram Raw(const golden::TVector& v, bool request) {
    // The bytes go in exactly as given: no header is added and nothing is enciphered.
    return {golden::Bytes(v.Hex), request};
}

QString WriteCapture(const QTemporaryDir& dir, const char* name, const std::vector<TDatagram>& datagrams) {
    const QString path = dir.filePath(name);
    CPcapWriter writer;
    std::string error;
    // A failure is reported but does not stop the test; the writes below still run.
    EXPECT_TRUE(writer.Open(path.toStdString(), error)) << error;
    // Each datagram is stamped 250000 units after the one before, so the frames come in strictly
    // increasing time in the order given.
    std::int64_t time = 1700000000000000;
    for (const TDatagram& d : datagrams) {
        time += 250000;
        if (d.FromClient)
            writer.WriteDatagram(time, Client, d.ClientPort, Broadcast, d.DevicePort, d.Bytes.data(),
                                 d.Bytes.size());
        else
            writer.WriteDatagram(time, Device, d.DevicePort, Client, d.ClientPort, d.Bytes.data(),
                                 d.Bytes.size());
    }
    return path;
}

// What tshark must print for one datagram: field -> occurrences joined by the aggregator ("" = absent).
struct GoldenCase {
    const golden::TVector* Vector;
    bool Request;
    // True when Vector already holds a whole datagram (read with Raw); otherwise Wire adds the
    // header and the cipher.
    bool WholeDatagram;
    // Several occurrences of a field appear joined by CTshark::Aggregator, written "~" in the
    // table below.
    std::map<QString, QString> Expected;
};

// The login request's swp.auth must show this phrase as it is.
const QString Phrase = LOGIN_AUTH_PHRASE;

// Frame n of the capture is checked against case n, so the order here is the order of the frames.
// Each case checks only the fields it names, and an empty value means the field must be absent;
// for example, the config request must show no swp.device_mode. The last four cases are whole
// datagrams under two keys, and only the ones under pylon are deciphered.
const std::vector<GoldenCase> GoldenCases = {
    {&golden::DiscoverDatagram,
     true,
     true,
     {{"swp.magic", "SWP12345"},
      {"swp.version", "2"},
      {"swp.mac", "02:00:00:00:00:01"},
      {"swp.opcode", "0"},
      {"swp.length", "0"},
      {"swp.direction", "0"},
      {"swp.item.type", ""},
      {"swp.deciphered", ""}}},
    {&golden::LoginRequest,
     true,
     false,
     {{"swp.opcode", "1"},
      {"swp.length", "101"},
      {"swp.deciphered", "1"},
      {"swp.item.type", "0x02~0x90"},
      {"swp.item.length", "6~91"},
      {"swp.device_mac", "00:1a:2b:3c:4d:5e"},
      {"swp.auth", Phrase}}},
    {&golden::GetConfigRequest, true, false, {{"swp.getconfig", "0"}, {"swp.device_mode", ""}}},
    {&golden::GetModeRequest, true, false, {{"swp.device_mode", "0"}, {"swp.getconfig", ""}}},
    {&golden::IPSettingDhcp, true, false, {{"swp.ip_mode", "1"}, {"swp.lan_ip", ""}}},
    {&golden::IPSettingFixed,
     true,
     false,
     {{"swp.ip_mode", "0"},
      {"swp.lan_ip", "192.168.10.100"},
      {"swp.lan_netmask", "255.255.255.0"},
      {"swp.lan_gateway", "192.168.10.1"}}},
    {&golden::WlSettingOpenChannel0,
     true,
     false,
     {{"swp.wl_ssid", "wireless"},
      {"swp.wl_std_ch", "0"},
      {"swp.wl_ext_ch", ""},
      {"swp.wl_mode", "9"},
      {"swp.wl_security_mode", "0"}}},
    {&golden::WlSettingWpaChannel6,
     true,
     false,
     {{"swp.wl_ssid", "home"},
      {"swp.wl_std_ch", "6"},
      {"swp.wl_ext_ch", "2"},
      {"swp.wl_security_mode", "3"},
      {"swp.item.type", "0x50~0x53~0x52~0x54~0x60"}}},
    {&golden::WlSettingWep,
     true,
     false,
     {{"swp.wl_security_mode", "1"},
      {"swp.wl_auth_mode", "1"},
      {"swp.wl_wepkey", "12345"},
      {"swp.wl_wepkey_index", "0"}}},
    {&golden::WlSettingWpaPsk,
     true,
     false,
     {{"swp.wl_std_ch", "11"},
      {"swp.wl_ext_ch", "0"},
      {"swp.wl_mode", "7"},
      {"swp.wl_wpa_mode", "1"},
      {"swp.wl_wpa_cipher", "1"},
      {"swp.wl_wpa_psk", "secret12"}}},
    {&golden::StationSettingWpaPsk,
     true,
     false,
     {{"swp.opcode", "9"},
      {"swp.wl_sta_flag", "1"},
      {"swp.wl_std_ch", ""},
      {"swp.wl_wpa_mode", "2"},
      {"swp.wl_wpa_psk", "secret12"}}},
    {&golden::StationSettingWep, true, false, {{"swp.wl_auth_mode", "2"}, {"swp.wl_wepkey", "ABCDEF0123"}}},
    {&golden::WpsPbcRequest, true, false, {{"swp.item.type", "0x6b"}, {"swp.item.length", "0"}}},
    {&golden::WpsPinApRequest, true, false, {{"swp.wl_wps_pin_text", "01234567"}, {"swp.wl_wps_pin", ""}}},
    {&golden::WpsPinBridgeRequest, true, false, {{"swp.wl_wps_pin_text", "neighbour"}}},
    {&golden::SetModeBridgeRequest, true, false, {{"swp.device_mode", "2"}}},
    {&golden::DiscoverAnswerDatagram,
     false,
     true,
     {{"swp.mac", "00:1a:2b:3c:4d:5e"}, {"swp.direction", "1"}, {"swp.device_name", "QVN-514WBR"}}},
    {&golden::DiscoverAnswerEmptyName, false, false, {{"swp.item.type", "0x01"}, {"swp.item.length", "0"}}},
    {&golden::LoginAccepted, false, false, {{"swp.result", "1"}, {"swp.port", "6000"}}},
    {&golden::LoginRefused, false, false, {{"swp.result", "0"}, {"swp.port", "6000"}}},
    {&golden::LoginNoResult, false, false, {{"swp.result", ""}, {"swp.port", "6000"}}},
    {&golden::SetAccepted, false, false, {{"swp.result", "1"}}},
    {&golden::ModeAnswerBridge, false, false, {{"swp.device_mode", "2"}}},
    {&golden::ConfigAnswer,
     false,
     false,
     {{"swp.device_mode", "1"},
      {"swp.ip_mode", "7"},
      {"swp.lan_ip", "192.168.0.1"},
      {"swp.lan_netmask", "255.255.255.0"},
      {"swp.lan_gateway", "192.168.0.254"},
      {"swp.wl_ssid", "wireless"},
      {"swp.wl_ch_list", "1 2 3 4 5 6 7 8 9 10 11"},
      {"swp.wl_channel", "1~2~3~4~5~6~7~8~9~10~11"},
      {"swp.wl_ext_ch", "0"},
      {"swp.wl_std_ch", "6"},
      {"swp.wl_security_mode", "2"},
      {"swp.wl_auth_mode", "2"},
      {"swp.wl_wepkey_len", "1"},
      {"swp.wl_wepkey_index", "2"},
      {"swp.wl_wpa_mode", "2"},
      {"swp.wl_wpa_cipher", "2"},
      {"swp.wl_wpa_psk", "secret12"},
      {"swp.wl_wps_pin", "19680111"},
      {"swp.wl_wps_pin_text", ""}}},
    {&golden::StationConfigAnswer,
     false,
     false,
     {{"swp.wl_wps_pin_text", "12345670"}, {"swp.wl_wps_pin", ""}}},
    {&golden::EventWpsTwoStatuses, false, false, {{"swp.direction", "2"}, {"swp.wps_status", "3~34"}}},
    {&golden::EventConnectTimeout, false, false, {{"swp.item.type", "0x95"}, {"swp.wps_status", ""}}},
    {&golden::EventNegativeStatus,
     false,
     false,
     {{"swp.wps_status", "-1"},
      {"swp.item.type", "0x96~0x99"},
      {"_ws.expert.message", "Item type unknown to the program (skipped)"}}},
    {&golden::SurveyTwoEntries,
     false,
     false,
     {{"swp.survey.flag", "1~0"},
      {"swp.survey.ssid", "HomeAP~ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
      {"swp.survey.bssid", "00:11:22:33:44:55~66:77:88:99:aa:bb"},
      {"swp.survey.signal", "8~0"},
      {"swp.survey.channel", "11~6"},
      {"swp.survey.cipher", "3~2"},
      {"swp.survey.auth", "3~4"},
      {"swp.survey.icon_flag", "1~0"},
      {"swp.survey.wps", "1~0"},
      {"swp.item.type", ""}}},
    {&golden::SurveyOneEntryAndTail,
     false,
     false,
     {{"swp.survey.ssid", "HomeAP"}, {"_ws.expert.message", "Tail shorter than one survey entry (ignored)"}}},
    {&golden::GetConfigPylonDatagram, true, true, {{"swp.deciphered", "1"}, {"swp.getconfig", "0"}}},
    {&golden::LoginAcceptedPylonDatagram,
     false,
     true,
     {{"swp.deciphered", "1"}, {"swp.result", "1"}, {"swp.port", "6000"}}},
    // Enciphered under the fixed key: not readable under pylon.
    {&golden::GetConfigFixedKeyDatagram,
     true,
     true,
     {{"swp.deciphered", "0"}, {"swp.not_deciphered", "826186"}, {"swp.item.type", ""}}},
    {&golden::SetAcceptedFixedKeyDatagram, false, true, {{"swp.deciphered", "0"}, {"swp.result", ""}}},
};

class Dissector : public ::testing::Test {
protected:
    void SetUp() override {
        // Without tshark every test here is skipped.
        if (!CTshark::Available()) GTEST_SKIP() << "tshark is not installed";
    }
    QTemporaryDir Dir;
    CTshark Tshark;
};

QStringList FieldNames(const std::vector<GoldenCase>& cases) {
    // frame.number comes first, then each field named by any case, once, in the order first met,
    // so a single tshark run serves every case.
    QStringList names = {"frame.number"};
    for (const GoldenCase& c : cases)
        for (const auto& [field, value] : c.Expected)
            if (!names.contains(field)) names << field;
    return names;
}

TEST_F(Dissector, GoldenVectorsDecodeItemByItem) {
    std::vector<TDatagram> datagrams;
    for (const GoldenCase& c : GoldenCases)
        datagrams.push_back(c.WholeDatagram ? Raw(*c.Vector, c.Request) : Wire(*c.Vector, c.Request));
    const QString capture = WriteCapture(Dir, "golden.pcap", datagrams);
    const QStringList fields = FieldNames(GoldenCases);
    const TDissection d = Tshark.Fields(capture, fields, {"-o", "swp.password:pylon"});
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    EXPECT_TRUE(d.Errors.isEmpty()) << d.Errors.toStdString();
    // One frame per case; without this, the loop below could index past the end.
    ASSERT_EQ(d.Frames.size(), GoldenCases.size());
    for (std::size_t n = 0; n < GoldenCases.size(); ++n) {
        const GoldenCase& c = GoldenCases[n];
        for (const auto& [field, value] : c.Expected)
            EXPECT_EQ(d.Frames[n][field].join(CTshark::Aggregator).toStdString(), value.toStdString())
                << c.Vector->Name << ": " << field.toStdString();
    }
}

TEST_F(Dissector, TheFixedKeyDeciphersWhenThePasswordIsEmpty) {
    const QString capture = WriteCapture(Dir, "fixed.pcap",
                                         {Raw(golden::GetConfigFixedKeyDatagram, true),
                                          Raw(golden::SetAcceptedFixedKeyDatagram, false),
                                          Raw(golden::GetConfigPylonDatagram, true)});
    const TDissection d =
        Tshark.Fields(capture, {"swp.deciphered", "swp.getconfig", "swp.result"}, {"-o", "swp.password:"});
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    ASSERT_EQ(d.Frames.size(), 3u);
    EXPECT_EQ(d.Frames[0].One("swp.deciphered"), "1");
    EXPECT_EQ(d.Frames[0].One("swp.getconfig"), "0");
    EXPECT_EQ(d.Frames[1].One("swp.result"), "1");
    // The fixed key does not read the frame enciphered under pylon.
    EXPECT_EQ(d.Frames[2].One("swp.deciphered"), "0") << "enciphered under pylon";
}

// The command port a login answer names is followed: with the heuristic off and the client port moved, only
// the port table can make the later datagrams to and from port 6000 the protocol's.
TEST_F(Dissector, TheCommandPortOfALoginAnswerIsFollowed) {
    // Takes the datagram by value and returns the copy with its device-side port moved.
    auto onPort = [](TDatagram d, std::uint16_t port) {
        d.DevicePort = port;
        return d;
    };
    // Frame 1 is on port 6000 before any login answer. Frames 2 and 3 are the login on the default
    // ports; the table above expects LoginAccepted to name port 6000. Frames 4 and 5 use 6000
    // after that answer.
    const QString capture =
        WriteCapture(Dir, "follow.pcap",
                     {onPort(Wire(golden::SetAccepted, false), 6000), Wire(golden::LoginRequest, true),
                      Wire(golden::LoginAccepted, false), onPort(Wire(golden::GetConfigRequest, true), 6000),
                      onPort(Wire(golden::ConfigAnswer, false), 6000)});
    const TDissection d = Tshark.Fields(
        capture, {"swp.opcode", "swp.direction", "swp.request_in", "swp.lan_ip"},
        {"-o", "swp.password:pylon", "-o", "swp.client_port:5999", "--disable-heuristic", "swp_udp"});
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    ASSERT_EQ(d.Frames.size(), 5u);
    EXPECT_FALSE(d.Frames[0].Has("swp.opcode")) << "port 6000 is nobody's before the login answer";
    EXPECT_EQ(d.Frames[3].One("swp.opcode"), "3");
    EXPECT_EQ(d.Frames[3].One("swp.direction"), "0");
    EXPECT_EQ(d.Frames[4].One("swp.direction"), "1");
    // request_in gives tshark's frame number, which starts at 1, so "4" is the request just before
    // this answer.
    EXPECT_EQ(d.Frames[4].One("swp.request_in"), "4");
    EXPECT_EQ(d.Frames[4].One("swp.lan_ip"), "192.168.0.1");
}

// A datagram the program drops, and why (its receive checks and its item walk).
struct MalformedCase {
    const char* Name;
    TDatagram Datagram;
    // An empty string means no expert field is checked for this case.
    const char* Expert; // the expert field set
    const char* Message;
};

TDatagram WithOpCode(std::uint8_t opCode) {
    // An answer with the same short payload whatever the code, enciphered under pylon by Wire.
    golden::TVector v{"op", opCode, "91 01 01"};
    return Wire(v, false);
}

TEST_F(Dissector, MalformedDatagramsAreFlaggedWithTheProgramsReasons) {
    const std::vector<MalformedCase> cases = {
        {"17 bytes", Raw(golden::ShortDatagram, false), "swp.expert.length",
         "FAIL length: 17 bytes, shorter than the 18-byte header"},
        {"bad magic", Raw(golden::BadMagicDatagram, false), "swp.expert.magic",
         "FAIL magic word: not SWP12345"},
        {"bad version", Raw(golden::BadVersionDatagram, false), "swp.expert.version",
         "FAIL version: 1, not 2"},
        {"wrong total length", Raw(golden::WrongTotalLengthDatagram, false), "swp.expert.total_length",
         "FAIL total length: 18 + 10 differs from the datagram size 30"},
        {"overrunning item", Wire(golden::OverrunningItem, false), "swp.expert.overrun",
         "not enough bytes in buffer: the item needs 7 bytes, 3 remain"},
        {"stray trailing byte", Wire(golden::StrayTrailingByte, false), "swp.expert.stray",
         "A single byte after the last item (ignored)"},
        {"operation code 5", WithOpCode(5), "swp.expert.opcode",
         "Operation code 5 is never used: the program drops the datagram"},
        {"operation code 10", WithOpCode(10), "swp.expert.opcode",
         "Operation code 10 is never used: the program drops the datagram"},
        {"result of two bytes", Wire(golden::TVector{"long result", 4, "91 02 01 00"}, false),
         "swp.expert.item_length", "Unexpected item length 2 (the program reads 1 byte, missing ones as 0)"},
        {"network name of 33 characters",
         Wire(golden::TVector{"long name", 0,
                              "01 21 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 "
                              "41 41 41 41 41 41 41 41 42"},
              false),
         "swp.expert.text_cut", "Text of 33 characters: the program keeps the first 32"},
        {"header only", Raw(golden::HeaderOnlyDatagram, false), "", ""},
    };
    std::vector<TDatagram> datagrams;
    QStringList fields = {"_ws.expert.message", "swp.opcode", "swp.item.type"};
    for (const MalformedCase& c : cases) {
        datagrams.push_back(c.Datagram);
        // *c.Expert is false for an empty string, so the header-only case adds no field.
        if (*c.Expert && !fields.contains(c.Expert)) fields << c.Expert;
    }
    const QString capture = WriteCapture(Dir, "malformed.pcap", datagrams);
    const TDissection d = Tshark.Fields(capture, fields, {"-o", "swp.password:pylon"});
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    ASSERT_EQ(d.Frames.size(), cases.size());
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const MalformedCase& c = cases[n];
        // The messages are joined with '|', so a frame with any extra or missing message fails;
        // the header-only case must show none at all.
        EXPECT_EQ(d.Frames[n]["_ws.expert.message"].join('|').toStdString(), c.Message) << c.Name;
        if (*c.Expert) {
            EXPECT_TRUE(d.Frames[n].Has(c.Expert)) << c.Name << ": " << c.Expert;
        }
    }
    // A datagram the checks drop shows no items, whatever its payload holds.
    EXPECT_FALSE(d.Frames[3].Has("swp.item.type")) << "wrong total length";
}

} // namespace

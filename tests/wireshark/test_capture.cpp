// swpctl --pcap against swpdevsim on loopback, read back with tshark and the dissector: every datagram of the
// session is in the capture with its real addresses, ports and time, and the dissector shows item by item
// what swpctl's debug log says was sent and received in clear.
#include "cli/swpctlrun.h"
#include "wireshark/tsharkrun.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The simulator is started with these and swpctl runs with them. The password has a space and the
// passphrase a comma and spaces; the tests compare both whole against the dissection.
const QString Mac = "02:53:57:50:00:01";
const QString Password = "s3cret pass";
const QString Passphrase = "correct horse, battery staple";

// One packet as swpctl's debug log dumps it: sent (before the cipher) or received (after it).
struct TLogged {
    // True for a "[Tx]" dump, false for "[Rx]".
    bool Sent = false;
    std::vector<std::uint8_t> Bytes;
};

// The "[Tx] size=N" and "[Rx] ADDRESS:PORT size=N" dumps of a log, in order.
std::vector<TLogged> LoggedPackets(const QString& path) {
    // A dump header starts a packet and gives its size. The hex lines that follow fill that packet
    // until it holds that many bytes; other lines, and any text before the first header, are
    // skipped.
    std::vector<TLogged> packets;
    std::ifstream in(path.toStdString());
    std::string line;
    std::size_t wanted = 0;
    while (std::getline(in, line)) {
        // Lets a log with CRLF line ends be read like one with LF ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Everything up to and including the first ") " is a line prefix and is dropped; a line
        // without one is used whole.
        const std::size_t close = line.find(") ");
        const std::string text = close == std::string::npos ? line : line.substr(close + 2);
        // rfind with a position of 0 only matches at the start, so this is a prefix test.
        const bool tx = text.rfind("[Tx] size=", 0) == 0, rx = text.rfind("[Rx] ", 0) == 0;
        if (tx || rx) {
            wanted = std::stoul(text.substr(text.find("size=") + 5));
            packets.push_back({tx, {}});
            continue;
        }
        // Once a packet has its announced number of bytes, further lines cannot add to it.
        if (packets.empty() || packets.back().Bytes.size() >= wanted) continue;
        // Bytes are read as two hex digits every three characters, as in "0a 1b 2c"; n + 2 <= size
        // also takes a last pair with no space after it.
        for (std::size_t n = 0; n + 2 <= text.size(); n += 3)
            packets.back().Bytes.push_back(
                static_cast<std::uint8_t>(std::stoul(text.substr(n, 2), nullptr, 16)));
    }
    return packets;
}

QString Hex(const std::uint8_t* data, std::size_t size) {
    // QByteArray::toHex writes lowercase digits with no separators.
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).toHex();
}

// The items of a plain payload as tshark prints them: types, lengths and the values of nonempty items.
struct TItems {
    QStringList Types, Lengths, Values;
};

TItems Walk(const std::vector<std::uint8_t>& packet) {
    TItems items;
    const std::size_t size = packet.size();
    // Items start after the 18-byte header, each as a type byte, a length byte and that many value
    // bytes. For example, an item "01 05" at offset 18 spans 7 bytes, so the next one starts at
    // 25. The walk stops when fewer than two bytes remain or when an item would run past the end.
    for (std::size_t at = 18; size - at >= 2 && at + 2 + packet[at + 1] <= size; at += 2 + packet[at + 1]) {
        items.Types << QString::asprintf("0x%02x", packet[at]);
        items.Lengths << QString::number(packet[at + 1]);
        // A zero-length item adds a type and a length but no value, so the three lists can differ
        // in length.
        if (packet[at + 1] > 0) items.Values << Hex(&packet[at + 2], packet[at + 1]);
    }
    return items;
}

// Asked of tshark for every session capture; the tests read each frame's values by these names.
const QStringList SessionFields = {"ip.src",
                                   "ip.dst",
                                   "udp.srcport",
                                   "udp.dstport",
                                   "frame.time_epoch",
                                   "swp.magic",
                                   "swp.version",
                                   "swp.opcode",
                                   "swp.length",
                                   "swp.direction",
                                   "swp.deciphered",
                                   "swp.item.type",
                                   "swp.item.length",
                                   "swp.item.value",
                                   "swp.request_in",
                                   "swp.response_in",
                                   "swp.time",
                                   "swp.device_mac",
                                   "swp.port",
                                   "swp.result",
                                   "swp.wl_ssid",
                                   "swp.wl_wpa_psk",
                                   "swp.wps_status",
                                   "swp.survey.ssid",
                                   "swp.survey.bssid",
                                   "swp.survey.signal",
                                   "swp.survey.channel",
                                   "swp.device_name",
                                   "swp.not_deciphered",
                                   "ip.checksum.status",
                                   "udp.checksum.status"};

class CaptureSession : public ::testing::Test {
protected:
    void SetUp() override {
        // The survey APs go in as Cafe, then Office, and the WPS sequence as 3, then 34; the
        // survey and WPS tests below expect exactly these. TimeScale goes to the simulator here
        // and to swpctl in Swpctl, so both run at the same speed.
        if (!CTshark::Available()) GTEST_SKIP() << "tshark is not installed";
        ASSERT_TRUE(Sim.Start({"--mac", Mac, "--name", "Lounge", "--password", Password, "--survey", "none",
                               "--survey-ap", "Cafe,00:11:22:33:44:01,40,11,2,2", "--survey-ap",
                               "Office,00:11:22:33:44:02,90,6,3,3,1,1", "--wps-status", "3,34"},
                              TimeScale))
            << Sim.Errors();
    }

    // One swpctl run on loopback with a capture and a debug log named after `name`.
    TRun Swpctl(const QString& name, const QStringList& args) {
        // A run with the same name replaces the earlier capture and log.
        Capture = Dir.filePath(name + ".pcap");
        Log = Dir.filePath(name + ".log");
        // Seconds with a millisecond fraction, taken right before and after the run, so that frame
        // times can be checked against them.
        Started = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        // The fixed arguments come first and the test's arguments last, so the command and its
        // options follow the connection settings.
        const TRun run = RunProgram(
            QStringList{"--interface", "lo", "--client-port", QString::number(ClientPort), "--device-port",
                        QString::number(Sim.Port()), "--time-scale", QString::number(TimeScale), "--password",
                        Password, "--pcap", Capture, "--log", Log} +
            args);
        Ended = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        return run;
    }

    // The password is a dissector preference, which lets a test dissect the same capture under a
    // wrong one. With checksum checking on, tshark fills the checksum status fields that
    // ExpectFramesMatchTheLog reads.
    TDissection Dissect(const QString& password) {
        // Two passes, so that a request names its answer too.
        return Tshark.Fields(Capture, SessionFields,
                             {"-2", "-o", "ip.check_checksum:TRUE", "-o", "udp.check_checksum:TRUE", "-o",
                              "swp.password:" + password, "-o",
                              "swp.client_port:" + QString::number(ClientPort), "-o",
                              "swp.device_port:" + QString::number(Sim.Port())});
    }

    // Every frame against the log's dump of the same packet: the header and each item.
    void ExpectFramesMatchTheLog(const TDissection& d) {
        // Frames and log dumps are paired by position, so the capture must hold the datagrams in
        // the order the log dumps them.
        const std::vector<TLogged> logged = LoggedPackets(Log);
        ASSERT_EQ(d.Frames.size(), logged.size()) << "one frame per datagram sent or received";
        for (std::size_t n = 0; n < logged.size(); ++n) {
            const TFrame& f = d.Frames[n];
            const std::vector<std::uint8_t>& p = logged[n].Bytes;
            const std::string at = "frame " + std::to_string(n + 1);
            // Checked before p[15] is read, so a short dump fails here instead of reading past the
            // end.
            ASSERT_GE(p.size(), 18u) << at;
            EXPECT_EQ(f.One("swp.magic"), "SWP12345") << at;
            EXPECT_EQ(f.One("swp.version"), "2") << at;
            // Byte 15 of the header is the operation code.
            EXPECT_EQ(f.One("swp.opcode").toInt(), p[15]) << at;
            EXPECT_EQ(f.One("swp.length").toInt(), static_cast<int>(p.size() - 18)) << at;
            // A sent packet must show direction 0; a received one shows 2 when its code is 6 (the
            // WPS events matched in TheWpsStatusEventsFollowThePushButton), otherwise 1.
            EXPECT_EQ(f.One("swp.direction"), logged[n].Sent ? "0" : (p[15] == 6 ? "2" : "1")) << at;
            // Addresses and ports as they were on loopback: requests from the client port to the broadcast.
            EXPECT_EQ(f.One("ip.src"), "127.0.0.1") << at;
            EXPECT_EQ(f.One("ip.dst"), logged[n].Sent ? "127.255.255.255" : "127.0.0.1") << at;
            // The client port is the source of what was sent and the destination of what was
            // received.
            EXPECT_EQ(f.One(logged[n].Sent ? "udp.srcport" : "udp.dstport").toInt(), ClientPort) << at;
            EXPECT_EQ(f.One("ip.checksum.status"), "1") << at << ": the made-up headers check out";
            EXPECT_EQ(f.One("udp.checksum.status"), "1") << at;
            const double time = f.One("frame.time_epoch").toDouble();
            // One second of slack on each side of the run.
            EXPECT_TRUE(time >= Started - 1 && time <= Ended + 1) << at << ": " << time;
            if (p[15] == 7 && !logged[n].Sent) continue; // survey entries: below
            // The log holds the bytes in clear, so equal item lists show that the dissector
            // deciphered the same items swpctl sent and read.
            const TItems items = Walk(p);
            EXPECT_EQ(f["swp.item.type"], items.Types) << at;
            EXPECT_EQ(f["swp.item.length"], items.Lengths) << at;
            EXPECT_EQ(f["swp.item.value"], items.Values) << at;
        }
    }

    // The frame numbers (from 1) of the frames with operation code `op` sent (`sent`) or received.
    static std::vector<int> Frames(const TDissection& d, int op, const QString& direction) {
        // The direction is "0" for requests, "1" for answers and "2" for events. The numbers start
        // at 1 like tshark's, so callers subtract 1 to index d.Frames.
        std::vector<int> found;
        for (std::size_t n = 0; n < d.Frames.size(); ++n)
            if (d.Frames[n].One("swp.opcode").toInt() == op && d.Frames[n].One("swp.direction") == direction)
                found.push_back(static_cast<int>(n + 1));
        return found;
    }

    static constexpr double TimeScale = 20;
    CSimProcess Sim;
    CTshark Tshark;
    // A free port is chosen once per test, when the fixture is built, and every swpctl run and
    // dissection uses it.
    std::uint16_t ClientPort = FreeUdpPort();
    // Holds the captures and logs, and is removed with the fixture.
    QTemporaryDir Dir;
    QString Capture, Log;
    double Started = 0, Ended = 0;
};

TEST_F(CaptureSession, AWirelessSettingShowsEveryItemAndThePassphrase) {
    const TRun run = Swpctl("wireless", {"set-wireless", Mac, "--ssid", "Garden", "--mode", "bgn",
                                         "--security", "wpa-psk", "--key", Passphrase, "--wait", "20000"});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(Capture.toLocal8Bit().constData(), &st), 0);
    // The 0777 mask keeps only the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the capture holds the payloads";

    const TDissection d = Dissect(Password);
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    EXPECT_TRUE(d.Errors.isEmpty()) << d.Errors.toStdString();
    ExpectFramesMatchTheLog(d);

    // The session's steps, each request answered and paired: discovery, login, configuration, the setting,
    // the configuration read back, and the logout at the end.
    for (int op : {0, 1, 3, 4}) {
        ASSERT_FALSE(Frames(d, op, "0").empty()) << "request " << op;
        for (int answer : Frames(d, op, "1")) {
            const TFrame& f = d.Frames[static_cast<std::size_t>(answer - 1)];
            const int request = f.One("swp.request_in").toInt();
            ASSERT_GT(request, 0) << "answer in frame " << answer;
            EXPECT_LT(request, answer);
            EXPECT_EQ(d.Frames[static_cast<std::size_t>(request - 1)].One("swp.opcode").toInt(), op);
            if (op != 0) {
                EXPECT_EQ(d.Frames[static_cast<std::size_t>(request - 1)].One("swp.response_in").toInt(),
                          answer);
            }
            const double elapsed =
                f.One("frame.time_epoch").toDouble() -
                d.Frames[static_cast<std::size_t>(request - 1)].One("frame.time_epoch").toDouble();
            // The dissector's swp.time must equal the gap between the answer's and the request's
            // capture times.
            EXPECT_NEAR(f.One("swp.time").toDouble(), elapsed, 1e-5);
        }
    }
    EXPECT_EQ(d.Frames.back().One("swp.opcode"), "2") << "the logout ends the session";

    // at(0) throws if there is no such frame, which fails the test instead of indexing out of
    // range.
    const TFrame& discovered = d.Frames[static_cast<std::size_t>(Frames(d, 0, "1").at(0) - 1)];
    EXPECT_EQ(discovered.One("swp.device_name"), "Lounge");
    // Compared in lowercase, the case the dissector prints MACs in.
    EXPECT_EQ(d.Frames[static_cast<std::size_t>(Frames(d, 1, "0").at(0) - 1)].One("swp.device_mac"),
              Mac.toLower());
    const TFrame& login = d.Frames[static_cast<std::size_t>(Frames(d, 1, "1").at(0) - 1)];
    EXPECT_EQ(login.One("swp.result"), "1");
    // Every request after the login goes to the command port the answer named.
    const int commandPort = login.One("swp.port").toInt();
    ASSERT_GT(commandPort, 0);
    for (int request : Frames(d, 3, "0"))
        EXPECT_EQ(d.Frames[static_cast<std::size_t>(request - 1)].One("udp.dstport").toInt(), commandPort);

    const std::vector<int> settings = Frames(d, 4, "0");
    // Exactly one wireless setting request, even though the run waits for answers.
    ASSERT_EQ(settings.size(), 1u);
    const TFrame& setting = d.Frames[static_cast<std::size_t>(settings[0] - 1)];
    EXPECT_EQ(setting.One("swp.wl_ssid"), "Garden");
    EXPECT_EQ(setting.One("swp.wl_wpa_psk"), Passphrase);
    EXPECT_EQ(d.Frames[static_cast<std::size_t>(Frames(d, 4, "1").at(0) - 1)].One("swp.result"), "1");
    const std::vector<int> configs = Frames(d, 3, "1");
    // At least two configuration answers; the last one, read after the setting, must show the new
    // SSID.
    ASSERT_GE(configs.size(), 2u);
    EXPECT_EQ(d.Frames[static_cast<std::size_t>(configs.back() - 1)].One("swp.wl_ssid"), "Garden")
        << "the configuration read back";
}

TEST_F(CaptureSession, UnderAWrongPasswordNoPayloadIsDeciphered) {
    // Only the dissection uses the wrong password; swpctl itself runs with the right one and must
    // succeed.
    const TRun run = Swpctl("show", {"show", Mac, "--wait", "20000"});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const TDissection d = Dissect("not the password");
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    int enciphered = 0;
    for (const TFrame& f : d.Frames) {
        // Discovery frames are skipped: their answers still show the device name, which is sent
        // without the cipher.
        if (f.One("swp.opcode") == "0") {
            if (f.One("swp.direction") == "1") {
                EXPECT_EQ(f.One("swp.device_name"), "Lounge") << "sent plain";
            }
            continue;
        }
        // An empty payload has nothing to decipher and is not counted.
        if (f.One("swp.length") == "0") continue;
        ++enciphered;
        EXPECT_EQ(f.One("swp.deciphered"), "0");
        EXPECT_TRUE(f.Has("swp.not_deciphered"));
        EXPECT_FALSE(f.Has("swp.item.type")) << "no items made up from enciphered bytes";
    }
    EXPECT_GE(enciphered, 4) << "login, its answer, the configuration request and answer";
}

TEST_F(CaptureSession, TheSurveyEntriesAreTheOnesSwpctlPrints) {
    // "--json" makes swpctl's output readable as the access_points array below.
    const TRun run = Swpctl("survey", {"--json", "survey", Mac, "--wait", "20000"});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const TDissection d = Dissect(Password);
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    ExpectFramesMatchTheLog(d);
    const std::vector<int> answers = Frames(d, 7, "1");
    ASSERT_EQ(answers.size(), 1u);
    const TFrame& survey = d.Frames[static_cast<std::size_t>(answers[0] - 1)];
    EXPECT_EQ(survey["swp.survey.ssid"], (QStringList{"Cafe", "Office"}));
    EXPECT_EQ(survey["swp.survey.bssid"], (QStringList{"00:11:22:33:44:01", "00:11:22:33:44:02"}));
    // swpctl lists the strongest first; the device sends them in its own order.
    QStringList printed;
    // Each access point from swpctl's JSON becomes "ssid signal channel", so its order can be
    // compared with the capture's.
    for (const auto& ap : run.Json()["access_points"].toArray())
        printed << ap.toObject()["ssid"].toString() + " " + QString::number(ap.toObject()["signal"].toInt()) +
                       " " + QString::number(ap.toObject()["channel"].toInt());
    EXPECT_EQ(printed, (QStringList{"Office 90 6", "Cafe 40 11"}));
    // The device's order matches the order the APs were given to the simulator in SetUp.
    EXPECT_EQ(survey["swp.survey.signal"], (QStringList{"40", "90"}));
    EXPECT_EQ(survey["swp.survey.channel"], (QStringList{"11", "6"}));
}

TEST_F(CaptureSession, TheWpsStatusEventsFollowThePushButton) {
    const TRun run = Swpctl("wps", {"wps", Mac, "pbc", "--wait", "20000"});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const TDissection d = Dissect(Password);
    ASSERT_TRUE(d.Ran) << d.Errors.toStdString();
    ExpectFramesMatchTheLog(d);
    QStringList statuses;
    // Statuses are appended frame by frame in capture order, so one event with both statuses and
    // two events with one each give the same list.
    for (int event : Frames(d, 6, "2"))
        statuses += d.Frames[static_cast<std::size_t>(event - 1)]["swp.wps_status"];
    // The same statuses, in the same order, as the simulator's "--wps-status 3,34".
    EXPECT_EQ(statuses, (QStringList{"3", "34"}));
}

TEST_F(CaptureSession, ACaptureFileThatCannotBeWrittenStopsTheRunFirst) {
    const QString missing = Dir.filePath("no/such/folder/run.pcap");
    // No "--time-scale" is passed: the run must stop on the capture file before anything is sent.
    const TRun run =
        RunProgram({"--interface", "lo", "--client-port", QString::number(ClientPort), "--device-port",
                    QString::number(Sim.Port()), "--pcap", missing, "discover"});
    // Exit code 2 for the unwritable capture file.
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("swpctl: cannot write the capture file '" + missing + "'"))
        << run.Err.toStdString();

    // A file that was readable by others is made private before anything is written into it.
    const QString open = Dir.filePath("open.pcap");
    {
        // The inner block closes the file before chmod and the run.
        QFile f(open);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Makes the old file readable by group and others before swpctl opens it.
    ASSERT_EQ(::chmod(open.toLocal8Bit().constData(), 0644), 0);
    EXPECT_EQ(RunProgram({"--interface", "lo", "--client-port", QString::number(ClientPort), "--device-port",
                          QString::number(Sim.Port()), "--time-scale", "20", "--pcap", open, "discover"})
                  .Code,
              0);
    struct stat st {};
    ASSERT_EQ(::stat(open.toLocal8Bit().constData(), &st), 0);
    // After the run the file is 0600, so the permissions were tightened even though the file
    // already existed.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace

// swpctl apply end to end: the real program with a site file against a real simulator of two devices on
// 127.0.0.1, product time 20 times faster. The simulator logs each write it applies, so a run that must
// write nothing is checked there.
#include "cli/swpctlrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace {

// Both secrets are kept as constants so that SecretsAreNeverPrinted can search standard output and
// standard error for the exact text SetUp writes into the secret files.
const char* const Passphrase = "office-passphrase-4711";
const char* const Password = "site-password-0815";

// Each test gets a fresh temporary directory holding secrets/office.psk and secrets/device.pw, its
// own client port, and a simulator that runs only once the test calls StartSim, so a test can
// first choose simulator options.
class ApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the directory could not be made, every later Write would fail; the fatal assertion
        // ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkdir("secrets");
        // Each secret ends in a newline, as a file saved by an editor would; the runs that succeed
        // with these files show the newline is not taken into the key or the password.
        Write("secrets/office.psk", QString(Passphrase) + "\n");
        Write("secrets/device.pw", QString(Password) + "\n");
    }
    // The fixed options give two devices, the first with Mac1 and both with the fixture's
    // password; `extra` is appended after them, as the port test does with a fault option.
    void StartSim(const QStringList& extra = {}) {
        ASSERT_TRUE(Sim.Start(
            QStringList{"--devices", "2", "--mac", Mac1, "--password", Password, "--verbose"} + extra,
            TimeScale))
            << Sim.Errors();
    }
    // WriteOnly truncates an existing file, so a test can replace a secret, as
    // SecretsAreNeverPrinted does with a short key; the file is closed when `f` leaves scope,
    // before any run reads it.
    void Write(const QString& name, const QString& text) {
        QFile f(Dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // The site file: the password from a file beside it, then `devices`.
    QString Site(const QString& devices) {
        // Each call rewrites site.yml, so a test may build a site from other devices; the secret
        // paths stay relative and point into the `secrets` directory SetUp made beside the file.
        Write("site.yml", "password_file: secrets/device.pw\ndevices:\n" + devices);
        return Dir.filePath("site.yml");
    }
    QStringList Args(const QStringList& args) const {
        // Every run is tied to loopback, the fixture's client port and the simulator's device
        // port, with the simulator's time scale so both sides count the same product time; the
        // caller's arguments follow.
        return QStringList{"--interface",   "lo",
                           "--client-port", QString::number(ClientPort),
                           "--device-port", QString::number(Sim.Port()),
                           "--time-scale",  QString::number(TimeScale)} +
               args;
    }
    TRun Apply(const QStringList& args) {
        // The --wait of 20000 is product milliseconds: at a time scale of 20 a search may last 1 s
        // of real time.
        return RunProgram(Args(QStringList{"apply"} + args + QStringList{"--wait", "20000"}));
    }
    // The writes the simulator applied so far (after `logouts` logouts were seen, so the log is complete).
    int Writes(int logouts) {
        // EXPECT rather than ASSERT, so a log that never reaches `logouts` still yields a count;
        // each apply logs out of each device it reached, so after n runs over both devices the
        // caller passes 2n.
        EXPECT_TRUE(Sim.WaitForLog("logged out", logouts));
        return Sim.Count(" applied");
    }

    // Shared by the simulator and every swpctl run; the port test's delay:40000 fault therefore
    // lasts 2 s of real time.
    static constexpr double TimeScale = 20;
    CSimProcess Sim;
    // Chosen when the fixture is built, before the simulator starts; the port test puts it back
    // into the message it expects.
    std::uint16_t ClientPort = FreeUdpPort();
    QTemporaryDir Dir;
};

// The statuses come in the order of the JSON "devices" array, which the tests compare with the
// order of the entries in the site file.
QStringList Statuses(const TRun& run) {
    QStringList statuses;
    for (const auto& d : run.Json()["devices"].toArray())
        statuses << d.toObject()["status"].toString();
    return statuses;
}

// The first entry asks Mac1 for a static IP and wireless settings whose key comes from key_file,
// so the passphrase reaches swpctl only through that file; the second asks Mac2 only for bridge
// mode.
const QString BothDevices = "  - device: " + Mac1 +
                            "\n"
                            "    ip: {address: 192.168.1.30, mask: 255.255.255.0, gateway: 192.168.1.1}\n"
                            "    wireless: {mode: bgn, ssid: Office, security: wpa-psk, wpa: wpa2,\n"
                            "               key_file: secrets/office.psk, channel: 11}\n"
                            "  - device: " +
                            Mac2 + "\n    mode: bridge\n";

TEST_F(ApplyTest, TheFirstRunWritesWhatDiffersTheSecondNothing) {
    StartSim();
    const QString site = Site(BothDevices);
    // With --json, standard output is one document whose "devices" array holds a status and a
    // read-back "config" for each entry.
    const TRun first = Apply({"--json", site});
    ASSERT_EQ(first.Code, 0) << Text(first.Err);
    EXPECT_EQ(Statuses(first), (QStringList{"changed", "changed"})) << Text(first.Out);
    const QJsonObject ap = first.Json()["devices"].toArray()[0].toObject();
    EXPECT_EQ(ap["config"].toObject()["wireless"].toObject()["ssid"].toString(), "Office") << "read back";
    EXPECT_EQ(ap["config"].toObject()["ip"].toObject()["address"].toString(), "192.168.1.30");
    EXPECT_EQ(first.Json()["devices"].toArray()[1].toObject()["config"].toObject()["mode"].toString(),
              "bridge");
    // A line per device on standard error as it ends.
    EXPECT_TRUE(first.Err.contains("swpctl: " + Mac1 + " ")) << Text(first.Err);
    EXPECT_TRUE(first.Err.contains("swpctl: " + Mac2 + " ")) << Text(first.Err);
    // Two logouts, one per device, mean the first run's sessions are over and all its writes are
    // in the log.
    const int writes = Writes(2);
    EXPECT_EQ(writes, 3) << "IP and wireless to the first, the mode to the second";

    // The same site again: each device now reports what the site asks for.
    const TRun second = Apply({"--json", site});
    ASSERT_EQ(second.Code, 0) << Text(second.Err);
    EXPECT_EQ(Statuses(second), (QStringList{"unchanged", "unchanged"})) << Text(second.Out);
    // Four logouts: both runs have ended.
    EXPECT_EQ(Writes(4), writes) << "a device that matches gets no write";

    // Asked to, the wireless settings go again with the key the device does not report.
    const TRun resend = Apply({"--json", "--resend-secrets", site});
    ASSERT_EQ(resend.Code, 0) << Text(resend.Err);
    // Only the first entry names wireless settings, so only it turns changed, with one write more;
    // six logouts cover three runs over two devices.
    EXPECT_EQ(Statuses(resend), (QStringList{"changed", "unchanged"})) << Text(resend.Out);
    EXPECT_EQ(Writes(6), writes + 1);
}

TEST_F(ApplyTest, CheckReadsOnlyAndShowsTheDiff) {
    StartSim();
    // --check reads each device and, with --diff, prints every field that would change, old value
    // then new; nothing is written, so the summary counts would-change instead of changed.
    const TRun run = Apply({"--check", "--diff", Site(BothDevices)});
    ASSERT_EQ(run.Code, 0) << Text(run.Err);
    for (const char* line : {"  ip.address: - -> 192.168.1.30", "  wireless.ssid: ", "  mode: ap -> bridge",
                             "2 would-change, 0 unchanged, 0 failed"})
        EXPECT_TRUE(run.Out.contains(line)) << line << "\n" << Text(run.Out);
    EXPECT_TRUE(run.Out.contains(Mac2 + " Corvana-Sim-0002: would-change (1 field)")) << Text(run.Out);
    // Waiting for both logouts first makes the zero meaningful: a write sent before either session
    // ended would already be counted.
    EXPECT_EQ(Writes(2), 0);
}

TEST_F(ApplyTest, AMissingDeviceFailsAndTheOthersAreStillServed) {
    StartSim();
    // The entry no device answers to comes first, yet the two after it are still written; one
    // failed entry makes the exit code 1.
    const TRun run = Apply({"--json", Site("  - device: Nowhere\n" + BothDevices)});
    EXPECT_EQ(run.Code, 1) << Text(run.Err);
    EXPECT_EQ(Statuses(run), (QStringList{"failed", "changed", "changed"})) << Text(run.Out);
    const QJsonObject missing = run.Json()["devices"].toArray()[0].toObject();
    EXPECT_EQ(missing["reason"].toString(), "no device answered as 'Nowhere' (2 answered)");
    EXPECT_EQ(run.Json()["summary"].toObject()["failed"].toInt(), 1);
    // Only the two devices that answered were logged into, so two logouts complete the log; they
    // got the same three writes as in the first test.
    EXPECT_EQ(Writes(2), 3);
}

TEST_F(ApplyTest, AWrongPasswordFailsThatDeviceOnly) {
    StartSim();
    Write("secrets/other.pw", "not-the-password\n");
    // The entry's own password_file replaces the site-wide one for Mac1 only; Mac2 still logs in
    // with the right password.
    const TRun run = Apply(
        {"--json", Site("  - device: " + Mac1 + "\n    password_file: secrets/other.pw\n    mode: bridge\n" +
                        "  - device: " + Mac2 + "\n    mode: bridge\n")});
    EXPECT_EQ(run.Code, 1) << Text(run.Err);
    EXPECT_EQ(Statuses(run), (QStringList{"failed", "changed"})) << Text(run.Out);
    EXPECT_TRUE(run.Json()["devices"].toArray()[0].toObject()["reason"].toString().startsWith(
        "Unable to login the deivce."))
        << Text(run.Out);
}

TEST_F(ApplyTest, AFileThatCannotBeUsedExitsWithTwoBeforeAnyTraffic) {
    StartSim();
    // The key file does not exist.
    const QString site =
        Site("  - device: " + Mac1 + "\n    wireless: {mode: bgn, key_file: secrets/none.psk}\n");
    const TRun run = Apply({"--json", site});
    EXPECT_EQ(run.Code, 2);
    const QString error =
        site + ":4:37: cannot read the secret file 'secrets/none.psk': No such file or directory";
    // The same text appears twice: on standard error with a newline, and as the JSON message
    // without one.
    EXPECT_EQ(Text(run.Err), Text(error + "\n"));
    const QJsonObject doc = run.Json()["error"].toObject();
    EXPECT_EQ(doc["reason"].toString(), "invalid-input");
    EXPECT_EQ(Text(doc["message"].toString()), Text(error));
    // Within 300 ms no discovery reached the simulator: the file was judged before anything was
    // sent.
    EXPECT_FALSE(Sim.WaitForLog("discover", 1, 300)) << "nothing was sent";
}

// Neither the password nor the key stands anywhere in what swpctl prints, whatever it is asked to show.
TEST_F(ApplyTest, SecretsAreNeverPrinted) {
    StartSim();
    const QString site = Site(BothDevices);
    // Five option sets cover the plain, verbose, JSON, resend and check outputs; from the second
    // run on both devices already match, so only --resend-secrets writes again.
    const QStringList variants[] = {
        {}, {"-v"}, {"--json"}, {"-v", "--json", "--diff", "--resend-secrets"}, {"--check", "--diff", "-v"}};
    for (const QStringList& options : variants) {
        SCOPED_TRACE(Text(options.join(' ')));
        const TRun run = Apply(options + QStringList{site});
        EXPECT_EQ(run.Code, 0) << Text(run.Err);
        for (const char* secret : {Passphrase, Password}) {
            EXPECT_FALSE(run.Out.contains(secret)) << Text(run.Out);
            EXPECT_FALSE(run.Err.contains(secret)) << Text(run.Err);
        }
    }
    // Nor when the key is refused.
    Write("secrets/office.psk", "short\n");
    // The passphrase is now "short", which swpctl refuses as a key and exits with 2.
    const TRun refused = Apply({"-v", Site(BothDevices)});
    EXPECT_EQ(refused.Code, 2);
    EXPECT_TRUE(refused.Err.contains("the key: Passphrase should be")) << Text(refused.Err);
    // Neither the key on its own line nor the key in quotes may appear in the refusal.
    EXPECT_FALSE(refused.Err.contains("short\n") || refused.Err.contains("'short'")) << Text(refused.Err);
}

// One client per interface: a second apply while the first runs is told who holds the port, and the first
// ends as if alone.
TEST_F(ApplyTest, TheSecondOfTwoAppliesAtOnceIsToldAboutThePort) {
    StartSim({"--fault.wl-setting", "delay:40000"}); // the first run's wireless setting takes 2 s
    const QString site = Site(BothDevices);
    CSwpctlProcess first;
    // The first run goes in the background and holds the client port for the whole of its run.
    ASSERT_TRUE(first.Start(Args({"apply", site, "--wait", "20000"})));
    // Waiting for the first login ensures the first run has the port before the second one starts.
    ASSERT_TRUE(Sim.WaitForLog("logged in", 1, 20000));
    const TRun second = Apply({"--json", site});
    EXPECT_EQ(second.Code, 1);
    // The message names the port, the interface and the process id of the run that holds the port.
    const QString message = "UDP port " + QString::number(ClientPort) +
                            " on lo is in use by swpctl (process " + QString::number(first.Pid()) + ").";
    EXPECT_TRUE(second.Err.startsWith(message)) << Text(second.Err);
    EXPECT_EQ(second.Json()["error"].toObject()["reason"].toString(), "port-in-use") << Text(second.Out);
    // Finish waits for the first run, which must report both devices changed as if it had run
    // alone.
    const TRun done = first.Finish();
    EXPECT_EQ(done.Code, 0) << Text(done.Err);
    EXPECT_TRUE(done.Out.contains("2 changed, 0 unchanged, 0 failed")) << Text(done.Out);
}

} // namespace

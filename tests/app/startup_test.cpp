#include "platform/instancechannel.h"
#include "platform/namedmutex.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// The program never reaches a real network from a test.
const QStringList kLoopbackOnly = {QStringLiteral("--interface"), QStringLiteral("lo")};

// A copy of the program in its own folder, as on a disc.
struct Installed {
    TestDir Dir;
    explicit Installed(const std::string& ini) {
        QFile::copy(QStringLiteral(CORVANA_SETUP), QString::fromStdString(Dir.Path("corvana-setup")));
        QFile::setPermissions(QString::fromStdString(Dir.Path("corvana-setup")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!ini.empty()) Dir.Write("corvana-setup.ini", ini);
    }
    // Runs the copy with `args` after the loopback restriction; its standard output and error are kept.
    int Run(const QStringList& args = {},
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess p;
        p.setProgram(QString::fromStdString(Dir.Path("corvana-setup")));
        p.setArguments(kLoopbackOnly + args);
        p.setProcessEnvironment(env);
        p.start();
        // A copy that got as far as its start menu runs until told to stop, as the session would.
        if (!p.waitForFinished(3000)) {
            p.terminate();
            if (!p.waitForFinished(60000)) return -1;
        }
        Out = p.readAllStandardOutput().toStdString();
        Err = p.readAllStandardError().toStdString();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    std::string Out, Err;
    std::string Log() const { return Dir.Read("corvana-setup.Log"); }
};

// True once the process has the product's single-instance lock file open.
bool holdsLockFile(qint64 pid, const std::string& mutexName) {
    const QString want = QString::fromStdString(CNamedMutex::LockFilePath(mutexName));
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == want) return true;
    return false;
}

// The product names the tests give their copies; the lock files the copies leave (the program keeps its own
// for the next run) are removed when the tests end.
struct TestProducts {
    std::vector<std::string> Names;
    ~TestProducts() {
        for (const std::string& name : Names)
            std::remove(CNamedMutex::LockFilePath(name + "_Mutex").c_str());
    }
};

std::string shortName(const char* tag) {
    static TestProducts products;
    std::string name = std::string("CorvanaTest") + tag + std::to_string(getpid());
    products.Names.push_back(name);
    return name;
}
} // namespace

TEST(Startup, LogFileBesideTheProgramGetsTheStartLine) {
    Installed disc("[Product]\nShortName=" + shortName("A") + "\n");
    disc.Dir.Write("corvana-setup.Log", "");
    EXPECT_EQ(disc.Run(), 0);
    const std::string log = disc.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.substr(0, 3), "\r\n(");
    EXPECT_NE(log.find(") == START LOG ==\r\n"), std::string::npos);
}

TEST(Startup, WithoutLogFileNothingIsCreated) {
    Installed disc("");
    EXPECT_EQ(disc.Run(), 0);
    EXPECT_EQ(disc.Dir.Files().size(), 1); // the program only
}

TEST(Startup, SecondCopyForTheSameProductEndsQuietly) {
    const std::string name = shortName("B");
    Installed disc("[Product]\nShortName=" + name + "\n");
    disc.Dir.Write("corvana-setup.Log", "");
    CNamedMutex running; // stands for the first copy, which holds the product's marker
    ASSERT_EQ(running.Create(name + "_Mutex"), CNamedMutex::Result::Created);
    EXPECT_EQ(disc.Run(), 0);
    EXPECT_NE(disc.Log().find("FAIL another instance is running"), std::string::npos);
    // Nothing listens for it here: it says so without claiming a window came up.
    EXPECT_EQ(disc.Err, "corvana-setup: already running for " + name + ".\n");

    Installed other("[Product]\nShortName=" + shortName("C") + "\n");
    other.Dir.Write("corvana-setup.Log", "");
    EXPECT_EQ(other.Run(), 0);
    EXPECT_EQ(other.Log().find("FAIL"), std::string::npos);
}

// From a terminal or a menu, the second copy says why it ends and brings the first one's window up.
TEST(Startup, TwoCopiesWithTheSameIniTheSecondEndsAtOnce) {
    const std::string name = shortName("D");
    Installed disc("[Product]\nShortName=" + name + "\n");
    disc.Dir.Write("corvana-setup.Log", "");
    QProcess first;
    first.setProgram(QString::fromStdString(disc.Dir.Path("corvana-setup")));
    first.setArguments(kLoopbackOnly);
    first.start();
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsLockFile(first.processId(), name + "_Mutex"); }, 30000));
    QTest::qWait(200); // the lock is taken right after the file is opened

    // The first copy listens for a second one once its start menu is up.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(QString::fromStdString(CInstanceChannel::SocketPath(name + "_Mutex"))); },
        30000));

    EXPECT_EQ(disc.Run(), 0);
    // The first copy holds the log, so the second one writes to the first numbered name.
    EXPECT_NE(disc.Dir.Read("corvana-setup_000.Log").find("FAIL another instance is running"),
              std::string::npos);
    EXPECT_EQ(disc.Err,
              "corvana-setup: already running for " + name + "; its window is brought to the front.\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return disc.Log().find("another copy asked for the window") != std::string::npos; }, 10000));
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
}

// Help and version answer at once, without a display and without touching the log or the single instance.
TEST(Startup, HelpAndVersionNeedNoDisplay) {
    Installed disc("");
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        bare.remove(QString::fromLatin1(name));
    EXPECT_EQ(disc.Run({QStringLiteral("--help")}, bare), 0);
    EXPECT_NE(disc.Out.find("Usage:"), std::string::npos);
    EXPECT_NE(disc.Out.find("--log FILE"), std::string::npos);
    EXPECT_EQ(disc.Run({QStringLiteral("--version")}, bare), 0);
    EXPECT_EQ(disc.Out.rfind("corvana-setup ", 0), 0u) << disc.Out;
    EXPECT_EQ(disc.Run({QStringLiteral("--log")}, bare), 2);
    EXPECT_NE(disc.Err.find("--log needs a value"), std::string::npos);
    EXPECT_EQ(disc.Dir.Files().size(), 1); // the program only
}

// --log writes the log where it is told (an installed copy has no folder of its own to put one beside it).
TEST(Startup, LogOptionWritesTheLogWhereItIsTold) {
    Installed disc("[Product]\nShortName=" + shortName("E") + "\n");
    TestDir elsewhere;
    EXPECT_EQ(disc.Run({QStringLiteral("--log"), QString::fromStdString(elsewhere.Path("run.log"))}), 0);
    const std::string log = elsewhere.Read("run.log");
    EXPECT_NE(log.find(") == START LOG ==\r\n"), std::string::npos);
    EXPECT_NE(log.find("ini " + disc.Dir.Path("corvana-setup.ini") + "\r\n"), std::string::npos);
    EXPECT_FALSE(disc.Dir.Exists("corvana-setup.Log"));
    EXPECT_EQ(disc.Run({QStringLiteral("--log"), QString::fromStdString(elsewhere.Path("no/such/dir.log"))}),
              2);
    EXPECT_NE(disc.Err.find("cannot write the log file"), std::string::npos);
}

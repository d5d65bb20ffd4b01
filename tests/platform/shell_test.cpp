/*
 * Runs MakeSystemShell's desktop calls against fake xdg-open and xdg-mime scripts that FakeDesktop
 * puts first on PATH. The scripts leave marker files (the opened target, "finished", "answered"),
 * so a test can tell what ran and when. Open, Explore and StartFile are expected to return without
 * waiting for the helper to end. An opener's later nonzero exit goes to the report callback given
 * to MakeSystemShell, while a missing helper shows up as a false return. HasAssociatedProgram asks
 * xdg-mime and must keep events flowing, and FindWindowByTitle goes only to the finder given.
 */
#include "platform/shell.h"
#include "support/tempdir.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
// Puts fake xdg-open and xdg-mime scripts first on PATH; xdg-open records its argument.
class FakeDesktop {
public:
    // `mimeDelay` seconds pass before xdg-mime answers; it then leaves a file "answered".
    // xdg-open records its argument, then after `openDelay` seconds leaves a file "finished" and ends with
    // `openStatus`.
    explicit FakeDesktop(const std::string& mimeDefault, int mimeDelay = 0, int openStatus = 0,
                         int openDelay = 0) {
        // Saved so the destructor can restore the caller's PATH.
        m_oldPath = qgetenv("PATH");
        script("xdg-open", "#!/bin/sh\necho \"$1\" >> '" + m_dir.Path("opened") + "'\nsleep " +
                               std::to_string(openDelay) + "\ntouch '" + m_dir.Path("finished") + "'\nexit " +
                               std::to_string(openStatus) + "\n");
        // The default is echoed only when non-empty, so an empty string stands for a file type
        // with no default program and makes xdg-mime print nothing.
        script("xdg-mime", "#!/bin/sh\nsleep " + std::to_string(mimeDelay) + "\n[ -n '" + mimeDefault +
                               "' ] && echo '" + mimeDefault + "'\ntouch '" + m_dir.Path("answered") +
                               "'\nexit 0\n");
        // Prepending makes these scripts win over any real desktop helpers.
        qputenv("PATH", QByteArray::fromStdString(m_dir.Path("bin")) + ":" + m_oldPath);
    }
    ~FakeDesktop() { qputenv("PATH", m_oldPath); }
    std::string Opened() {
        (void)QTest::qWaitFor([&] { return !m_dir.Read("opened").empty(); }, 5000);
        return m_dir.Read("opened");
    }
    const TestDir& Dir() const { return m_dir; }

private:
    void script(const std::string& name, const std::string& body) {
        QDir().mkpath(QString::fromStdString(m_dir.Path("bin")));
        m_dir.Write("bin/" + name, body);
        // Without the execute bits the scripts could not be run from PATH.
        chmod(m_dir.Path("bin/" + name).c_str(), 0755);
    }
    TestDir m_dir;
    QByteArray m_oldPath;
};
} // namespace

TEST(SystemShell, OpenHandsTheTargetToTheDesktopOpener) {
    FakeDesktop desktop("");
    auto shell = MakeSystemShell();
    EXPECT_TRUE(shell->Open("https://example.invalid/register"));
    EXPECT_EQ(desktop.Opened(), "https://example.invalid/register\n");
}

TEST(SystemShell, ExploreOpensTheFolder) {
    FakeDesktop desktop("");
    auto shell = MakeSystemShell();
    EXPECT_TRUE(shell->Explore("QIG"));
    EXPECT_EQ(desktop.Opened(), "QIG\n");
}

// The opener's verdict arrives after the hand-over: a failure is reported on the event loop, a success is
// not, and the window is never held while the opener runs.
TEST(SystemShell, AnOpenerThatFailsLaterIsReported) {
    struct Case {
        int Status;
        bool Explore;
        bool Reported;
    };
    // Nonzero exits 4 (Open) and 2 (Explore) must be reported with their target, and exit 0 must
    // not be; each opener sleeps 1 s before ending.
    for (const Case& c : {Case{4, false, true}, Case{2, true, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.Status);
        FakeDesktop desktop("", 0, c.Status, 1);
        std::vector<std::string> reported;
        // An empty first argument leaves the shell without a window finder.
        auto shell = MakeSystemShell({}, [&](const std::string& target) { reported.push_back(target); });
        const std::string target = c.Explore ? "/nowhere/QIG" : "https://example.invalid/register";
        EXPECT_TRUE(c.Explore ? shell->Explore(target) : shell->Open(target));
        // The opener sleeps 1 s before touching "finished", so the file's absence shows that the
        // call returned without waiting.
        EXPECT_FALSE(desktop.Dir().Exists("finished")) << "Open waited for the opener";
        EXPECT_TRUE(reported.empty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.Dir().Exists("finished"); }, 10000));
        if (c.Reported) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.empty(); }, 10000));
            EXPECT_EQ(reported, std::vector<std::string>{target});
        } else {
            // Once "finished" exists the script has only its exit left; 500 ms more lets that end
            // reach the event loop before the check that nothing came.
            QTest::qWait(500); // the opener's end has been seen by now
            EXPECT_TRUE(reported.empty());
        }
    }
}

TEST(SystemShell, NoOpenerOnThePathIsRefusedAtOnce) {
    const QByteArray path = qgetenv("PATH");
    TestDir empty;
    // PATH now names only an empty folder, so there is no xdg-open to start.
    qputenv("PATH", QByteArray::fromStdString(empty.Path()));
    bool reported = false;
    auto shell = MakeSystemShell({}, [&](const std::string&) { reported = true; });
    EXPECT_FALSE(shell->Open("https://example.invalid/"));
    EXPECT_FALSE(shell->Explore("/tmp"));
    qputenv("PATH", path);
    // Gives any queued report time to arrive, to show that none was queued.
    QTest::qWait(50);
    EXPECT_FALSE(reported) << "a refusal is the caller's to report";
}

// The shell may go before its opener ends (the program closes): the opener is left to run, nothing reported.
TEST(SystemShell, ARunningOpenerOutlivesTheShell) {
    // Exit 4 is a failure that would be reported if the shell were still alive.
    FakeDesktop desktop("", 0, 4, 1);
    bool reported = false;
    {
        auto shell = MakeSystemShell({}, [&](const std::string&) { reported = true; });
        EXPECT_TRUE(shell->Open("https://example.invalid/"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.Dir().Exists("finished"); }, 10000));
    // Time for a late report to land before asserting that none came.
    QTest::qWait(300);
    EXPECT_FALSE(reported);
}

TEST(SystemShell, AssociationFollowsTheDesktopDefault) {
    struct Case {
        const char* MimeDefault;
        bool Expected;
    } cases[] = {{"reader.desktop", true}, {"", false}};
    for (const auto& c : cases) {
        FakeDesktop desktop(c.MimeDefault);
        desktop.Dir().Write("guide.pdf", "%PDF-1.4\n");
        EXPECT_EQ(MakeSystemShell()->HasAssociatedProgram(desktop.Dir().Path("guide.pdf")), c.Expected)
            << c.MimeDefault;
    }
}

TEST(SystemShell, ASlowDesktopKeepsTheWindowAliveAndTheOpenerTries) {
    // xdg-mime takes 6 s to answer.
    FakeDesktop desktop("", 6);
    desktop.Dir().Write("guide.pdf", "%PDF-1.4\n");
    int ticks = 0;
    QTimer alive;
    QObject::connect(&alive, &QTimer::timeout, [&] { ++ticks; });
    alive.start(20);
    // The answer is still true although xdg-mime did not reply in time: once the question is given
    // up, the opener is left to try.
    EXPECT_TRUE(MakeSystemShell()->HasAssociatedProgram(desktop.Dir().Path("guide.pdf")));
    EXPECT_FALSE(desktop.Dir().Exists("answered")) << "the question was given up before the helper answered";
    // With a 20 ms timer, more than 10 ticks means events kept running for roughly 200 ms or more
    // while the desktop was asked.
    EXPECT_GT(ticks, 10) << "events kept flowing while the desktop was asked";
}

TEST(SystemShell, StartFileRunsAProgramAndRefusesAMissingOne) {
    FakeDesktop desktop("");
    desktop.Dir().Write("installer.sh", "#!/bin/sh\ntouch '" + desktop.Dir().Path("ran") + "'\n");
    chmod(desktop.Dir().Path("installer.sh").c_str(), 0755);
    auto shell = MakeSystemShell();
    EXPECT_TRUE(shell->StartFile(desktop.Dir().Path("installer.sh")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.Dir().Exists("ran"); }, 5000));
    // A missing file is refused at once with false.
    EXPECT_FALSE(shell->StartFile(desktop.Dir().Path("missing.exe")));
}

// The window lookup is the GUI program's (it needs the display): a console shell finds no window.
TEST(SystemShell, WindowLookupGoesToTheGivenFinder) {
    // A shell made without a finder reports no window for any title.
    EXPECT_FALSE(MakeSystemShell()->FindWindowByTitle("Reader Setup"));
    std::string asked;
    auto shell = MakeSystemShell([&](const std::string& title) {
        asked = title;
        return title == "Reader Setup";
    });
    EXPECT_TRUE(shell->FindWindowByTitle("Reader Setup"));
    EXPECT_FALSE(shell->FindWindowByTitle("Other"));
    // The finder saw the latest title asked.
    EXPECT_EQ(asked, "Other");
}

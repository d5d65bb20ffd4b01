#include "app/programlook.h"
#include "app/shellopen.h"
#include "app/startup.h"
#include "controls/dragimage.h"
#include "controls/stateimage.h"
#include "controls/trifacebtn.h"
#include "platform/fonts.h"
#include "platform/termsignal.h"
#include "platform/timer.h"
#include "startmenu.h"
#include "support/screenshots.h"
#include "wizard/base/framebase.h"
#include "wizard/base/navigation.h"
#include "wizard/pages/framelicense.h"
#include "wizard/userguideaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {
const WizardFixture::Files kLicence = {{"License.txt", "The terms.\n"}};
const char* const kLicenceIni = "[Product]\nLicense=License.txt\n";
const char* const kGuideIni =
    "[Product]\nMsgTitle=Box Title\nUserGuide=guide.pdf\nAcrobatReader=reader-setup\n"
    "AcrobatReaderTitle=Reader Setup\n";

// Runs `inside` once the wizard's modal run has started, then returns from the click that opened it.
void OpenWizard(const std::function<void()>& inside) {
    QTimer::singleShot(0, FormMain, [inside] {
        inside();
        WizardFixture::Settle();
    });
    MouseClick(FormAutorun->BtnSetupWizard);
}

// A page that records the messages it is given and answers 77.
class SpyPage : public TFrameBase {
public:
    explicit SpyPage(QWidget* parent) : TFrameBase(parent) { hide(); }
    void WndProc(TMessage& m) override {
        Seen.push_back({static_cast<LPARAM>(m.Msg), static_cast<LPARAM>(m.WParam), m.LParam});
        m.Result = 77;
    }
    std::vector<std::vector<LPARAM>> Seen;
};

// Runs the application's message loop with `start` as its first step; true when the loop ended by itself
// (the program would end there), false when it was still running after 20 s.
bool RunsToTheEnd(const std::function<void()>& start) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    QTimer::singleShot(0, FormAutorun, start);
    return QApplication::exec() == 0;
}
} // namespace

TEST(FormAutorun, ButtonsSitAtTheirPlacesShapedByTheirFaces) {
    WizardFixture m(StartMenu());
    const TFormAutorun& f = *FormAutorun;
    EXPECT_EQ(f.size(), QSize(600, 450));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.ImgBG->geometry(), QRect(0, 0, 600, 450));
    struct Case {
        TTrifaceBtn* Button;
        QRect Bounds;
    };
    for (const Case& c : {Case{f.BtnSetupWizard, {356, 94, 197, 32}}, Case{f.BtnUG, {356, 143, 197, 31}},
                          Case{f.BtnProductReg, {356, 237, 197, 30}}, Case{f.BtnExit, {356, 284, 197, 31}}}) {
        SCOPED_TRACE(c.Button->objectName().toStdString());
        EXPECT_EQ(c.Button->geometry(), c.Bounds);
        EXPECT_TRUE(c.Button->AutoShape());
        EXPECT_FALSE(c.Button->mask().isEmpty());
        EXPECT_FALSE(c.Button->mask().contains(QPoint(0, 0))); // the fuchsia corner is cut away
        EXPECT_EQ(c.Button->FaceOver().cacheKey(), c.Button->FaceDown().cacheKey());
    }
    EXPECT_EQ(f.BtnUG_UG->geometry(), QRect(356, 175, 197, 21));
    EXPECT_EQ(f.BtnUG_QIG->geometry(), QRect(356, 195, 197, 21));
    EXPECT_TRUE(f.BtnUG_UG->isHidden());
    EXPECT_TRUE(f.BtnUG_QIG->isHidden());
    EXPECT_FALSE(f.TimerInstAcrobat->Enabled());
}

TEST(FormAutorun, DocumentationButtonOpensAndClosesTheSubMenu) {
    WizardFixture m(StartMenu());
    TFormAutorun& f = *FormAutorun;
    const QPoint reg = f.BtnProductReg->pos(), exit = f.BtnExit->pos(), wizard = f.BtnSetupWizard->pos();
    MouseClick(f.BtnUG);
    EXPECT_TRUE(f.GuideMenuShown());
    EXPECT_EQ(f.BtnProductReg->pos(), reg + QPoint(0, 48));
    EXPECT_EQ(f.BtnExit->pos(), exit + QPoint(0, 48));
    EXPECT_TRUE(f.BtnUG_UG->isVisible());
    EXPECT_TRUE(f.BtnUG_QIG->isVisible());
    MouseClick(f.BtnUG);
    EXPECT_FALSE(f.GuideMenuShown());
    EXPECT_EQ(f.BtnProductReg->pos(), reg);
    EXPECT_EQ(f.BtnExit->pos(), exit);
    EXPECT_EQ(f.BtnSetupWizard->pos(), wizard);
    EXPECT_TRUE(f.BtnUG_UG->isHidden());
    EXPECT_TRUE(f.BtnUG_QIG->isHidden());
}

// The controls are shown within the window's own show, before the loop runs and paints: the first frame
// holds them, and the documentation sub-menu keeps the state it had.
TEST(FormAutorun, TheFirstShowBringsEveryControlBeforeTheLoopRuns) {
    WizardFixture m(StartMenu());
    for (const bool guideOpen : {false, true}) {
        SCOPED_TRACE(guideOpen ? "documentation menu opened first" : "documentation menu closed");
        TFormAutorun menu; // a second menu, not shown yet
        if (guideOpen) MouseClick(menu.BtnUG);
        for (int round = 0; round < 2; ++round) { // the first show, then the show after the wizard
            menu.show();
            for (QWidget* w : std::initializer_list<QWidget*>{menu.ImgBG, menu.BtnSetupWizard, menu.BtnUG,
                                                              menu.BtnProductReg, menu.BtnExit})
                EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_EQ(menu.BtnUG_UG->isVisible(), guideOpen);
            EXPECT_EQ(menu.BtnUG_QIG->isVisible(), guideOpen);
            menu.hide();
        }
    }
}

// A relative quick guide folder or registration document lies on the disc, beside the ini file, whatever the
// working directory; addresses and absolute paths go as written. What the shell refuses is said at once.
TEST(FormAutorun, QuickGuideAndRegistrationGoToTheShellFromTheDisc) {
    struct Case {
        const char* Ini;
        bool Registration; // which button
        bool ShellWorks;
        std::vector<std::string> Calls; // "{disc}" stands for the disc folder
        std::vector<std::string> Prompts;
    };
    const Case cases[] = {
        {"", false, true, {"explore {disc}QIG"}, {}},
        {"[Product]\nQIG=docs/quick\n", false, true, {"explore {disc}docs/quick"}, {}},
        {"[Product]\nQIG=/srv/quick\n", false, true, {"explore /srv/quick"}, {}},
        {"[Product]\nQIG=docs/quick\n",
         false,
         false,
         {"explore {disc}docs/quick"},
         {"Unable to open {disc}docs/quick."}},
        {"[Product]\nProductReg=https://register.example.com/x\n",
         true,
         true,
         {"open https://register.example.com/x"},
         {}},
        {"[Product]\nProductReg=Register/form.html\n", true, true, {"open {disc}Register/form.html"}, {}},
        {"[Product]\nProductReg=https://register.example.com/x\n[Message]\nER_SHELL_OPEN=No way to %s\n",
         true,
         false,
         {"open https://register.example.com/x"},
         {"No way to https://register.example.com/x"}},
        {"[Product]\nProductReg=\n", true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ini);
        WizardFixture m(StartMenu(c.Ini));
        m.Shell->OpenResult = c.ShellWorks;
        if (c.Registration) {
            MouseClick(FormAutorun->BtnProductReg);
        } else {
            MouseClick(FormAutorun->BtnUG);
            MouseClick(FormAutorun->BtnUG_QIG);
        }
        auto onDisc = [&](std::vector<std::string> texts) {
            for (std::string& t : texts)
                if (const auto at = t.find("{disc}"); at != std::string::npos) t.replace(at, 6, m.Dir.Path());
            return texts;
        };
        EXPECT_EQ(m.Shell->Calls, onDisc(c.Calls));
        EXPECT_EQ(m.Messages(), onDisc(c.Prompts));
    }
}

// The desktop's opener says only after a while that it could not open the folder: the window stays usable
// meanwhile, and then a box says what could not be opened.
TEST(FormAutorun, AnOpenerThatFailsLaterIsToldInABox) {
    WizardFixture m(StartMenu());
    QDir().mkpath(QString::fromStdString(m.Dir.Path("bin")));
    m.Dir.Write("bin/xdg-open", "#!/bin/sh\nsleep 1\nexit 2\n");
    QFile::setPermissions(QString::fromStdString(m.Dir.Path("bin/xdg-open")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(m.Dir.Path("bin")) + ":" + path);
    auto fake = Shell::Install(MakeSystemShell({}, &ShowOpenFailure));
    MouseClick(FormAutorun->BtnUG);
    MouseClick(FormAutorun->BtnUG_QIG);
    EXPECT_TRUE(m.Prompt->Shown.empty()) << "the opener was waited for";
    MouseClick(FormAutorun->BtnUG); // the window still answers
    EXPECT_FALSE(FormAutorun->GuideMenuShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.Prompt->Shown.empty(); }, 10000));
    EXPECT_EQ(m.Messages(), std::vector<std::string>{"Unable to open " + m.Dir.Path("QIG") + "."});
    Shell::Install(std::move(fake));
    qputenv("PATH", path);
}

TEST(FormAutorun, UserGuideResults) {
    struct Case {
        const char* Name;
        bool GuideFile, Associated, OpenOk, StartOk;
        std::deque<int> Answers;
        std::vector<std::string> Prompts;
        bool WatchStarts;
    };
    const std::string failed = "Unable to open the user guide.";
    const std::string install = "Acrobat Reader is not installed. Would you like to install it now?";
    const std::string noSetup = "Unable to find Acrobat Reader setup file.";
    const Case cases[] = {
        {"opened", true, true, true, true, {}, {}, false},
        {"file missing", false, true, true, true, {}, {failed}, false},
        {"open failed", true, true, false, true, {}, {failed}, false},
        {"no reader, No", true, false, true, true, {IDNO}, {install}, false},
        {"no reader, setup missing", true, false, true, false, {IDYES}, {install, noSetup}, false},
        {"no reader, setup started", true, false, true, true, {IDYES}, {install}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WizardFixture m(StartMenu(kGuideIni));
        if (c.GuideFile) m.Dir.Write("guide.pdf", "%PDF-1.4\n");
        m.Shell->Associated = c.Associated;
        m.Shell->OpenResult = c.OpenOk;
        m.Shell->StartResult = c.StartOk;
        m.Prompt->Answers = c.Answers;
        MouseClick(FormAutorun->BtnUG);
        MouseClick(FormAutorun->BtnUG_UG);
        EXPECT_EQ(m.Messages(), c.Prompts);
        for (const auto& shown : m.Prompt->Shown) {
            EXPECT_EQ(shown.Caption, "Box Title");
            EXPECT_EQ(shown.Kind, shown.Text == install ? PromptKind::Question : PromptKind::Information);
        }
        EXPECT_EQ(FormAutorun->TimerInstAcrobat->Enabled(), c.WatchStarts);
        if (c.WatchStarts) {
            EXPECT_EQ(FormAutorun->TimerInstAcrobat->Interval(), 10000u);
            EXPECT_EQ(m.Shell->Calls.back(), "start " + m.Dir.Path("reader-setup"));
        }
        if (c.Answers == std::deque<int>{IDNO}) {
            // No changes nothing: the next click asks again.
            m.Prompt->Answers = {IDNO};
            MouseClick(FormAutorun->BtnUG_UG);
            EXPECT_EQ(m.Messages(), (std::vector<std::string>{install, install}));
        }
    }
}

// The watch checks 10 s after the start, then every second while the installer's window is up; the
// fourth check without it opens the guide, silently even when that fails again.
TEST(FormAutorun, InstallerWatchOpensTheGuideOnTheFourthMiss) {
    for (int windowUpFor : {0, 3}) {
        SCOPED_TRACE(windowUpFor);
        WizardFixture m(StartMenu(kGuideIni));
        m.Dir.Write("guide.pdf", "%PDF-1.4\n");
        m.Shell->Associated = false;
        TickClock::SetTimeScale(1000);
        TTimer* timer = FormAutorun->TimerInstAcrobat;
        std::vector<unsigned> intervals; // the timer's interval at each check
        m.Shell->FindWindow = [&](const std::string& title) {
            EXPECT_EQ(title, "Reader Setup");
            intervals.push_back(timer->Interval());
            return static_cast<int>(intervals.size()) <= windowUpFor;
        };
        MouseClick(FormAutorun->BtnUG);
        MouseClick(FormAutorun->BtnUG_UG);
        ASSERT_TRUE(timer->Enabled());
        // Asked again while the watch runs: no second question.
        MouseClick(FormAutorun->BtnUG_UG);
        EXPECT_EQ(m.Prompt->Shown.size(), 1u);

        ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->Enabled(); }, 10000));
        std::vector<unsigned> expected(static_cast<size_t>(windowUpFor + 4), 1000u);
        expected[0] = 10000u;
        if (windowUpFor == 0) expected = {10000u, 10000u, 10000u, 10000u};
        EXPECT_EQ(intervals, expected);
        EXPECT_EQ(FormAutorun->UserGuide->InstallerMisses, 0);
        EXPECT_EQ(m.Prompt->Shown.size(), 1u);
        // The guide was tried once more after the watch: three associations asked in all.
        EXPECT_EQ(
            std::count(m.Shell->Calls.begin(), m.Shell->Calls.end(), "assoc " + m.Dir.Path("guide.pdf")), 3);
    }
}

TEST(FormAutorun, NavigationAndEngineMessagesReachTheWizardSynchronously) {
    WizardFixture m(StartMenu("[Setting]\nSkipLicense=1\n"));
    ASSERT_EQ(FormMain->CurFrame(), FormMain->Page(PageId::Tutorial));
    // Back from the first tutorial closes the wizard: the move happens inside the send.
    SendMessage(FormAutorun, UM_PAGE_NAV, NAV_BACK, 0);
    EXPECT_EQ(FormMain->result(), 2);

    auto* page = new SpyPage(FormMain);
    ASSERT_TRUE(FormMain->SwitchFrame(page, DIR_FORWARD, 0));
    for (unsigned msg : {WM_APP + 102, WM_APP + 103, WM_APP + 104}) {
        EXPECT_EQ(SendMessage(FormAutorun, msg, 7, 9), 77);
        ASSERT_FALSE(page->Seen.empty());
        EXPECT_EQ(page->Seen.back(), (std::vector<LPARAM>{static_cast<LPARAM>(msg), 7, 9}));
    }
    EXPECT_EQ(page->Seen.size(), 3u);
    SendMessage(FormAutorun, WM_APP + 101, 7, 9); // not the wizard's
    EXPECT_EQ(page->Seen.size(), 3u);
}

// The start menu is pictures only, and the wizard is a shell until it is opened: the menu shows without a
// font loaded, a page made or the wizard's background decoded. A caption from the ini file is text, so it
// brings the font in; opening the wizard brings the font, the background and the first page.
TEST(FormAutorun, TheMenuShowsWithoutFontOrPagesUntilTextIsNeeded) {
    struct Case {
        const char* Ini;
        bool FontWithTheMenu;
    };
    for (const Case& c : {Case{kLicenceIni, false},
                          Case{"[Product]\nLicense=License.txt\n[FormAutorun]\nBtnExit=Quit\n", true}}) {
        SCOPED_TRACE(c.Ini);
        ProgramLook look(FontLoad::OnFirstText);
        WizardOptions options = StartMenu(c.Ini, kLicence);
        options.Started = false;
        WizardFixture m(options);
        EXPECT_EQ(ProgramFontInUse(), c.FontWithTheMenu);
        for (int id = static_cast<int>(PageId::Welcome); id <= static_cast<int>(PageId::Tutorial2); ++id)
            EXPECT_EQ(FormMain->PageIfMade(static_cast<PageId>(id)), nullptr) << id;
        EXPECT_TRUE(FormMain->ImgBG->pixmap().isNull());
        bool fontAtOpening = false;
        OpenWizard([&] {
            fontAtOpening = ProgramFontInUse() && QApplication::font().family() == AppFontFamily();
            PostPageNav(NAV_BACK); // Back on the licence page
        });
        EXPECT_TRUE(fontAtOpening);
        EXPECT_EQ(FormMain->CurFrame(), FormMain->PageIfMade(PageId::License));
        EXPECT_FALSE(FormMain->ImgBG->pixmap().isNull());
    }
}

TEST(FormAutorun, WizardBackReturnsToTheMenuAndCanBeOpenedAgain) {
    WizardFixture m(StartMenu(kLicenceIni, kLicence));
    ASSERT_EQ(FormMain->CurFrame(), FormMain->Page(PageId::License));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        bool menuHidden = false, wizardShown = false;
        OpenWizard([&] {
            menuHidden = FormAutorun->isHidden();
            wizardShown = FormMain->isVisible();
            PostPageNav(NAV_BACK); // Back on the licence page
        });
        EXPECT_TRUE(menuHidden);
        EXPECT_TRUE(wizardShown);
        EXPECT_EQ(FormMain->result(), 2);
        EXPECT_TRUE(FormAutorun->isVisible());
        EXPECT_FALSE(FormMain->isVisible());
        EXPECT_EQ(FormMain->CurFrame(), FormMain->Page(PageId::License));
    }
}

TEST(FormAutorun, LeavingTheWizardWithYesEndsTheProgram) {
    WizardFixture m(StartMenu(kLicenceIni, kLicence));
    m.Prompt->Answers = {IDNO, IDYES};
    bool stayedAfterNo = false;
    EXPECT_TRUE(RunsToTheEnd([&] {
        OpenWizard([&] {
            PostPageNav(NAV_EXIT);
            WizardFixture::Settle();
            stayedAfterNo = FormMain->isVisible() && FormMain->CurFrame() == FormMain->Page(PageId::License);
            PostPageNav(NAV_EXIT);
        });
    }));
    EXPECT_TRUE(stayedAfterNo);
    EXPECT_EQ(FormMain->result(), 1);
    EXPECT_FALSE(FormAutorun->isVisible());
    EXPECT_EQ(m.Prompt->Shown.size(), 2u);
    EXPECT_EQ(m.Prompt->Shown[0].Text, "Do you want to exit the Setup Wizard?");
}

TEST(FormAutorun, ExitButtonEndsTheProgram) {
    WizardFixture m(StartMenu());
    EXPECT_TRUE(RunsToTheEnd([] { MouseClick(FormAutorun->BtnExit); }));
    EXPECT_FALSE(FormAutorun->isVisible());
}

TEST(FormAutorun, AStopRequestEndsTheProgramFromInsideTheWizardWithoutAQuestion) {
    WizardFixture m(StartMenu(kLicenceIni, kLicence));
    TermSignals::Catch();
    TermSignals::Watch(EndOnStopRequest);
    bool wizardWasOpen = false;
    EXPECT_TRUE(RunsToTheEnd([&] {
        OpenWizard([&] {
            wizardWasOpen = FormMain->isVisible();
            std::raise(SIGTERM);
        });
    }));
    TermSignals::Release();
    EXPECT_TRUE(wizardWasOpen);
    EXPECT_TRUE(m.Prompt->Shown.empty()) << m.Prompt->Shown.front().Text;
}

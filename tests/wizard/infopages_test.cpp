// The licence, tutorial and welcome pages inside the wizard window: the licence box, the acceptance,
// the skip settings in both directions and the welcome page's user guide action.
#include "app/globalvar.h"
#include "controls/trifacebtn.h"
#include "platform/tickclock.h"
#include "platform/timer.h"
#include "support/wizardfixture.h"
#include "wizard/base/navigation.h"
#include "wizard/pages/framelicense.h"
#include "wizard/pages/frametutorial.h"
#include "wizard/pages/frametutorial2.h"
#include "wizard/pages/framewelcome.h"
#include "wizard/userguideaction.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <string>

namespace {
using Files = WizardFixture::Files;

// The ini names the licence file under [Product], and kLicence puts that file in the disc folder,
// so the licence page has "first terms" to show.
const char* const kLicenceIni = "[Product]\nLicense=License.txt\n";
const Files kLicence = {{"License.txt", "first terms"}};

// The wizard as the user meets these pages: shown from its first move, the licence box unticked, a fake
// shell; the disc folder holds `ini` and `files` only.
WizardOptions InfoWizard(const std::string& ini, const Files& files = {}) {
    // The wizard is built from these options. The ini text and the disc files become the folder
    // the wizard reads on start.
    WizardOptions options;
    options.Ini = ini;
    options.Disc = files;
    // Accepted is false, so each test starts before acceptance. The checks of
    // g_Var.LicenseAccepted rely on that starting state.
    options.FakeShell = options.Shown = true;
    options.Accepted = false;
    return options;
}

} // namespace

TEST(LicencePage, BoxShowsTheFileAndNextWaitsForTheTick) {
    WizardFixture w(InfoWizard(kLicenceIni, kLicence));
    TFrameLicense* page = w.Form->FrameLicense1;
    ASSERT_EQ(w.CurrentPage(), page);
    EXPECT_TRUE(page->REdtLicense->isReadOnly());
    EXPECT_EQ(page->REdtLicense->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(page->REdtLicense->toPlainText(), QStringLiteral("first terms"));
    EXPECT_FALSE(page->ChkAccept->isChecked());
    EXPECT_FALSE(page->BtnNext->isEnabled());

    // Each click on the box toggles Next, so ticking, unticking and ticking again must leave Next
    // enabled.
    MouseClick(page->ChkAccept);
    EXPECT_TRUE(page->BtnNext->isEnabled());
    MouseClick(page->ChkAccept); // unticked again: Next is disabled again
    EXPECT_FALSE(page->BtnNext->isEnabled());
    MouseClick(page->ChkAccept);
    // Ticking the box alone does not record acceptance. Only leaving the page forward by Next sets
    // LicenseAccepted.
    EXPECT_FALSE(g_Var.LicenseAccepted);
    MouseClick(page->BtnNext);
    w.Settle();
    EXPECT_EQ(w.CurrentPage(), w.Form->Page(PageId::Tutorial));
    EXPECT_TRUE(g_Var.LicenseAccepted);
}

TEST(LicencePage, ANextRequestWhileUntickedChangesNothing) {
    WizardFixture w(InfoWizard(kLicenceIni, kLicence));
    TFrameLicense* page = w.Form->FrameLicense1;
    ASSERT_EQ(w.CurrentPage(), page);
    // Nav(NAV_NEXT) goes round the disabled button. The page itself must refuse the move: nothing
    // is hidden, ticked or re-read.
    w.Nav(NAV_NEXT); // from elsewhere than the disabled button
    EXPECT_EQ(w.CurrentPage(), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(w.Form->Page(PageId::Tutorial)->isHidden());
    EXPECT_FALSE(page->ChkAccept->isChecked());
    EXPECT_FALSE(page->BtnNext->isEnabled());
    EXPECT_FALSE(g_Var.LicenseAccepted);
    EXPECT_EQ(page->REdtLicense->toPlainText(), QStringLiteral("first terms"));
}

TEST(LicencePage, RichTextShowsFormattedPlainTextAsWritten) {
    struct Case {
        const char* Name;
        std::string Content;
        QString Text;
        bool FirstWordBold;
    };
    // The first case starts with the rich-text header, so it is read with its formatting. The
    // second has braces but no header, so it is shown exactly as written. The third holds
    // non-ASCII bytes that the box must show as the expected characters.
    const Case cases[] = {
        {"rich text", "{\\rtf1\\ansi \\b Terms\\b0  of use\\par end}", QStringLiteral("Terms of use\nend"),
         true},
        {"plain text", "{\\b Terms} of use\nend", QStringLiteral("{\\b Terms} of use\nend"), false},
        {"plain Big5 text", "Terms \xa4\xa4\xa4\xe5", QStringLiteral("Terms 中文"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WizardFixture w(InfoWizard("[Product]\nLicense=terms.dat\n", {{"terms.dat", c.Content}}));
        ASSERT_EQ(w.CurrentPage(), w.Form->FrameLicense1);
        QTextEdit* box = w.Form->FrameLicense1->REdtLicense;
        EXPECT_EQ(box->toPlainText(), c.Text);
        // The cursor is placed at position 1, and charFormat() gives the format of the character
        // before it. So this reads the weight of the first letter.
        QTextCursor cursor(box->document());
        cursor.setPosition(1);
        EXPECT_EQ(cursor.charFormat().fontWeight() >= QFont::Bold, c.FirstWordBold);
    }
}

TEST(LicencePage, ReadAgainOnEachForwardEntryUntilAccepted) {
    WizardFixture w(InfoWizard(kLicenceIni, kLicence));
    TFrameLicense* page = w.Form->FrameLicense1;
    MouseClick(page->ChkAccept);
    // The test switches straight back to the welcome page, so the licence page is entered forward
    // again by Start.
    ASSERT_TRUE(w.Form->SwitchFrame(w.Form->Page(PageId::Welcome), DIR_BACKWARD, 0));
    // The file is changed on disc, so the box can only show "second terms" if the page reads the
    // file again on entry.
    w.Dir.Write("License.txt", "second terms");
    MouseClick(w.Form->FrameWelcome1->BtnStart);
    w.Settle();
    ASSERT_EQ(w.CurrentPage(), page);
    EXPECT_EQ(page->REdtLicense->toPlainText(), QStringLiteral("second terms"));
    // Re-entering before acceptance also clears the tick. Next stays disabled until the new text
    // is accepted.
    EXPECT_FALSE(page->ChkAccept->isChecked());
    EXPECT_FALSE(page->BtnNext->isEnabled());

    MouseClick(page->ChkAccept);
    MouseClick(page->BtnNext);
    w.Settle();
    ASSERT_EQ(w.CurrentPage(), w.Form->Page(PageId::Tutorial));
    // Accepted: the page passes itself over, with the box still ticked and the text not read again.
    ASSERT_TRUE(w.Form->SwitchFrame(w.Form->Page(PageId::Welcome), DIR_BACKWARD, 0));
    // After acceptance the file is changed again. The box must still show "second terms", because
    // an accepted page is not read again.
    w.Dir.Write("License.txt", "third terms");
    w.Nav(NAV_NEXT);
    EXPECT_EQ(w.CurrentPage(), w.Form->Page(PageId::Tutorial));
    EXPECT_TRUE(page->ChkAccept->isChecked());
    EXPECT_EQ(page->REdtLicense->toPlainText(), QStringLiteral("second terms"));
}

TEST(InfoPages, SkipSettingsGoingForward) {
    struct Case {
        const char* Name;
        std::string Ini;
        Files Disc;
        PageId Shown;
        bool Accepted;
    };
    // A missing licence setting or a missing licence file counts as accepted, just like
    // SkipLicense. SkipTutorial alone still stops on the unaccepted licence page.
    const Case cases[] = {
        {"nothing skipped", kLicenceIni, kLicence, PageId::License, false},
        {"no licence configured", "", {}, PageId::Tutorial, true},
        {"licence file missing", "[Product]\nLicense=gone.txt\n", kLicence, PageId::Tutorial, true},
        {"licence skipped", std::string(kLicenceIni) + "[Setting]\nSkipLicense=1\n", kLicence,
         PageId::Tutorial, true},
        {"tutorials skipped", std::string(kLicenceIni) + "[Setting]\nSkipTutorial=1\n", kLicence,
         PageId::License, false},
        {"both skipped", std::string(kLicenceIni) + "[Setting]\nSkipLicense=1\nSkipTutorial=1\n", kLicence,
         PageId::DevList, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WizardFixture w(InfoWizard(c.Ini, c.Disc));
        EXPECT_EQ(w.Current(), c.Shown);
        EXPECT_EQ(g_Var.LicenseAccepted, c.Accepted);
        // Exactly one page frame may be visible. Any page that was passed over must also have been
        // hidden.
        int shown = 0;
        for (TFrameBase* page : w.Form->findChildren<TFrameBase*>())
            shown += page->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 1);
    }
}

TEST(InfoPages, TutorialsSkippedGoingBackEndTheWizardWithResultTwo) {
    WizardFixture w(InfoWizard("[Setting]\nSkipLicense=1\nSkipTutorial=1\n"));
    ASSERT_EQ(w.CurrentPage(), w.Form->Page(PageId::DevList));
    // Going back from the device list passes over both tutorials. With nothing before the first
    // tutorial, the wizard closes with result 2.
    w.Nav(NAV_BACK);
    // Both tutorial pages passed back: the first one closed the wizard and stays current.
    EXPECT_EQ(w.Form->result(), 2);
    EXPECT_FALSE(w.Form->isVisible());
    EXPECT_EQ(w.CurrentPage(), w.Form->Page(PageId::Tutorial));
    // The passed-over second tutorial keeps no previous page.
    EXPECT_EQ(w.Form->Page(PageId::Tutorial2)->PrevFrame(), nullptr);
}

TEST(InfoPages, SkipSettingIsReadOnEveryEntry) {
    WizardFixture w(InfoWizard(""));
    ASSERT_EQ(w.CurrentPage(), w.Form->Page(PageId::Tutorial));
    // Setup.ini is rewritten between moves. The skip setting must therefore be read on each entry,
    // not once at start.
    w.Dir.Write("Setup.ini", "[Setting]\nSkipTutorial=1\n");
    w.Nav(NAV_NEXT); // the second tutorial now passes itself over
    EXPECT_EQ(w.CurrentPage(), w.Form->Page(PageId::DevList));
    // Clearing the setting before going back makes the second tutorial show itself again.
    w.Dir.Write("Setup.ini", "");
    w.Nav(NAV_BACK);
    EXPECT_EQ(w.CurrentPage(), w.Form->Page(PageId::Tutorial2));
    EXPECT_TRUE(w.Form->Page(PageId::Tutorial2)->isVisible());
}

TEST(WelcomePage, ButtonsPostTheirMoves) {
    WizardFixture w(InfoWizard(kLicenceIni, kLicence));
    TFrameWelcome* page = w.Form->FrameWelcome1;
    ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_BACKWARD, 0));
    EXPECT_TRUE(page->BtnUG->isHidden());
    // The scripted prompt answers No to the exit question, so the wizard stays on the welcome
    // page.
    w.Prompt->Answers = {IDNO};
    MouseClick(page->BtnExit);
    w.Settle();
    ASSERT_EQ(w.Prompt->Shown.size(), 1u);
    EXPECT_EQ(w.Prompt->Shown[0].Text, "Do you want to exit the Setup Wizard?");
    EXPECT_EQ(w.CurrentPage(), page);
    // Start moves forward to the licence page, because the licence is not yet accepted.
    MouseClick(page->BtnStart);
    w.Settle();
    EXPECT_EQ(w.CurrentPage(), w.Form->FrameLicense1);
}

// The welcome page runs the user guide action of the start menu with its own watch and counter.
TEST(WelcomePage, UserGuideActionWithItsOwnInstallerWatch) {
    WizardFixture w(
        InfoWizard("[Product]\nUserGuide=guide.pdf\nAcrobatReader=setup.bin\n", {{"guide.pdf", "%PDF"}}));
    TFrameWelcome* page = w.Form->FrameWelcome1;
    // A second action with its own miss count shows that the page's watch does not share state
    // with the start menu's.
    TUserGuideAction other(nullptr); // the start menu's, half-way through a watch of its own
    other.InstallerMisses = 2;
    // The fake shell reports no association. The action then offers the installer named by
    // AcrobatReader, and the prompt's first answer leads to the "start" call.
    w.Shell->Associated = false;
    int checks = 0;
    // The window search always fails, so the watch only counts misses until it stops. checks
    // records how many times it looked.
    w.Shell->FindWindow = [&](const std::string&) {
        ++checks;
        return false;
    };
    TickClock::SetTimeScale(1000);
    page->BtnUG->click(); // hidden on the page, but the action is there
    ASSERT_EQ(w.Prompt->Shown.size(), 1u);
    EXPECT_EQ(w.Prompt->Shown[0].Text, "Acrobat Reader is not installed. Would you like to install it now?");
    EXPECT_EQ(w.Shell->Calls.back(), "start " + w.Dir.Path("setup.bin"));
    ASSERT_TRUE(page->TimerInstAcrobat->Enabled());
    // The page's own timer runs with a 10000 ms interval, while the other action's timer stays
    // off.
    EXPECT_EQ(page->TimerInstAcrobat->Interval(), 10000u);
    EXPECT_FALSE(other.TimerInstAcrobat->Enabled());

    // The watch ends after four failed checks. It resets its own miss count to 0 and leaves the
    // other's at 2, and shows no further prompt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->TimerInstAcrobat->Enabled(); }, 10000));
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(page->UserGuide->InstallerMisses, 0);
    EXPECT_EQ(other.InstallerMisses, 2);
    EXPECT_EQ(w.Prompt->Shown.size(), 1u);
}

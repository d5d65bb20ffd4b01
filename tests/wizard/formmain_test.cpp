/*
 * Tests the wizard's main form: page switching through the TFrameBase hooks, the exit, back and
 * next navigation, the passing of engine messages to the current page, the static-address route
 * and the fallback for a button face that cannot be used. The two spy pages push text records into
 * a vector the test owns, and each test compares that vector with the order it expects. Every test
 * builds its own WizardFixture, which starts on the licence page. Spy pages are children of the
 * form and start hidden, so only SwitchFrame can show them.
 */
#include "app/formres.h"
#include "controls/trifacebtn.h"
#include "support/wizardfixture.h"
#include "wizard/base/framebase.h"
#include "wizard/base/navigation.h"
#include "wizard/pages/framelicense.h"
#include "wizard/pages/framesetupmethod.h"
#include "wizard/pages/framesetwlmethod.h"
#include "wizard/pages/framesuccess.h"
#include "wizard/pages/frametutorial2.h"
#include "wizard/pages/framewpsmethod.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A page that records every hook and message, and refuses moves when told.
class SpyPage : public TFrameBase {
public:
    // The log is held by reference, so the test's vector must outlive the page; the form owns the
    // page as its parent.
    SpyPage(QWidget* parent, std::vector<std::string>& log, const char* name)
        : TFrameBase(parent), m_log(log) {
        setObjectName(QString::fromLatin1(name));
        hide();
    }
    bool RefuseEnter = false, RefuseLeave = false;
    // The call is recorded before the refusal is applied, so a refused entry still shows in the
    // log.
    bool CanEnter(TFrameBase* from, int dir, LPARAM p) override {
        record("CanEnter", dir, p);
        return !RefuseEnter && TFrameBase::CanEnter(from, dir, p);
    }
    void AfterEnter(TFrameBase*, int dir, LPARAM p) override { record("AfterEnter", dir, p); }
    bool CanLeave(TFrameBase* to, int dir, LPARAM p) override {
        record("CanLeave", dir, p);
        return !RefuseLeave && TFrameBase::CanLeave(to, dir, p);
    }
    void AfterLeave(TFrameBase*, int dir, LPARAM p) override { record("AfterLeave", dir, p); }
    // Records the message number as an offset from WM_APP: WM_APP + 102 sent with 3 and 1 becomes
    // "A msg 102 3 1". It answers 99 and does not pass the message on.
    void WndProc(TMessage& m) override {
        m_log.push_back(name() + " msg " + std::to_string(m.Msg - WM_APP) + " " + std::to_string(m.WParam) +
                        " " + std::to_string(m.LParam));
        m.Result = 99;
    }

private:
    std::string name() const { return objectName().toStdString(); }
    // The record ends with whether the page was visible when the hook ran; the tests' expectations
    // show forward as 0 and backward as 1, so "B CanEnter 0 5 hidden" is a forward entry with
    // parameter 5 onto a page not yet shown.
    void record(const char* hook, int dir, LPARAM p) {
        m_log.push_back(name() + " " + hook + " " + std::to_string(dir) + " " + std::to_string(p) +
                        (isHidden() ? " hidden" : " shown"));
    }
    std::vector<std::string>& m_log;
};

// A page that records its entry steps and starts the keyboard on its edit box, below a button that would
// otherwise take the focus first.
class StepPage : public TFrameBase {
public:
    // The button sits above the edit box, so ordinary focus order would pick it; the FirstFocus
    // override is what moves the keyboard to Edit.
    StepPage(QWidget* parent, std::vector<std::string>& log) : TFrameBase(parent), m_log(log) {
        setGeometry(0, 105, 600, 323);
        (new QPushButton(QStringLiteral("Top"), this))->setGeometry(10, 10, 80, 21);
        Edit = new QLineEdit(this);
        Edit->setGeometry(10, 60, 120, 21);
        hide();
    }
    QLineEdit* Edit;

protected:
    // Both steps record visibility, which lets the test prove they run while the page is still
    // hidden.
    void EnterForward() override { record("EnterForward"); }
    void ShowAfresh() override { record("ShowAfresh"); }
    QWidget* FirstFocus() const override { return Edit; }

private:
    void record(const char* step) {
        m_log.push_back(std::string(step) + (isHidden() ? " hidden" : " shown"));
    }
    std::vector<std::string>& m_log;
};
} // namespace

TEST(FormMain, FirstMoveShowsTheLicencePageNeverTheWelcomePage) {
    WizardFixture w;
    // The fixture's first move lands on the licence page, and the count below checks that no other
    // page is visible alongside it.
    EXPECT_EQ(w.Form->CurFrame(), static_cast<TFrameBase*>(w.Form->FrameLicense1));
    EXPECT_FALSE(w.Form->FrameLicense1->isHidden());
    int shown = 0;
    for (TFrameBase* page : w.Form->findChildren<TFrameBase*>())
        shown += page->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(g_Var.DeviceMode, 1); // the device mode page starts the wizard in access-point mode
}

TEST(FormMain, SwitchFrameCallsTheHooksInOrder) {
    WizardFixture w;
    std::vector<std::string> log;
    auto* a = new SpyPage(w.Form.get(), log, "A");
    auto* b = new SpyPage(w.Form.get(), log, "B");
    // The first switch makes A current, so the second switch has a page to leave.
    ASSERT_TRUE(w.Form->SwitchFrame(a, DIR_FORWARD, 0));
    log.clear();
    ASSERT_TRUE(w.Form->SwitchFrame(b, DIR_FORWARD, 5));
    // The old page is asked to leave, then the new page, still hidden, to enter; A is hidden
    // before its AfterLeave and B shown before its AfterEnter.
    const std::vector<std::string> expected = {"A CanLeave 0 5 shown", "B CanEnter 0 5 hidden",
                                               "A AfterLeave 0 5 hidden", "B AfterEnter 0 5 shown"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(b->PrevFrame(), a);
    log.clear();
    // Switching to the page already current returns true without calling any hook.
    EXPECT_TRUE(w.Form->SwitchFrame(b, DIR_FORWARD, 0)); // already current: nothing happens
    EXPECT_TRUE(log.empty());
}

// The forward step runs on forward entries only, both steps before the page shows; the keyboard starts on
// the page's first focus either way.
TEST(FormMain, EntryStepsRunBeforeThePageShowsAndItsFirstFocusIsTaken) {
    struct Case {
        int Direction;
        std::vector<std::string> Log;
    } cases[] = {
        {DIR_FORWARD, {"EnterForward hidden", "ShowAfresh hidden"}},
        {DIR_BACKWARD, {"ShowAfresh hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Direction);
        WizardFixture w;
        // The form must be shown for focusWidget to report the edit box.
        w.Show();
        std::vector<std::string> log;
        auto* page = new StepPage(w.Form.get(), log);
        ASSERT_TRUE(w.Form->SwitchFrame(page, c.Direction, 0));
        EXPECT_EQ(log, c.Log);
        EXPECT_EQ(w.Form->focusWidget(), page->Edit);
    }
}

TEST(FormMain, RefusedMovesChangeNothing) {
    struct Case {
        bool RefuseLeave, RefuseEnter;
        std::vector<std::string> Log;
        bool PrevKept; // a page that agreed to leave backward has forgotten where it came from
    } cases[] = {
        {true, false, {"A CanLeave 1 0 shown"}, true},
        {false, true, {"A CanLeave 1 0 shown", "B CanEnter 1 0 hidden"}, false},
    };
    for (const auto& c : cases) {
        WizardFixture w;
        std::vector<std::string> log;
        auto* a = new SpyPage(w.Form.get(), log, "A");
        auto* b = new SpyPage(w.Form.get(), log, "B");
        w.Form->SwitchFrame(a, DIR_FORWARD, 0);
        log.clear();
        a->RefuseLeave = c.RefuseLeave;
        b->RefuseEnter = c.RefuseEnter;
        // A refused move returns false, and A stays current and visible whichever side refused.
        EXPECT_FALSE(w.Form->SwitchFrame(b, DIR_BACKWARD, 0));
        EXPECT_EQ(log, c.Log);
        EXPECT_EQ(w.Form->CurFrame(), a);
        EXPECT_FALSE(a->isHidden());
        EXPECT_TRUE(b->isHidden());
        // When only B refuses, A has already agreed to leave backward and cleared its PrevFrame,
        // even though it stays current.
        EXPECT_EQ(a->PrevFrame() != nullptr, c.PrevKept);
    }
}

TEST(FormMain, ExitAskedNoKeepsEverythingYesEndsWithResultOne) {
    WizardFixture w;
    std::vector<std::string> log;
    auto* a = new SpyPage(w.Form.get(), log, "A");
    w.Form->SwitchFrame(a, DIR_FORWARD, 0);
    log.clear();
    // The scripted answers are used in order: the first exit gets No, the second Yes.
    w.Prompt->Answers = {IDNO, IDYES};
    w.Form->setResult(0);
    w.Nav(NAV_EXIT);
    ASSERT_EQ(w.Prompt->Shown.size(), 1u);
    EXPECT_EQ(w.Prompt->Shown[0].Text, "Do you want to exit the Setup Wizard?");
    EXPECT_EQ(w.Prompt->Shown[0].Kind, PromptKind::Question);
    EXPECT_EQ(w.Form->result(), 0);
    w.Nav(NAV_EXIT);
    EXPECT_EQ(w.Form->result(), 1);
    EXPECT_EQ(w.Form->CurFrame(), a);
    EXPECT_TRUE(log.empty()); // no page hook runs on exit
}

TEST(FormMain, BackFromTheFirstPagesEndsWithResultTwoAndKeepsThePage) {
    WizardFixture w;
    w.Form->setResult(0);
    // Back from the licence page sets result 2 and does not change the page.
    w.Nav(NAV_BACK);
    EXPECT_EQ(w.Form->result(), 2);
    EXPECT_EQ(w.Form->CurFrame(), static_cast<TFrameBase*>(w.Form->FrameLicense1));
    w.Nav(42); // unknown navigation values are ignored
    EXPECT_EQ(w.Form->CurFrame(), static_cast<TFrameBase*>(w.Form->FrameLicense1));
}

TEST(FormMain, EngineMessagesReachTheCurrentPageSynchronously) {
    WizardFixture w;
    std::vector<std::string> log;
    auto* a = new SpyPage(w.Form.get(), log, "A");
    w.Form->SwitchFrame(a, DIR_FORWARD, 0);
    log.clear();
    // Of the five messages, WM_APP + 101 to WM_APP + 105, only 102, 103 and 104 reach the page.
    // SendMessage is synchronous, so the log is complete when the loop ends.
    for (unsigned m : {WM_APP + 101, WM_APP + 102, WM_APP + 103, WM_APP + 104, WM_APP + 105})
        SendMessage(w.Form.get(), m, 3, 1);
    const std::vector<std::string> expected = {"A msg 102 3 1", "A msg 103 3 1", "A msg 104 3 1"};
    EXPECT_EQ(log, expected);
}

TEST(FormMain, StaticIPChoiceRoutesAndCopiesTheRecords) {
    WizardFixture w;
    g_Var.DeviceMode = 1;
    g_Var.SetupType = 0;
    // Known device values, and an empty NewIPSetting, let the copy made on the second move be
    // seen.
    g_Var.IPSetting = {0, 0xC0A80102, 0xFFFFFF00, 0xC0A80101, 0, 0};
    g_Var.NewIPSetting = {};
    CopyText(g_Var.WlProfile.SSID, "from device");
    w.Form->SwitchFrame(w.Form->FrameSetupMethod1, DIR_FORWARD, 0);
    w.Form->FrameSetupMethod1->RBtnSetIP->setChecked(true);
    // With the fixed-address button checked, Next goes to the address page and leaves SetupType at
    // 0. The next Next reaches SetWlMethod, sets SetupType to 1 and copies the address and
    // wireless records into their New counterparts.
    w.Nav(NAV_NEXT);
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::DevIPCfg);
    EXPECT_EQ(g_Var.SetupType, 0);
    w.Nav(NAV_NEXT);
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::SetWlMethod);
    EXPECT_EQ(g_Var.SetupType, 1);
    EXPECT_EQ(g_Var.NewIPSetting, g_Var.IPSetting);
    EXPECT_EQ(FieldText(g_Var.NewWlProfile.SSID), "from device");
    w.Nav(NAV_BACK); // static IP chosen: back to the IP page
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::DevIPCfg);
}

TEST(FormMain, BackFromWpsInAccessPointModeEntersTheMethodPageForward) {
    WizardFixture w;
    g_Var.DeviceMode = 1;
    w.Form->SwitchFrame(w.Form->FrameWPSMethod1, DIR_FORWARD, 0);
    // Back from the WPS page in access-point mode lands on the method page with the WPS page as
    // its PrevFrame, as a forward entry would leave it.
    w.Nav(NAV_BACK);
    EXPECT_EQ(w.Form->CurFrame(), static_cast<TFrameBase*>(w.Form->FrameSetWlMethod1));
    EXPECT_EQ(w.Form->FrameSetWlMethod1->PrevFrame(), static_cast<TFrameBase*>(w.Form->FrameWPSMethod1));
}

TEST(FormMain, PageButtonsPostTheirNavigation) {
    WizardFixture w;
    w.Form->SwitchFrame(w.Form->FrameSuccess1, DIR_FORWARD, 0);
    g_Var.DeviceMode = 1;
    w.Form->FrameSuccess1->BtnBack->click(); // posts, so nothing moves until the message arrives
    EXPECT_EQ(w.Form->CurFrame(), static_cast<TFrameBase*>(w.Form->FrameSuccess1));
    // Delivers the posted navigation; with DeviceMode 1, back from the success page goes to
    // WlModeSel.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::WlModeSel);
}

// A replacement button face without a single opaque pixel cannot shape a button. The wizard is still built,
// with every page, on the built-in face, and the error is shown once.
TEST(FormMain, AnUnusableButtonFaceFallsBackToTheBuiltInOne) {
    TestDir dir;
    // A face the buttons' 85 by 21 size, filled with fuchsia, gives the face no opaque pixel, as
    // the test's premise requires.
    QImage fuchsia(85, 21, QImage::Format_RGB32);
    fuchsia.fill(QColor(0xFF, 0x00, 0xFF));
    ASSERT_TRUE(fuchsia.save(QString::fromStdString(dir.Path("flat.bmp"))));
    // The ini names the file as the replacement for ImgBtnN, and LoadConfig reads it from the test
    // directory.
    dir.Write("Setup.ini", "[FormRes_TImage]\nImgBtnN=flat.bmp\n");
    g_Var.LoadConfig(dir.Path("Setup"));
    CScriptedPromptGuard prompt;
    FormRes = new TFormRes(nullptr);
    // Before the form is built, the loaded face is still the fuchsia one; the fallback happens
    // only once buttons are made.
    ASSERT_EQ(FormRes->Image("ImgBtnN").pixelColor(0, 10), QColor(0xFF, 0x00, 0xFF));
    auto form = std::make_unique<TFormMain>();
    // Requests every page from Welcome through Tutorial2, so each page and its buttons are built
    // and the error can be counted across all of them.
    for (int id = static_cast<int>(PageId::Welcome); id <= static_cast<int>(PageId::Tutorial2); ++id)
        form->Page(static_cast<PageId>(id)); // each page is made when first needed
    ASSERT_EQ(prompt->Shown.size(), 1u);
    EXPECT_EQ(prompt->Shown[0].Kind, PromptKind::Error);
    EXPECT_EQ(prompt->Shown[0].Text, "Failed to create region.");
    // After the failure, the face is replaced by the built-in one, so the buttons below shape from
    // it.
    EXPECT_EQ(FormRes->Image("ImgBtnN"), TFormRes::BuiltInImage("ImgBtnN"));
    for (TTrifaceBtn* button : form->findChildren<TTrifaceBtn*>()) {
        EXPECT_TRUE(button->AutoShape()) << button->objectName().toStdString();
        EXPECT_EQ(button->size(), QSize(85, 21));
    }
    EXPECT_NE(form->FrameTutorial21, nullptr);
    // The form is destroyed first; FormRes is then deleted and set to null, so later tests do not
    // find it.
    form.reset();
    delete FormRes;
    FormRes = nullptr;
}

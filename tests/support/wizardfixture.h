// A wizard window built on a fresh disc folder, receiving its own navigation messages; by its options on a
// disc of its own, with the skin, a fake shell or the start menu in front of it.
#pragma once

#include "app/formres.h"
#include "app/globalvar.h"
#include "platform/application.h"
#include "support/fakeshell.h"
#include "support/globalresets.h"
#include "support/scripteddialogs.h"
#include "support/tempdir.h"
#include "wizard/base/navigation.h"
#include "wizard/formmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A mouse click in the middle of a control, and nothing more: a modal window the click opens runs its loop
// inside this call.
inline void MouseClick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// What the fixture builds the wizard on, and what it puts around it.
struct WizardOptions {
    using Files = std::vector<std::pair<std::string, std::string>>;
    // The program's ini file in the fresh disc folder; none is written without it.
    std::optional<std::string> Ini = "[Product]\nLicense=License.txt\n";
    // Further files of the disc folder.
    Files Disc = {{"License.txt", "Terms."}};
    // A disc of its own (the program's path on it) instead of the fresh folder; nothing is written there.
    std::string Program;
    // The built-in pictures, as in the program.
    bool Skin = false;
    // A fake shell (Shell) that records what would be opened.
    bool FakeShell = false;
    // The start menu in front of the wizard: made first, the main window, shown; the wizard is then the
    // global FormMain. The launcher's tests pass the menu's factory (the wizard's tests do not link it).
    std::function<QWidget*()> StartMenu;
    // The wizard shown before its first move (otherwise a test shows it when it needs to).
    bool Shown = false;
    // The wizard's first opening done at once (TFormMain::Start), so a hidden wizard moves too. Without it
    // the wizard stays the shell the program makes at start-up until it is shown.
    bool Started = true;
    // The licence box ticked, so the tests may move on from the licence page as they like.
    bool Accepted = true;
};

struct WizardFixture {
    using Files = WizardOptions::Files;

    TestDir Dir;
    CScriptedDialogsGuard Prompt;
    CFakeShell* Shell = nullptr; // with WizardOptions::FakeShell
    std::unique_ptr<QWidget> Menu;
    std::unique_ptr<TFormMain> Form;

    // Without an ini of its own the wizard has a licence to show, so it stays on the licence page. With
    // `skin` the pages wear the built-in pictures, as in the program.
    explicit WizardFixture(const std::string& ini = "[Product]\nLicense=License.txt\n", bool skin = false)
        : WizardFixture(OnIni(ini, skin)) {}
    explicit WizardFixture(const WizardOptions& options) {
        if (options.FakeShell) {
            m_shell = std::make_unique<FakeShellGuard>();
            Shell = &**m_shell;
        }
        std::string program = options.Program;
        if (program.empty()) {
            for (const auto& [name, content] : options.Disc)
                Dir.Write(name, content);
            if (options.Ini) Dir.Write("Setup.ini", *options.Ini);
            program = Dir.Path("Setup");
        }
        g_Var.LoadConfig(program);
        if (options.Skin) FormRes = m_skin = new TFormRes(nullptr);
        if (options.StartMenu) Menu.reset(options.StartMenu());
        Form = std::make_unique<TFormMain>();
        if (options.Started) Form->Start();
        if (Menu) FormMain = Form.get();
        TApplication::Instance().SetMainForm(Menu ? Menu.get() : Form.get());
        if (Menu) Menu->show();
        if (options.Shown) Form->show();
        Settle(); // the first move and the moves of pages that pass themselves over
        if (!options.Accepted) return;
        if (auto* accept = Form->findChild<QCheckBox*>(QStringLiteral("ChkAccept"))) accept->setChecked(true);
    }
    // Takes down what it made; the disc configuration and the time scale go back after every test
    // (support/globalresets.h).
    ~WizardFixture() {
        Form.reset();
        Menu.reset();
        if (m_skin) {
            delete m_skin;
            FormRes = nullptr;
        }
        TApplication::Instance().SetMainForm(nullptr);
    }
    // Posts a navigation request as a page does and lets it arrive.
    void Nav(int nav) {
        PostMessage(TApplication::Instance().MainForm(), UM_PAGE_NAV, static_cast<WPARAM>(nav), 0);
        Settle();
    }
    // Lets posted messages arrive, including the navigation requests that pages post while moving.
    static void Settle() {
        for (int i = 0; i < 8; ++i)
            QCoreApplication::processEvents();
    }
    PageId Current() const { return Form->IdOf(Form->CurFrame()); }
    TFrameBase* CurrentPage() const { return Form->CurFrame(); }
    // Shows the window and makes it the active one, so focus moves as for a user.
    void Show() {
        Form->show();
        Activate(Form.get());
        Settle();
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& shown : Prompt->Shown)
            texts.push_back(shown.Text);
        return texts;
    }

    // A click on a control; radio buttons and check boxes are clicked on their mark. A modal window that
    // the click opened has closed again when this returns.
    static void Click(QWidget* w) {
        const bool mark = w->inherits("QRadioButton") || w->inherits("QCheckBox");
        QTest::mouseClick(w, Qt::LeftButton, {}, mark ? QPoint(6, w->height() / 2) : w->rect().center());
        Settle();
        if (w->window()->isVisible()) Activate(w->window());
    }
    // Gives the window the activation back that a closed modal window took, as a window manager does.
    static void Activate(QWidget* window) {
        if (QApplication::activeWindow() == window) return;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Replaces the text of an edit box by typing; characters beyond ASCII arrive as typed text.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Types into whichever control has the focus, as the keyboard does.
    static void TypeKeys(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

private:
    static WizardOptions OnIni(const std::string& ini, bool skin) {
        WizardOptions options;
        options.Ini = ini.empty() ? std::nullopt : std::optional<std::string>(ini);
        options.Skin = skin;
        return options;
    }
    std::unique_ptr<FakeShellGuard> m_shell;
    TFormRes* m_skin = nullptr;
};

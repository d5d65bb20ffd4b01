// A wizard window built on a fresh ini file, receiving its own navigation messages.
#pragma once

#include "app/formres.h"
#include "app/globalvar.h"
#include "platform/application.h"
#include "support/scripteddialogs.h"
#include "support/tempdir.h"
#include "wizard/base/navigation.h"
#include "wizard/formmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct WizardFixture {
    TestDir Dir;
    CScriptedDialogsGuard Prompt;
    std::unique_ptr<TFormMain> Form;

    // Without an ini of its own the wizard has a licence to show, so it stays on the licence page. With
    // `skin` the pages wear the built-in pictures, as in the program.
    explicit WizardFixture(const std::string& ini = "[Product]\nLicense=License.txt\n", bool skin = false) {
        Dir.Write("License.txt", "Terms.");
        if (!ini.empty()) Dir.Write("Setup.ini", ini);
        g_Var.LoadConfig(Dir.Path("Setup"));
        if (skin) FormRes = m_skin = new TFormRes(nullptr);
        Form = std::make_unique<TFormMain>();
        TApplication::Instance().SetMainForm(Form.get());
        Settle(); // the first move, posted at creation, and the moves of pages that pass themselves over
        // Ticked, so the tests may move on from the licence page as they like.
        if (auto* accept = Form->findChild<QCheckBox*>(QStringLiteral("ChkAccept"))) accept->setChecked(true);
    }
    ~WizardFixture() {
        Form.reset();
        if (m_skin) {
            delete m_skin;
            FormRes = nullptr;
        }
        TApplication::Instance().SetMainForm(nullptr);
        g_Var.LoadConfig("/nonexistent/Setup");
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
    TFormRes* m_skin = nullptr;
};

// The start menu and the wizard from the keyboard alone: focus marks, Tab in the order the controls are seen,
// Space and Return, the forward button on Return, accessible names; and the window a second copy raises.
#include "app/startup.h"
#include "controls/labelbuddies.h"
#include "controls/stateimage.h"
#include "controls/tabchain.h"
#include "controls/trifacebtn.h"
#include "startmenu.h"
#include "wizard/base/navigation.h"
#include "wizard/pages/framelicense.h"
#include "wizard/pages/framewlprofile.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
QWidget* focused() {
    return QApplication::focusWidget();
}

std::string focusName() {
    return focused() ? focused()->objectName().toStdString() : std::string("(none)");
}

// A key typed by the user: it goes to whatever has the focus.
void type(Qt::Key key) {
    QWidget* target = focused();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window takes keys";
    QTest::keyClick(target, key);
}

bool activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The pixels that differ between two renders of a widget.
QRegion changed(const QImage& a, const QImage& b) {
    QRegion r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r += QRect(x, y, 1, 1);
    return r;
}
} // namespace

TEST(Keyboard, WalkThroughTheStartMenu) {
    WizardFixture m(StartMenu("[Product]\nQIG=Guides/QIG\nProductReg=https://register.example.com/x\n"));
    TFormAutorun& f = *FormAutorun;
    ASSERT_TRUE(activate(&f));
    const QImage unfocused = f.BtnSetupWizard->grab().toImage();

    // The keyboard starts on the first button; Tab goes down the buttons as they are seen and round again;
    // the sub-menu's pictures join in once it is open.
    if (!focused()) type(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "BtnSetupWizard");
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        type(Qt::Key_Tab);
        order.push_back(focusName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"BtnUG", "BtnProductReg", "BtnExit", "BtnSetupWizard"}));
    // The shaped button shows its focus inside its shape only.
    const QImage withMark = f.BtnSetupWizard->grab().toImage();
    const QRegion mark = changed(unfocused, withMark);
    EXPECT_FALSE(mark.isEmpty()) << "no focus mark";
    EXPECT_TRUE((mark - f.BtnSetupWizard->mask()).isEmpty()) << "focus mark outside the shape";
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    f.grab().save(QStringLiteral(SCREENSHOT_DIR "/start-menu-keyboard-focus.png"));

    type(Qt::Key_Tab); // Documentation
    type(Qt::Key_Return);
    EXPECT_TRUE(f.GuideMenuShown());
    order.clear();
    for (int i = 0; i < 4; ++i) {
        type(Qt::Key_Tab);
        order.push_back(focusName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"BtnUG_UG", "BtnUG_QIG", "BtnProductReg", "BtnExit"}));
    type(Qt::Key_Backtab);
    type(Qt::Key_Backtab);
    ASSERT_EQ(focused(), f.BtnUG_QIG);
    // The picture shows its focus too.
    const QImage qigFocused = f.BtnUG_QIG->grab().toImage();
    f.BtnUG_QIG->clearFocus();
    EXPECT_FALSE(changed(qigFocused, f.BtnUG_QIG->grab().toImage()).isEmpty());
    f.BtnUG_QIG->setFocus(Qt::TabFocusReason);

    type(Qt::Key_Space); // the quick guide, from the disc's folder
    type(Qt::Key_Tab);
    type(Qt::Key_Enter); // the registration, by the keypad's Enter
    EXPECT_EQ(m.Shell->Calls, (std::vector<std::string>{"explore " + m.Dir.Path("Guides/QIG"),
                                                        "open https://register.example.com/x"}));
    EXPECT_TRUE(m.Prompt->Shown.empty());
}

TEST(Keyboard, MouseUsersSeeNoFocusMark) {
    WizardFixture m(StartMenu());
    TFormAutorun& f = *FormAutorun;
    ASSERT_TRUE(activate(&f));
    const QImage before = f.BtnUG->grab().toImage();
    f.BtnUG->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(f.BtnUG->hasFocus());
    EXPECT_TRUE(changed(before, f.BtnUG->grab().toImage()).isEmpty());
}

TEST(Keyboard, WalkThroughTheLicencePage) {
    WizardFixture m(StartMenu("[Product]\nLicense=License.txt\n", {{"License.txt", "The terms.\n"}}));
    ASSERT_TRUE(activate(FormAutorun));
    auto* licence = static_cast<TFrameLicense*>(FormMain->Page(PageId::License));
    std::vector<std::string> steps;
    bool reachedTutorial = false, wizardEnded = false;
    QTimer::singleShot(0, FormMain, [&] {
        ASSERT_TRUE(activate(FormMain));
        EXPECT_EQ(FormMain->CurFrame(), licence);
        // Next is disabled until the terms are accepted: the page's first control has the focus, and Return
        // does nothing.
        EXPECT_EQ(focused(), licence->REdtLicense) << focusName();
        type(Qt::Key_Return);
        WizardFixture::Settle();
        EXPECT_EQ(FormMain->CurFrame(), licence);
        for (int i = 0; i < 4; ++i) {
            type(Qt::Key_Tab);
            steps.push_back(focusName());
        }
        // Back to the box and tick it with Space; then Return, from the box, presses Next.
        for (int i = 0; i < 5 && focused() != licence->ChkAccept; ++i)
            type(Qt::Key_Tab);
        ASSERT_EQ(focused(), licence->ChkAccept);
        type(Qt::Key_Space);
        EXPECT_TRUE(licence->ChkAccept->isChecked());
        EXPECT_TRUE(licence->BtnNext->isEnabled());
        type(Qt::Key_Return);
        WizardFixture::Settle();
        reachedTutorial = FormMain->CurFrame() == FormMain->Page(PageId::Tutorial);
        // On the tutorial page the keyboard starts on Next; Shift+Tab reaches Back, Space presses it.
        auto* tutorial = static_cast<TFrameNavPage*>(FormMain->Page(PageId::Tutorial));
        EXPECT_EQ(focused(), tutorial->BtnNext);
        type(Qt::Key_Backtab);
        EXPECT_EQ(focused(), tutorial->BtnBack);
        type(Qt::Key_Space);
        WizardFixture::Settle();
        // Back from the first tutorial ends the wizard with result 2: the start menu comes back.
        wizardEnded = FormMain->result() == 2;
    });
    QTest::keyClick(FormAutorun->BtnSetupWizard, Qt::Key_Return);
    EXPECT_EQ(steps, (std::vector<std::string>{"ChkAccept", "BtnExit", "BtnBack", "REdtLicense"}))
        << "Tab skips the disabled Next";
    EXPECT_TRUE(reachedTutorial);
    EXPECT_TRUE(wizardEnded);
    EXPECT_TRUE(FormAutorun->isVisible());
}

// Every control Tab reaches is named for assistive technology: by its caption, the label beside it, or (the
// start menu's pictures) the words they show.
TEST(Keyboard, EveryControlHasAnAccessibleName) {
    WizardFixture m(StartMenu());
    std::vector<QWidget*> scopes = {FormAutorun};
    for (PageId id : {PageId::Welcome, PageId::License, PageId::Tutorial, PageId::DevList, PageId::Password,
                      PageId::SetupMethod, PageId::DevIPCfg, PageId::SetWlMethod, PageId::WPSMethod,
                      PageId::Success, PageId::WlProfile, PageId::AdhocMode, PageId::WlModeSel,
                      PageId::WlConfig, PageId::SiteSurvey, PageId::Tutorial2})
        scopes.push_back(FormMain->Page(id));
    int named = 0;
    for (QWidget* scope : scopes) {
        for (QWidget* control : TabStops(scope)) {
            EXPECT_FALSE(AccessibleNameOf(control).isEmpty())
                << scope->objectName().toStdString() << "." << control->objectName().toStdString();
            ++named;
        }
    }
    EXPECT_GT(named, 40);
    EXPECT_EQ(AccessibleNameOf(FormAutorun->BtnSetupWizard), QStringLiteral("Setup Wizard"));
    QAccessibleInterface* qig = QAccessible::queryAccessibleInterface(FormAutorun->BtnUG_QIG);
    ASSERT_NE(qig, nullptr);
    EXPECT_EQ(qig->role(), QAccessible::Button);
    EXPECT_EQ(qig->text(QAccessible::Name), QStringLiteral("Quick Installation Guide"));
}

TEST(Keyboard, AccessibleNamesOfThePicturesComeFromTheIniForADiscOfItsOwn) {
    WizardFixture m(StartMenu("[FormAutorun_AccessibleName]\nBtnExit=Beenden\n[FormAutorun]\nBtnUG=Docs\n"));
    EXPECT_EQ(AccessibleNameOf(FormAutorun->BtnExit), QStringLiteral("Beenden"));
    EXPECT_EQ(AccessibleNameOf(FormAutorun->BtnUG), QStringLiteral("Docs")); // its caption
    EXPECT_EQ(AccessibleNameOf(FormAutorun->BtnProductReg), QStringLiteral("Product Registration"));
}

// What a second copy asks for: the window in front, restored when minimised; the wizard while it is open.
TEST(Keyboard, ASecondCopyBringsTheWindowToTheFront) {
    WizardFixture m(StartMenu("[Setting]\nSkipLicense=1\n"));
    TApplication::Instance().SetMainForm(FormAutorun);
    FormAutorun->showMinimized();
    QTest::qWait(50);
    RaiseRunningWindow();
    EXPECT_FALSE(FormAutorun->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(FormAutorun));

    QWidget* raised = nullptr;
    QTimer::singleShot(0, FormMain, [&] {
        FormMain->showMinimized();
        QTest::qWait(50);
        RaiseRunningWindow();
        if (QTest::qWaitForWindowActive(FormMain)) raised = QApplication::activeWindow();
        PostPageNav(NAV_BACK);
        WizardFixture::Settle();
    });
    QTest::mouseClick(FormAutorun->BtnSetupWizard, Qt::LeftButton, {},
                      FormAutorun->BtnSetupWizard->rect().center());
    EXPECT_EQ(raised, FormMain);
}

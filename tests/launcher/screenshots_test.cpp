// Renders the start menu, the wizard's information pages and the progress window to PNG files, so a
// person can look at them (build folder, screenshots/).
#include "app/messages.h"
#include "controls/trifacebtn.h"
#include "startmenu.h"
#include "support/screenshots.h"
#include "wizard/base/navigation.h"
#include "wizard/formprogress.h"
#include "wizard/pages/framelicense.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QProgressBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {
void save(QWidget* w, const char* name, QSize size) {
    SaveScreen(w, name, size);
}

} // namespace

TEST(Screenshots, StartMenuWizardPagesAndProgressWindow) {
    ProgramLook look;
    WizardFixture m(StartMenuOnDisc(SAMPLE_DISC "/corvana-setup"));
    save(FormAutorun, "startmenu_closed", {600, 450});
    MouseClick(FormAutorun->BtnUG);
    save(FormAutorun, "startmenu_open", {600, 450});

    FormMain->show();
    WizardFixture::Settle();
    ASSERT_EQ(FormMain->CurFrame(), FormMain->Page(PageId::License));
    EXPECT_FALSE(FormMain->FrameLicense1->REdtLicense->toPlainText().isEmpty());
    save(FormMain, "wizard_licence", {600, 450});
    MouseClick(FormMain->FrameLicense1->ChkAccept);
    save(FormMain, "wizard_licence_accepted", {600, 450});
    MouseClick(FormMain->FrameLicense1->BtnNext);
    WizardFixture::Settle();
    ASSERT_EQ(FormMain->CurFrame(), FormMain->Page(PageId::Tutorial));
    save(FormMain, "wizard_tutorial", {600, 450});
    PostPageNav(NAV_NEXT);
    WizardFixture::Settle();
    ASSERT_EQ(FormMain->CurFrame(), FormMain->Page(PageId::Tutorial2));
    save(FormMain, "wizard_tutorial2", {600, 450});
    ASSERT_TRUE(FormMain->SwitchFrame(FormMain->Page(PageId::Welcome), DIR_BACKWARD, 0));
    save(FormMain, "wizard_welcome", {600, 450});

    TFormProgress progress;
    progress.show();
    save(&progress, "progress", {190, 50});
    // A few seconds into a wait, where the window stands: centred over the wizard.
    progress.ProgressBar1->setValue(30);
    QPixmap over = FormMain->grab();
    QPainter(&over).drawPixmap((600 - 190) / 2, (450 - 50) / 2, progress.grab());
    SavePicture(over, "progress_over_wizard");
    // A WPS wait: what to do, and the device's status beneath the bar.
    progress.SetStatus(QString::fromStdString(MessageText("MSG_WPS_AP_PBC") + "\n" +
                                              MessageTextWith("MSG_WPS_Status", {"Start WSC Process"})));
    EXPECT_EQ(progress.size(), QSize(TFormProgress::kStatusWidth, 50 + TFormProgress::kStatusHeight));
    save(&progress, "progress_wps_status", progress.size());
    progress.hide();
    FormMain->hide();
}

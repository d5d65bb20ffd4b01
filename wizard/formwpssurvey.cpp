#include "wizard/formwpssurvey.h"

#include "app/programlook.h"
#include "controls/trifacebtn.h"
#include "platform/application.h"
#include "wizard/base/framenavpage.h"
#include "wizard/dialogplace.h"
#include "wizard/pages/framewpssitesurvey.h"

#include <QShowEvent>

TFormWPSSurvey* FormWPSSurvey = nullptr;

TFormWPSSurvey::TFormWPSSurvey(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormWPSSurvey"));
    // Opened while the start menu is hidden: its closing must never count as the last window's.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("WPS AP site survey"));
    setFixedSize(553, 250);
    // An empty shell until it is first shown (MakeContents): polishing it loads no font.
    MarkWithoutText(this);
}

// The copy made at start-up is never shown: its contents are made the first time the dialog is shown.
void TFormWPSSurvey::MakeContents() {
    if (FrameWPSSiteSurvey1) return;
    UseProgramFont(); // the contents measure their texts as they are made
    FrameWPSSiteSurvey1 = new TFrameWPSSiteSurvey(this);
    FrameWPSSiteSurvey1->setObjectName(QStringLiteral("FrameWPSSiteSurvey1"));
    FrameWPSSiteSurvey1->setGeometry(0, 0, 553, 250);
    BtnSelect = MakePageButton(this, "BtnSelect", "Select", 365, 218);
    BtnCancel = MakePageButton(this, "BtnCancel", "Cancel", 455, 218);
    ApplyPageSkin(this);
    connect(BtnSelect, &QPushButton::clicked, this, [this] { BtnSelectClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

TFormWPSSurvey::~TFormWPSSurvey() {
    if (FormWPSSurvey == this) FormWPSSurvey = nullptr;
}

int TFormWPSSurvey::ShowCenteredOver(QWidget* control) {
    try {
        PlaceCentredOver(this, control);
        return exec();
    } catch (...) {
        return 0;
    }
}

TShownName TFormWPSSurvey::SelectedSSID() const {
    return FrameWPSSiteSurvey1 ? FrameWPSSiteSurvey1->SelectedSSID() : TShownName();
}

void TFormWPSSurvey::ForwardMessage(const TMessage& msg) {
    if (FrameWPSSiteSurvey1) PostMessage(FrameWPSSiteSurvey1, msg.Msg, msg.WParam, msg.LParam);
}

void TFormWPSSurvey::setVisible(bool visible) {
    if (visible) MakeContents();
    QDialog::setVisible(visible);
}

void TFormWPSSurvey::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    FrameWPSSiteSurvey1->InitFrame();
    FrameWPSSiteSurvey1->BtnRefreshClick();
}

void TFormWPSSurvey::BtnSelectClick() {
    FrameWPSSiteSurvey1->DoneFrame();
    done(1);
}

void TFormWPSSurvey::BtnCancelClick() {
    if (FrameWPSSiteSurvey1) FrameWPSSiteSurvey1->InitFrame();
    done(2);
}

void TFormWPSSurvey::reject() {
    BtnCancelClick();
}

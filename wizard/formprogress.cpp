#include "wizard/formprogress.h"

#include "app/captions.h"
#include "app/windowsetup.h"
#include "platform/application.h"
#include "platform/timer.h"
#include "wizard/dialogplace.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

TFormProgress::TFormProgress(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormProgress"));
    // The start menu is hidden while a page waits: this window closing must never count as the last one.
    setAttribute(Qt::WA_QuitOnClose, false);
    MarkAsContainer(this);
    setFixedSize(190, 50);
    setStyleSheet(QStringLiteral("TFormProgress { background: white; }"));
    ImgBG = new QLabel(this);
    ImgBG->setObjectName(QStringLiteral("ImgBG"));
    MarkAsPicture(ImgBG);
    ImgBG->setGeometry(0, 0, 190, 50);
    LbWait = new QLabel(QStringLiteral("Please wait..."), this);
    LbWait->setObjectName(QStringLiteral("LbWait"));
    LbWait->setGeometry(20, 8, 150, 13);
    QFont bold = LbWait->font();
    bold.setBold(true);
    LbWait->setFont(bold);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 25, 150, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    LbStatus = new QLabel(this);
    LbStatus->setObjectName(QStringLiteral("LbStatus"));
    LbStatus->setWordWrap(true);
    LbStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LbStatus->hide();
    TimerProc = new TTimer(this, 200, false);
    TimerProc->setObjectName(QStringLiteral("TimerProc"));
    TimerProc->OnTimer = [this](TTimer*) { TimerProcTimer(); };

    SetUpWindow(this, "FormProgress", ImgBG, "ImgBGProgress");
}

int TFormProgress::ShowCentered(QWidget* control) {
    try {
        PlaceCentredOver(this, control);
        m_armed = true;
        const int result = exec();
        m_armed = false;
        TimerProc->SetEnabled(false);
        return result;
    } catch (...) {
        return 0;
    }
}

void TFormProgress::SetStatus(const QString& text) {
    if (text.isEmpty()) {
        LbStatus->hide();
        return;
    }
    LbStatus->setText(text);
    if (LbStatus->isVisibleTo(this)) return;
    // Room for three wrapped lines beneath the bar, the bar and the title as wide as the line.
    const QSize grow(std::max(0, kStatusWidth - width()), kStatusHeight);
    const QPoint centre = geometry().center();
    setFixedSize(width() + grow.width(), height() + grow.height());
    move(centre - QPoint(width() / 2, height() / 2));
    ImgBG->setScaledContents(true);
    ImgBG->setGeometry(rect());
    LbWait->resize(LbWait->width() + grow.width(), LbWait->height());
    ProgressBar1->resize(ProgressBar1->width() + grow.width(), ProgressBar1->height());
    const QRect bar = ProgressBar1->geometry();
    LbStatus->setGeometry(bar.left(), bar.bottom() + 7, bar.width(), kStatusHeight - 6);
    LbStatus->show();
}

void TFormProgress::SetModalResult(int result) {
    TimerProc->SetEnabled(false);
    m_closing = true;
    done(result);
    m_closing = false;
}

// A window restored after being minimised is shown again; only the first show of a run starts the ticks, so
// the device request is not sent twice and the time limit keeps counting.
void TFormProgress::showEvent(QShowEvent* e) {
    if (m_armed) {
        m_armed = false;
        TimerProc->Tag = 0;
        TimerProc->SetEnabled(true);
    }
    QDialog::showEvent(e);
}

void TFormProgress::TimerProcTimer() {
    const int next = ProgressBar1->value() + 1;
    ProgressBar1->setValue(next > ProgressBar1->maximum() ? ProgressBar1->minimum() : next);
    if (TimerProc->Tag == 0) {
        // The time-out counts from the end of the request's start, however long that takes.
        TimerProc->SetEnabled(false);
        TimerProc->Tag = 1;
        try {
            if (OnProcess) OnProcess();
        } catch (...) {
            // A start that fails can never be answered: end the wait now instead of leaving a window that no
            // key closes and no time limit ends.
            SetModalResult(2);
            TApplication::Instance().HandleCurrentException();
            return;
        }
        if (isVisible()) TimerProc->SetEnabled(true);
        return;
    }
    if (++TimerProc->Tag > kTimeoutTicks) SetModalResult(2);
}

// Alt+F4 and Escape do not close the window; only the page's result or the time-out does.
void TFormProgress::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) return e->accept();
    if (e->key() == Qt::Key_Escape) return e->accept();
    QDialog::keyPressEvent(e);
}

void TFormProgress::closeEvent(QCloseEvent* e) {
    if (m_closing) return QDialog::closeEvent(e);
    e->ignore();
}

void TFormProgress::reject() {}

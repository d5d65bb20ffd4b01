/*
 * Base behaviour of every wizard page. InitFrame loads captions from the ini section named after
 * the page's class. The enter and leave hooks set m_prevFrame on a forward entry and clear it on a
 * backward leave. TakeFocusOnEntry picks where the keyboard starts once the page is shown. Each
 * event goes to the message dispatcher first and falls back to QWidget.
 */
#include "wizard/base/framebase.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "controls/tabchain.h"
#include "wizard/base/navigation.h"

#include "platform/application.h"

#include <QAbstractButton>

void PostPageNav(int nav) {
    PostMessage(TApplication::Instance().MainForm(), UM_PAGE_NAV, static_cast<WPARAM>(nav), 0);
}

TFrameBase::TFrameBase(QWidget* parent) : QWidget(parent) {
    MarkAsContainer(this);
}

std::string TFrameBase::SectionName() const {
    return metaObject()->className();
}

void TFrameBase::InitFrame() {
    // With no ini file the page keeps the captions it was built with.
    if (!g_Var.IniFile) return;
    CIniLock lock(*g_Var.IniFile);
    LoadCaptions(this, SectionName(), lock.Reader());
}

void TFrameBase::DoneFrame() {}

bool TFrameBase::CanEnter(TFrameBase* from, int direction, LPARAM) {
    if (direction == DIR_FORWARD) {
        m_prevFrame = from;
        EnterForward();
    }
    ShowAfresh();
    return true;
}

void TFrameBase::AfterEnter(TFrameBase*, int, LPARAM) {}

bool TFrameBase::CanLeave(TFrameBase*, int direction, LPARAM) {
    if (direction == DIR_BACKWARD) m_prevFrame = nullptr;
    return true;
}

void TFrameBase::AfterLeave(TFrameBase*, int, LPARAM) {}

void TFrameBase::TakeFocusOnEntry() {
    if (QWidget* first = FirstFocus()) SafeSetFocus(first);
    // Visible within the window: the window itself may not be on screen yet (the wizard before it opens).
    QWidget* top = window();
    const QWidget* focus = top->focusWidget();
    // A focus already inside this page is kept, whether FirstFocus or the page's own hooks put it
    // there; a focus elsewhere falls through to the forward button, then to the first visible
    // enabled control.
    if (focus && focus->isVisibleTo(top) && isAncestorOf(focus)) return;
    QAbstractButton* forward = ForwardButton();
    if (forward && forward->isVisibleTo(top) && forward->isEnabled()) {
        forward->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* stop : VisualTabOrder(this)) {
        if (stop->isVisibleTo(top) && stop->isEnabled()) {
            stop->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool TFrameBase::event(QEvent* e) {
    return DispatchMessageEvent(e) || QWidget::event(e);
}

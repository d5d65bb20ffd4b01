/*
 * Hosts the profile sub-wizard as one outer frame, with its inner pages stacked at full size and
 * switched in place. The constructor creates the inner pages in a fixed order with their ids;
 * InitFrame prepares and hides each one, and a forward entry opens the SSID page. Next and Back
 * ask InnerNextStep and InnerBackStep for the step from the current page's id plus the security
 * mode, or the previous page. A Leave step returns true so the outer wizard moves, and a Move
 * switches inner pages and returns false. UDP engine messages are forwarded to the current inner
 * page.
 */
#include "wizard/pages/framewlprofile.h"

#include "app/globalvar.h"
#include "link/messages_udp.h"
#include "platform/application.h"
#include "wizard/base/navigation.h"
#include "wizard/pages/framewlprofband.h"
#include "wizard/pages/framewlprofconfirm.h"
#include "wizard/pages/framewlprofpsk.h"
#include "wizard/pages/framewlprofsecurity.h"
#include "wizard/pages/framewlprofssid.h"
#include "wizard/pages/framewlprofwep.h"
#include "wizard/pages/framewlprofwlmode.h"

// Pages are parented to this frame and sized to it; m_inner keeps id and page in creation order,
// and Inner and IdOf search it.
template <class T> T* TFrameWlProfile::AddInner(InnerId id, const char* name) {
    auto* page = new T(this);
    page->setObjectName(QString::fromLatin1(name));
    page->setGeometry(0, 0, 600, 323);
    m_inner.emplace_back(id, page);
    return page;
}

TFrameWlProfile::TFrameWlProfile(QWidget* parent) : TFrameBase(parent) {
    resize(600, 323);
    FrameWlProfSSID1 = AddInner<TFrameWlProfSSID>(InnerId::SSID, "FrameWlProfSSID1");
    FrameWlProfWlMode1 = AddInner<TFrameWlProfWlMode>(InnerId::WlMode, "FrameWlProfWlMode1");
    FrameWlProfSecurity1 = AddInner<TFrameWlProfSecurity>(InnerId::Security, "FrameWlProfSecurity1");
    FrameWlProfWEP1 = AddInner<TFrameWlProfWEP>(InnerId::WEP, "FrameWlProfWEP1");
    FrameWlProfPSK1 = AddInner<TFrameWlProfPSK>(InnerId::PSK, "FrameWlProfPSK1");
    FrameWlProfConfirm1 = AddInner<TFrameWlProfConfirm>(InnerId::Confirm, "FrameWlProfConfirm1");
    FrameWlProfBand1 = AddInner<TFrameWlProfBand>(InnerId::Band, "FrameWlProfBand1");
}

void TFrameWlProfile::InitFrame() {
    for (auto& [id, page] : m_inner) {
        // One page's failure is shown and the others are still prepared, as in the wizard window.
        GuardedCall([page = page] { page->InitFrame(); });
        page->hide();
    }
    TFrameBase::InitFrame();
}

void TFrameWlProfile::DoneFrame() {
    for (auto& [id, page] : m_inner)
        page->DoneFrame();
    TFrameBase::DoneFrame();
}

void TFrameWlProfile::AfterEnter(TFrameBase* from, int direction, LPARAM param) {
    // A backward entry keeps the inner page that was current, so the user returns to where they
    // left.
    if (direction == DIR_FORWARD) SwitchInner(FrameWlProfSSID1, DIR_FORWARD);
    TFrameBase::AfterEnter(from, direction, param);
}

void TFrameWlProfile::WndProc(TMessage& msg) {
    const bool engine = msg.Msg == UM_UDP_RESULT || msg.Msg == UM_UDP_TIMEOUT || msg.Msg == UM_UDP_EVENT;
    // The inner page's answer goes back in msg.Result, and the default handler still runs for
    // every message.
    if (engine && m_curInner) msg.Result = SendMessage(m_curInner, msg.Msg, msg.WParam, msg.LParam);
    DefaultHandler(msg);
}

TFrameBase* TFrameWlProfile::Inner(InnerId id) const {
    for (const auto& [pid, page] : m_inner)
        if (pid == id) return page;
    return nullptr;
}

InnerId TFrameWlProfile::IdOf(const TFrameBase* page) const {
    for (const auto& [pid, p] : m_inner)
        if (p == page) return pid;
    // Returns None for a null or unknown page, so InnerNextStep gets None when no inner page is
    // current.
    return InnerId::None;
}

QAbstractButton* TFrameWlProfile::ForwardButton() const {
    return m_curInner ? m_curInner->ForwardButton() : nullptr;
}

bool TFrameWlProfile::Navigate(bool forward) {
    return forward ? InnerNext() : InnerBack();
}

bool TFrameWlProfile::SwitchInner(TFrameBase* to, int direction) {
    // The target is asked first, so a refusal leaves everything unchanged; a null target skips the
    // check and only hides the old page.
    if (to && !to->CanEnter(m_curInner, direction, 0)) return false;
    TFrameBase* old = m_curInner;
    if (old) {
        old->hide();
        old->AfterLeave(to, direction, 0);
    }
    if (to) {
        to->show();
        // Painted before AfterEnter, so the page is visible before any work done on entry.
        to->repaint();
        to->AfterEnter(old, direction, 0);
    }
    // Updated only after the callbacks, so during AfterLeave and AfterEnter m_curInner still names
    // the old page.
    m_curInner = to;
    if (to) to->TakeFocusOnEntry();
    return true;
}

bool TFrameWlProfile::InnerNext() {
    // A page that refuses to be left keeps both the inner and the outer wizard where they are.
    if (m_curInner && !m_curInner->CanLeave(nullptr, DIR_FORWARD, 0)) return false;
    const TInnerStep step = InnerNextStep(IdOf(m_curInner), g_Var.NewWlProfile.SecurityMode);
    // Leave hands the move to the outer wizard; Move switches inner pages; any other action stays
    // put and returns false.
    if (step.Action == TInnerStep::Leave) return true;
    if (step.Action == TInnerStep::Move) SwitchInner(Inner(step.Target), DIR_FORWARD);
    return false;
}

bool TFrameWlProfile::InnerBack() {
    // Noted first: agreeing to be left backward makes the page forget where it came from.
    const InnerId prev = m_curInner ? IdOf(m_curInner->PrevFrame()) : InnerId::None;
    if (m_curInner && !m_curInner->CanLeave(nullptr, DIR_BACKWARD, 0)) return false;
    const TInnerStep step = InnerBackStep(IdOf(m_curInner), prev);
    if (step.Action == TInnerStep::Leave) return true;
    if (step.Action == TInnerStep::Move) SwitchInner(Inner(step.Target), DIR_BACKWARD);
    return false;
}

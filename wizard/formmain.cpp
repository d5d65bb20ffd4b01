#include "wizard/formmain.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "app/windowsetup.h"
#include "controls/dragimage.h"
#include "controls/labelbuddies.h"
#include "controls/tabchain.h"
#include "link/messages_udp.h"
#include "platform/application.h"
#include "platform/prompt.h"
#include "wizard/base/navigation.h"
#include "wizard/pages/frameadhocmode.h"
#include "wizard/pages/framedevipcfg.h"
#include "wizard/pages/framedevlist.h"
#include "wizard/pages/framelicense.h"
#include "wizard/pages/framepassword.h"
#include "wizard/pages/framesetupmethod.h"
#include "wizard/pages/framesetwlmethod.h"
#include "wizard/pages/framesitesurvey.h"
#include "wizard/pages/framesuccess.h"
#include "wizard/pages/frametutorial.h"
#include "wizard/pages/frametutorial2.h"
#include "wizard/pages/framewelcome.h"
#include "wizard/pages/framewlconfig.h"
#include "wizard/pages/framewlmodesel.h"
#include "wizard/pages/framewlprofile.h"
#include "wizard/pages/framewpsmethod.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TFormMain* FormMain = nullptr;

namespace {
// The engine's result, time-out and event messages, passed on to the page on display.
constexpr unsigned kFirstEngineMessage = UM_UDP_RESULT;
constexpr unsigned kLastEngineMessage = UM_UDP_EVENT;
} // namespace

template <class T> T* TFormMain::AddPage(PageId id, const char* name) {
    auto* page = new T(this);
    page->setObjectName(QString::fromLatin1(name));
    page->setGeometry(0, 105, 600, 323);
    m_pages.emplace_back(id, page);
    return page;
}

TFormMain::TFormMain(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormMain"));
    MarkAsContainer(this);
    setFixedSize(600, 450);
    ImgBG = new TDragImage(this);
    ImgBG->setObjectName(QStringLiteral("ImgBG"));
    ImgBG->setGeometry(0, 0, 600, 450);
    FrameWelcome1 = AddPage<TFrameWelcome>(PageId::Welcome, "FrameWelcome1");
    FrameLicense1 = AddPage<TFrameLicense>(PageId::License, "FrameLicense1");
    FrameTutorial1 = AddPage<TFrameTutorial>(PageId::Tutorial, "FrameTutorial1");
    FrameDevList1 = AddPage<TFrameDevList>(PageId::DevList, "FrameDevList1");
    FramePassword1 = AddPage<TFramePassword>(PageId::Password, "FramePassword1");
    FrameSetupMethod1 = AddPage<TFrameSetupMethod>(PageId::SetupMethod, "FrameSetupMethod1");
    FrameDevIPCfg1 = AddPage<TFrameDevIPCfg>(PageId::DevIPCfg, "FrameDevIPCfg1");
    FrameSetWlMethod1 = AddPage<TFrameSetWlMethod>(PageId::SetWlMethod, "FrameSetWlMethod1");
    FrameWPSMethod1 = AddPage<TFrameWPSMethod>(PageId::WPSMethod, "FrameWPSMethod1");
    FrameSuccess1 = AddPage<TFrameSuccess>(PageId::Success, "FrameSuccess1");
    FrameWlProfile1 = AddPage<TFrameWlProfile>(PageId::WlProfile, "FrameWlProfile1");
    FrameAdhocMode1 = AddPage<TFrameAdhocMode>(PageId::AdhocMode, "FrameAdhocMode1");
    FrameWlModeSel1 = AddPage<TFrameWlModeSel>(PageId::WlModeSel, "FrameWlModeSel1");
    FrameWlConfig1 = AddPage<TFrameWlConfig>(PageId::WlConfig, "FrameWlConfig1");
    FrameSiteSurvey1 = AddPage<TFrameSiteSurvey>(PageId::SiteSurvey, "FrameSiteSurvey1");
    FrameTutorial21 = AddPage<TFrameTutorial2>(PageId::Tutorial2, "FrameTutorial21");

    // The creation handler: an error in one step is shown in the exception box and the window, with every
    // page, is still created.
    GuardedCall([this] { FormCreate(); });
    for (auto& [id, page] : m_pages) {
        GuardedCall([page = page] { page->InitFrame(); });
        page->hide();
        // After the layout and the texts: Tab in the order the controls are seen, each named by its caption.
        if (page->TabsInVisualOrder()) SetVisualTabOrder(page);
        NameControlsByLabels(page);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    PostMessage(this, UM_PAGE_NAV, NAV_NEXT, 0);
}

void TFormMain::FormCreate() {
    SetUpWindow(this, "FormMain", ImgBG, "ImgBGMain");
}

TFormMain::~TFormMain() {
    for (auto& [id, page] : m_pages)
        page->DoneFrame();
    if (FormMain == this) FormMain = nullptr;
}

TFrameBase* TFormMain::Page(PageId id) const {
    for (const auto& [pid, page] : m_pages)
        if (pid == id) return page;
    return nullptr;
}

PageId TFormMain::IdOf(const TFrameBase* page) const {
    for (const auto& [pid, p] : m_pages)
        if (p == page) return pid;
    return PageId::None;
}

bool TFormMain::SwitchFrame(TFrameBase* target, int direction, LPARAM param) {
    if (target == m_curFrame) return true;
    if (m_curFrame && !m_curFrame->CanLeave(target, direction, param)) return false;
    if (target && !target->CanEnter(m_curFrame, direction, param)) return false;
    TFrameBase* old = m_curFrame;
    if (old) {
        old->hide();
        old->AfterLeave(target, direction, param);
    }
    if (target) {
        target->show();
        target->AfterEnter(old, direction, param);
    }
    m_curFrame = target;
    if (target) target->TakeFocusOnEntry();
    return true;
}

TRouteState TFormMain::RouteState() const {
    TRouteState s;
    s.Current = IdOf(m_curFrame);
    s.DeviceMode = g_Var.DeviceMode;
    s.SetupType = g_Var.SetupType;
    s.WlMethod = g_Var.WlMethod;
    s.StaticIPChosen = FrameSetupMethod1->IsStaticIPChosen();
    return s;
}

void TFormMain::Apply(const TRouteDecision& d, LPARAM param) {
    switch (d.Action) {
    case TRouteDecision::NoMove:
    case TRouteDecision::AskProfile:
        return;
    case TRouteDecision::AskExit:
        AskExit();
        return;
    case TRouteDecision::Close:
        CloseWithResult(d.ModalResult);
        return;
    case TRouteDecision::Move:
        if (d.SetSetupTypeToWireless) g_Var.SetupType = 1;
        if (d.CopyRecords) {
            g_Var.NewIPSetting = g_Var.IPSetting;
            g_Var.NewWlProfile = g_Var.WlProfile;
        }
        SwitchFrame(Page(d.Target), d.Direction, param);
        return;
    }
}

void TFormMain::GoNext(LPARAM param) {
    TRouteDecision d = RouteNext(RouteState());
    if (d.Action == TRouteDecision::AskProfile) {
        if (!FrameWlProfile1->Navigate(true)) return;
        d = RouteAfterProfile(RouteState(), true);
    }
    Apply(d, param);
}

void TFormMain::GoBack(LPARAM param) {
    TRouteDecision d = RouteBack(RouteState());
    if (d.Action == TRouteDecision::AskProfile) {
        if (!FrameWlProfile1->Navigate(false)) return;
        d = RouteAfterProfile(RouteState(), false);
    }
    Apply(d, param);
}

void TFormMain::AskExit() {
    // Any answer but No leaves the wizard; no page hook runs.
    if (Prompt::Service().MessageBox(PromptKind::Question, MessageText("MSG_Exit"), g_Var.MsgTitle) != IDNO)
        CloseWithResult(1);
}

void TFormMain::CloseWithResult(int result) {
    m_closing = true;
    done(result);
    m_closing = false;
}

void TFormMain::WndProc(TMessage& msg) {
    if (msg.Msg == UM_PAGE_NAV) {
        switch (msg.WParam) {
        case NAV_EXIT:
            Apply(RouteExit(RouteState()), msg.LParam);
            break;
        case NAV_NEXT:
            GoNext(msg.LParam);
            break;
        case NAV_BACK:
            GoBack(msg.LParam);
            break;
        default:
            break;
        }
    } else if (msg.Msg >= kFirstEngineMessage && msg.Msg <= kLastEngineMessage && m_curFrame) {
        msg.Result = SendMessage(m_curFrame, msg.Msg, msg.WParam, msg.LParam);
    }
    DefaultHandler(msg);
}

bool TFormMain::event(QEvent* e) {
    return DispatchMessageEvent(e) || QDialog::event(e);
}

// Closing the window by the window manager asks the exit question like the Exit button.
void TFormMain::closeEvent(QCloseEvent* e) {
    if (m_closing) return QDialog::closeEvent(e);
    e->ignore();
    Apply(RouteExit(RouteState()), 0);
}

// Escape does not leave the wizard.
void TFormMain::reject() {}

void TFormMain::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!enter || (e->modifiers() & ~Qt::KeypadModifier) || !m_curFrame) return QDialog::keyPressEvent(e);
    QAbstractButton* forward = m_curFrame->ForwardButton();
    if (forward && forward->isVisible() && forward->isEnabled()) {
        // As a mouse click does, the button takes the focus first: a control being left runs its leave
        // rule (the address control fills its empty parts) before the button acts on what it holds.
        if (!forward->hasFocus()) forward->setFocus(Qt::OtherFocusReason);
        forward->click();
    }
    e->accept();
}

#include "wizard/formmain.h"

#include "app/captions.h"
#include "app/formres.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "app/programlook.h"
#include "app/records.h"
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

namespace {
template <class T> TFrameBase* makePage(QWidget* owner) {
    return new T(owner);
}

// Every page the window hosts: its name and how it is made.
struct TPageKind {
    PageId Id;
    const char* Name;
    TFrameBase* (*Make)(QWidget* owner);
};
constexpr TPageKind kPageKinds[] = {
    {PageId::Welcome, "FrameWelcome1", &makePage<TFrameWelcome>},
    {PageId::License, "FrameLicense1", &makePage<TFrameLicense>},
    {PageId::Tutorial, "FrameTutorial1", &makePage<TFrameTutorial>},
    {PageId::DevList, "FrameDevList1", &makePage<TFrameDevList>},
    {PageId::Password, "FramePassword1", &makePage<TFramePassword>},
    {PageId::SetupMethod, "FrameSetupMethod1", &makePage<TFrameSetupMethod>},
    {PageId::DevIPCfg, "FrameDevIPCfg1", &makePage<TFrameDevIPCfg>},
    {PageId::SetWlMethod, "FrameSetWlMethod1", &makePage<TFrameSetWlMethod>},
    {PageId::WPSMethod, "FrameWPSMethod1", &makePage<TFrameWPSMethod>},
    {PageId::Success, "FrameSuccess1", &makePage<TFrameSuccess>},
    {PageId::WlProfile, "FrameWlProfile1", &makePage<TFrameWlProfile>},
    {PageId::AdhocMode, "FrameAdhocMode1", &makePage<TFrameAdhocMode>},
    {PageId::WlModeSel, "FrameWlModeSel1", &makePage<TFrameWlModeSel>},
    {PageId::WlConfig, "FrameWlConfig1", &makePage<TFrameWlConfig>},
    {PageId::SiteSurvey, "FrameSiteSurvey1", &makePage<TFrameSiteSurvey>},
    {PageId::Tutorial2, "FrameTutorial21", &makePage<TFrameTutorial2>},
};
} // namespace

TFrameBase* TPageSlotBase::Get() const {
    return m_host->Page(m_id);
}

// Most users stay on the start menu a while and many never reach the bridge pages: each page is made the
// first time it is needed, not with the window.
TFormMain::TFormMain(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FrameWelcome1(this, PageId::Welcome),
      FrameLicense1(this, PageId::License), FrameTutorial1(this, PageId::Tutorial),
      FrameDevList1(this, PageId::DevList), FramePassword1(this, PageId::Password),
      FrameSetupMethod1(this, PageId::SetupMethod), FrameDevIPCfg1(this, PageId::DevIPCfg),
      FrameSetWlMethod1(this, PageId::SetWlMethod), FrameWPSMethod1(this, PageId::WPSMethod),
      FrameSuccess1(this, PageId::Success), FrameWlProfile1(this, PageId::WlProfile),
      FrameAdhocMode1(this, PageId::AdhocMode), FrameWlModeSel1(this, PageId::WlModeSel),
      FrameWlConfig1(this, PageId::WlConfig), FrameSiteSurvey1(this, PageId::SiteSurvey),
      FrameTutorial21(this, PageId::Tutorial2) {
    setObjectName(QStringLiteral("FormMain"));
    MarkAsContainer(this);
    // A shell until Start: polishing it loads no font.
    MarkWithoutText(this);
    setFixedSize(600, 450);
    ImgBG = new TDragImage(this);
    ImgBG->setObjectName(QStringLiteral("ImgBG"));
    ImgBG->setGeometry(0, 0, 600, 450);

    // The creation handler: an error in one step is shown in the exception box and the window is still
    // created.
    GuardedCall([this] { FormCreate(); });
    // The wizard starts in access-point mode until the device reports its own.
    g_Var.DeviceMode = DEVICE_AP;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The background is decoded in Start, when the window is first opened.
void TFormMain::FormCreate() {
    SetUpWindow(this, "FormMain", ImgBG, nullptr);
}

void TFormMain::Start() {
    if (m_started) return;
    m_started = true;
    // The pages measure their texts while they are made, before the window is polished.
    UseProgramFont();
    if (FormRes) ImgBG->setPixmap(FormRes->Pixmap("ImgBGMain"));
    PostMessage(this, UM_PAGE_NAV, NAV_NEXT, 0);
}

void TFormMain::setVisible(bool visible) {
    if (visible) Start();
    QDialog::setVisible(visible);
}

TFormMain::~TFormMain() {
    for (auto& [id, page] : m_pages)
        page->DoneFrame();
    if (FormMain == this) FormMain = nullptr;
}

TFrameBase* TFormMain::PageIfMade(PageId id) const {
    for (const auto& [pid, page] : m_pages)
        if (pid == id) return page;
    return nullptr;
}

TFrameBase* TFormMain::Page(PageId id) {
    TFrameBase* page = PageIfMade(id);
    return page ? page : MakePage(id);
}

TFrameBase* TFormMain::MakePage(PageId id) {
    const TPageKind* kind = nullptr;
    for (const TPageKind& k : kPageKinds)
        if (k.Id == id) kind = &k;
    if (!kind) return nullptr;
    TFrameBase* page = kind->Make(this);
    page->setObjectName(QString::fromLatin1(kind->Name));
    page->setGeometry(0, 105, 600, 323);
    m_pages.emplace_back(id, page);
    // What the window's creation handler gives its pages: place and layout from the ini file, then the texts.
    // An error in one step is shown in the exception box and the page is still made.
    GuardedCall([page] {
        if (!g_Var.IniFile) return;
        CIniLock lock(*g_Var.IniFile);
        LoadLayoutOf(page, "FormMain", lock.Reader());
    });
    GuardedCall([page] { page->InitFrame(); });
    page->hide();
    // After the layout and the texts: Tab in the order the controls are seen, each named by its caption.
    if (page->TabsInVisualOrder()) SetVisualTabOrder(page);
    NameControlsByLabels(page);
    return page;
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
    // A set-up method page not made yet has had no choice made on it: its static choice starts unticked.
    const auto* method = static_cast<const TFrameSetupMethod*>(PageIfMade(PageId::SetupMethod));
    s.StaticIPChosen = method && method->IsStaticIPChosen();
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

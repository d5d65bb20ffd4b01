#include "launcher/formautorun.h"

#include "app/captions.h"
#include "app/formres.h"
#include "app/globalvar.h"
#include "app/programlook.h"
#include "app/shellopen.h"
#include "app/windowsetup.h"
#include "controls/dragimage.h"
#include "controls/skinfaces.h"
#include "controls/stateimage.h"
#include "controls/tabchain.h"
#include "controls/trifacebtn.h"
#include "link/messages_udp.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "wizard/base/navigation.h"
#include "wizard/formmain.h"
#include "wizard/userguideaction.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <optional>
#include <utility>

TFormAutorun* FormAutorun = nullptr;

namespace {
// The engine's result, time-out and event messages.
constexpr unsigned kFirstEngineMessage = UM_UDP_RESULT;
constexpr unsigned kLastEngineMessage = UM_UDP_EVENT;

QPixmap skin(const char* name) {
    return FormRes ? FormRes->Pixmap(name) : QPixmap();
}

TTrifaceBtn* faceButton(QWidget* owner, const char* name, int left, int top, int width, int height) {
    auto* b = new TTrifaceBtn(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->SetBounds(left, top, width, height);
    return b;
}

// The second picture serves as the face under the mouse and as the pressed face.
void putFaces(TTrifaceBtn* button, const char* normal, const char* down) {
    PutSkinFaces(button, normal, down, down);
}

TStateImage* subButton(QWidget* owner, const char* name, int top) {
    auto* b = new TStateImage(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(356, top, 197, 21);
    b->SetImageSource(TStateImage::isImages);
    b->SetImageStyle(TStateImage::isPlain);
    b->SetMouseOverEffect(true);
    // A button to the keyboard too: Tab reaches it, Space or Return opens its document.
    b->setFocusPolicy(Qt::StrongFocus);
    b->hide();
    return b;
}

void putPictures(TStateImage* image, const char* normal, const char* over) {
    image->SetImage(0, skin(normal));
    image->SetImage(1, skin(over));
    image->Loaded();
}

// The pictures carry the buttons' words, so assistive technology gets them as names: the words of the
// built-in pictures, or those of [FormAutorun_AccessibleName] for a disc with pictures of its own. A caption
// from the ini file names its button by itself.
struct AccessibleName {
    const char* Control;
    const char* Default;
};
constexpr AccessibleName kAccessibleNames[] = {
    {"BtnSetupWizard", "Setup Wizard"},
    {"BtnUG", "Documentation"},
    {"BtnUG_UG", "User Guide"},
    {"BtnUG_QIG", "Quick Installation Guide"},
    {"BtnProductReg", "Product Registration"},
    {"BtnExit", "Exit"},
};

void moveDown(QWidget* w, int dy) {
    w->move(w->x(), w->y() + dy);
}
} // namespace

TFormAutorun::TFormAutorun(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormAutorun"));
    MarkAsContainer(this);
    // The built-in menu is pictures only: showing it needs no font, so none is loaded until a text appears.
    MarkWithoutText(this);
    setFixedSize(600, 450);
    QFont f(AppFontFamily());
    f.setPixelSize(11);
    setFont(f);

    ImgBG = new TDragImage(this);
    ImgBG->setObjectName(QStringLiteral("ImgBG"));
    ImgBG->setGeometry(0, 0, 600, 450);
    BtnSetupWizard = faceButton(this, "BtnSetupWizard", 356, 94, 197, 32);
    BtnUG = faceButton(this, "BtnUG", 356, 143, 197, 31);
    BtnUG_UG = subButton(this, "BtnUG_UG", 175);
    BtnUG_QIG = subButton(this, "BtnUG_QIG", 195);
    BtnProductReg = faceButton(this, "BtnProductReg", 356, 237, 197, 30);
    BtnExit = faceButton(this, "BtnExit", 356, 284, 197, 31);
    UserGuide = new TUserGuideAction(this);
    TimerInstAcrobat = UserGuide->TimerInstAcrobat;

    connect(BtnSetupWizard, &QPushButton::clicked, this, [this] { BtnSetupWizardClick(); });
    connect(BtnUG, &QPushButton::clicked, this, [this] { BtnUGClick(); });
    connect(BtnUG_UG, &TStateImage::OnClick, this, [this] { UserGuide->Run(); });
    connect(BtnUG_QIG, &TStateImage::OnClick, this, [this] { BtnUG_QIGClick(); });
    connect(BtnProductReg, &QPushButton::clicked, this, [this] { BtnProductRegClick(); });
    connect(BtnExit, &QPushButton::clicked, this, [this] { BtnExitClick(); });

    // The creation handler: an error here is shown in the exception box and the window is still created.
    GuardedCall([this] { FormCreate(); });
    // Kept back until the window itself is shown (setVisible).
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isHidden()) continue;
        child->hide();
        m_shownAfterWindow.append(child);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormAutorun::FormCreate() {
    SetUpWindow(this, "FormAutorun", ImgBG, "ImgBGAutorun", [this] {
        putFaces(BtnSetupWizard, "ImgBtnSetupWizardN", "ImgBtnSetupWizardD");
        putFaces(BtnUG, "ImgBtnUGN", "ImgBtnUGD");
        putPictures(BtnUG_UG, "ImgBtnUG_UGN", "ImgBtnUG_UGD");
        putPictures(BtnUG_QIG, "ImgBtnUG_QIGN", "ImgBtnUG_QIGD");
        putFaces(BtnProductReg, "ImgBtnProductRegN", "ImgBtnProductRegD");
        putFaces(BtnExit, "ImgBtnExitN", "ImgBtnExitD");
    });
    // Named as soon as the loop runs, before any input can arrive: the first name wakes the accessibility
    // bridge, which connects to the session bus, and the menu need not wait for that to show.
    QTimer::singleShot(0, this, [this] { NameButtons(); });
    SetVisualTabOrder(this);
    // A caption or hint from the ini file is text after all.
    if (ShowsText(this)) UseProgramFont();
}

void TFormAutorun::NameButtons() {
    std::optional<CIniLock> lock; // the file read once for every button
    if (g_Var.IniFile) lock.emplace(*g_Var.IniFile);
    for (const AccessibleName& n : kAccessibleNames) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(n.Control));
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (!control || (button && !button->text().isEmpty())) continue;
        control->setAccessibleName(
            QString::fromUtf8(g_Var.ReadIni("FormAutorun_AccessibleName", n.Control, n.Default)));
    }
}

// The first control to be shown wakes the accessibility bridge, which looks for the session bus (and without
// one tries to start it). Shown after the window, the controls leave that until the window is on the display,
// as a window without controls has it. The loop has not run in between, so the first frame holds them.
void TFormAutorun::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!visible) return;
    for (QWidget* child : std::exchange(m_shownAfterWindow, {}))
        child->show();
}

TFormAutorun::~TFormAutorun() {
    if (FormAutorun == this) FormAutorun = nullptr;
}

void TFormAutorun::WndProc(TMessage& msg) {
    const bool forWizard =
        msg.Msg == UM_PAGE_NAV || (msg.Msg >= kFirstEngineMessage && msg.Msg <= kLastEngineMessage);
    if (forWizard && FormMain) msg.Result = SendMessage(FormMain, msg.Msg, msg.WParam, msg.LParam);
    DefaultHandler(msg);
}

bool TFormAutorun::event(QEvent* e) {
    return DispatchMessageEvent(e) || QWidget::event(e);
}

void TFormAutorun::BtnSetupWizardClick() {
    if (!FormMain) return;
    // The start menu is hidden while the wizard runs; the wizard closing must not end the program.
    FormMain->setAttribute(Qt::WA_QuitOnClose, false);
    hide();
    if (FormMain->exec() == 1) {
        close();
        // Closing a hidden window does not end the loop by itself.
        QCoreApplication::quit();
    } else {
        show();
    }
}

void TFormAutorun::BtnUGClick() {
    m_guideMenuShown = !m_guideMenuShown;
    const int dy = m_guideMenuShown ? kGuideMenuShift : -kGuideMenuShift;
    moveDown(BtnProductReg, dy);
    moveDown(BtnExit, dy);
    BtnUG_UG->setVisible(m_guideMenuShown);
    BtnUG_QIG->setVisible(m_guideMenuShown);
}

// A relative folder lies on the disc, beside the ini file, whatever the working directory is (a menu launcher
// starts the program in the home folder). What the desktop cannot open is said in a message box.
void TFormAutorun::BtnUG_QIGClick() {
    ExploreShowingFailure(g_Var.ResolvePath(g_Var.ReadIni("Product", "QIG", "QIG")));
}

void TFormAutorun::BtnProductRegClick() {
    const std::string address = g_Var.ReadIni("Product", "ProductReg", "");
    if (!address.empty()) OpenShowingFailure(g_Var.ResolvePath(address));
}

void TFormAutorun::BtnExitClick() {
    close();
}

/*
 * Builds the common frame of a navigating page: a 600 x 323 page with a background picture and
 * Exit, Back and forward buttons on the row at top 290. Their clicks post UM_PAGE_NAV to the main
 * window. RunRequest wraps a page request in a CRequestPattern, and RunWait runs it modally
 * through the TProgressWait member. While a wait runs, WndProc hands UDP engine messages to it and
 * passes the ones it does not take to IdleMessage. NextAfterWait turns the outcome into a move or
 * a message.
 */
#include "wizard/base/framenavpage.h"

#include "app/captions.h"
#include "app/formres.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "controls/skinfaces.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "link/pagerequests.h"
#include "wizard/base/navigation.h"
#include "wizard/base/whitegroupbox.h"

#include <QLabel>

#include <utility>

TTrifaceBtn* MakePageButton(QWidget* page, const char* name, const char* caption, int left, int top) {
    auto* b = new TTrifaceBtn(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    // Every button made here is 85 x 21; only its position varies.
    b->SetBounds(left, top, 85, 21);
    return b;
}

QLabel* MakePagePicture(QWidget* page, const char* name, const QRect& bounds) {
    auto* picture = new QLabel(page);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(bounds);
    MarkAsPicture(picture);
    return picture;
}

void ApplyPageSkin(QWidget* page) {
    if (!FormRes) return;
    if (auto* bg = page->findChild<QLabel*>(QStringLiteral("ImgBG"), Qt::FindDirectChildrenOnly))
        bg->setPixmap(FormRes->Pixmap("ImgFrameBG"));
    for (TTrifaceBtn* button : page->findChildren<TTrifaceBtn*>()) {
        // Buttons of a nested page get their faces from that page's own InitFrame.
        if (button->parentWidget() != page && button->parentWidget()->inherits("TFrameBase")) continue;
        PutSkinFaces(button, "ImgBtnN", "ImgBtnH", "ImgBtnD");
    }
}

TFrameNavPage::TFrameNavPage(QWidget* parent, const char* nextName, const char* nextCaption)
    : TFrameBase(parent) {
    resize(600, 323);
    ImgBG = MakePagePicture(this, "ImgBG", QRect(0, 0, 600, 323));
    BtnExit = MakePageButton(this, "BtnExit", "Exit", kExitLeft);
    BtnBack = MakePageButton(this, "BtnBack", "Back", kBackLeft);
    BtnNext = MakePageButton(this, nextName, nextCaption, kNextLeft);
    // Clicks go through the virtual handlers, so a page's override can run its checks before
    // posting.
    connect(BtnExit, &QPushButton::clicked, this, [this] { BtnExitClick(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { BtnBackClick(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
}

QGroupBox* TFrameNavPage::AddContentBox(const char* name, const char* caption, int height) {
    return MakeWhiteGroupBox(this, name, caption, ContentBox(height));
}

TTrifaceBtn* TFrameNavPage::AddButton(const char* name, const char* caption, int left, int top) {
    return MakePageButton(this, name, caption, left, top);
}

void TFrameNavPage::DisconnectButtons() {
    // Drops every connection from the three buttons to this page, the constructor's click lambdas
    // included, so their clicks post nothing.
    for (TTrifaceBtn* button : {BtnExit, BtnBack, BtnNext})
        disconnect(button, nullptr, this, nullptr);
}

void TFrameNavPage::InitFrame() {
    ApplyPageSkin(this);
    TFrameBase::InitFrame();
}

void TFrameNavPage::WndProc(TMessage& msg) {
    const bool engine = msg.Msg == UM_UDP_RESULT || msg.Msg == UM_UDP_TIMEOUT || msg.Msg == UM_UDP_EVENT;
    // A message the wait takes is not passed to IdleMessage; either way the message still reaches
    // DefaultHandler.
    if (engine && !Wait.Handle(msg)) IdleMessage(msg);
    DefaultHandler(msg);
}

void TFrameNavPage::IdleMessage(TMessage&) {}

QAbstractButton* TFrameNavPage::ForwardButton() const {
    return BtnNext;
}

int TFrameNavPage::RunRequest(const TPageRequest& request, const std::function<void()>& beforeSend) {
    // With no engine no window opens, and 2 reports failure.
    if (!FormUDP) return 2;
    TFormUDP& engine = *FormUDP;
    CRequestPattern pattern(
        engine,
        [send = request.SendOn(engine), &beforeSend] {
            if (beforeSend) beforeSend();
            send();
        },
        request.Options);
    return RunWait(pattern);
}

void TFrameNavPage::NextAfterWait(bool succeeded, const char* failureKey, QWidget* focus,
                                  const std::string& reason) {
    if (!succeeded) {
        ShowMessageText(WithReason(MessageText(failureKey), reason));
        if (focus) SafeSetFocus(focus);
        // The demonstration runs without a device and goes through every page regardless.
        if (!g_Var.NonWorking) return;
    }
    PostPageNav(NAV_NEXT);
}

void TFrameNavPage::BtnExitClick() {
    PostPageNav(NAV_EXIT);
}
void TFrameNavPage::BtnBackClick() {
    PostPageNav(NAV_BACK);
}
void TFrameNavPage::BtnNextClick() {
    PostPageNav(NAV_NEXT);
}

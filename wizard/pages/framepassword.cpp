#include "wizard/pages/framepassword.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "link/pagerequests.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kMaxPassword = 16;

// Why the login failed, beneath the page's message: a refusal or the silence of the device that a wrong
// password causes (the device cannot read a login enciphered with another key). Nothing for other ends.
std::string LoginFailureReason(const TPatternEnd& end) {
    if (end.Code != UDP_REQ_LOGIN) return {};
    if (end.Reason == TPatternReason::Refused) return MessageText("ER_LOGIN_Refused");
    if (end.Reason == TPatternReason::TimedOut) return MessageText("ER_LOGIN_NoAnswer");
    return {};
}
} // namespace

TFramePassword::TFramePassword(QWidget* parent) : TFrameNavPage(parent, "BtnLogin", "Login") {
    BtnLogin = BtnNext;
    GBoxPassword = AddContentBox("GBoxPassword", "", kDeviceBoxHeight);
    LbPassword = MakeLabel(GBoxPassword, "LbPassword", "Password:", QRect(40, 73, 120, 16));
    LbPassword->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtPassword = MakeCharEdit(GBoxPassword, "EdtPassword", QRect(168, 71, 180, 21), kMaxPassword);
    EdtPassword->setEchoMode(QLineEdit::Password);
    // Typed characters show as "*", whatever the style's own mask character.
    EdtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    LbDefPswd = MakeLabel(GBoxPassword, "LbDefPswd", "", QRect(356, 73, 180, 16));
    LbInfo1 =
        MakeNote(GBoxPassword, "LbInfo1",
                 "NOTE: For security purposed we recommend changing the default password after setup is "
                 "complete.",
                 QRect(40, 150, 470, 40));
    SetBold(LbInfo1);
    SetValueGrey(LbInfo1);
}

void TFramePassword::InitFrame() {
    TFrameNavPage::InitFrame();
    // The factory password itself, never an ini text.
    LbDefPswd->setText(QStringLiteral("( default password : ") + QString::fromLatin1(FACTORY_PASSWORD) +
                       QStringLiteral(" )"));
}

void TFramePassword::EnterForward() {
    EdtPassword->setText(QString::fromUtf8(g_Var.Password));
}

QWidget* TFramePassword::FirstFocus() const {
    return EdtPassword;
}

void TFramePassword::BtnNextClick() {
    // The password never travels: its UTF-8 bytes are the key of every payload from now on.
    g_Var.Password = EdtPassword->text().toUtf8().toStdString();
    const int result = RunRequest(PasswordPageRequest());
    NextAfterWait(result == 1, "ER_LOGIN", EdtPassword,
                  result == 1 ? std::string() : LoginFailureReason(Wait.LastEnd()));
}

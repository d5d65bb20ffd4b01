#include "wizard/pages/framepassword.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "link/pagerequests.h"
#include "wizard/base/navigation.h"
#include "wizard/base/whitegroupbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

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
    GBoxPassword = MakeWhiteGroupBox(this, "GBoxPassword", "", QRect(25, 8, 550, 270));

    LbPassword = new QLabel(QStringLiteral("Password:"), GBoxPassword);
    LbPassword->setObjectName(QStringLiteral("LbPassword"));
    LbPassword->setGeometry(40, 73, 120, 16);
    LbPassword->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    EdtPassword = new QLineEdit(GBoxPassword);
    EdtPassword->setObjectName(QStringLiteral("EdtPassword"));
    EdtPassword->setGeometry(168, 71, 180, 21);
    EdtPassword->setMaxLength(kMaxPassword);
    EdtPassword->setEchoMode(QLineEdit::Password);
    // Typed characters show as "*", whatever the style's own mask character.
    EdtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    LbDefPswd = new QLabel(GBoxPassword);
    LbDefPswd->setObjectName(QStringLiteral("LbDefPswd"));
    LbDefPswd->setGeometry(356, 73, 180, 16);

    LbInfo1 =
        new QLabel(QStringLiteral("NOTE: For security purposed we recommend changing the default password "
                                  "after setup is complete."),
                   GBoxPassword);
    LbInfo1->setObjectName(QStringLiteral("LbInfo1"));
    LbInfo1->setGeometry(40, 150, 470, 40);
    LbInfo1->setWordWrap(true);
    QFont bold = LbInfo1->font();
    bold.setBold(true);
    LbInfo1->setFont(bold);
    QPalette grey = LbInfo1->palette();
    grey.setColor(QPalette::WindowText, QColor(0x4F, 0x4F, 0x4F));
    LbInfo1->setPalette(grey);
}

bool TFramePassword::CanEnter(TFrameBase* from, int direction, LPARAM param) {
    if (direction == DIR_FORWARD) EdtPassword->setText(QString::fromUtf8(g_Var.Password));
    LbDefPswd->setText(QStringLiteral("( default password : ") + QString::fromLatin1(FACTORY_PASSWORD) +
                       QStringLiteral(" )"));
    return TFrameNavPage::CanEnter(from, direction, param);
}

void TFramePassword::AfterEnter(TFrameBase* from, int direction, LPARAM param) {
    SafeSetFocus(EdtPassword);
    TFrameNavPage::AfterEnter(from, direction, param);
}

void TFramePassword::BtnNextClick() {
    // The password never travels: its UTF-8 bytes are the key of every payload from now on.
    g_Var.Password = EdtPassword->text().toUtf8().toStdString();
    const int result = RunRequest(PasswordPageRequest());
    NextAfterWait(result == 1, "ER_LOGIN", EdtPassword,
                  result == 1 ? std::string() : LoginFailureReason(Wait.LastEnd()));
}

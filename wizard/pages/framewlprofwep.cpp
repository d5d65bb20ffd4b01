#include "wizard/pages/framewlprofwep.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "link/inputcheck.h"
#include "link/profilerules.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// The longest key the page takes: 26 hexadecimal digits.
constexpr std::size_t kMaxKeyBytes = 26;
} // namespace

TFrameWlProfWEP::TFrameWlProfWEP(QWidget* parent) : TFrameNavPage(parent) {
    GBoxWEP = AddContentBox("GBoxWEP", "Wireless Security", kWirelessBoxHeight);
    LbWEP = MakeLabel(GBoxWEP, "LbWEP", "WEP Key Length:", QRect(40, 40, 110, 21));
    CmbWEP = MakeCombo(GBoxWEP, "CmbWEP", QRect(160, 40, 160, 21));
    LbWEPKey = MakeLabel(GBoxWEP, "LbWEPKey", "WEP Key:", QRect(40, 72, 110, 21));
    // The limit hint goes below the authentication row.
    EdtKey1 = MakeEdit(GBoxWEP, "EdtKey1", QRect(160, 72, 280, 21), WepKeyMaxLength(WEP_LENGTH_64), 136);
    LbAuthen = MakeLabel(GBoxWEP, "LbAuthen", "Authentication:", QRect(40, 104, 110, 21));
    CmbAuthen = MakeCombo(GBoxWEP, "CmbAuthen", QRect(160, 104, 160, 21));
    // The user's pick only; the page calls it itself when it sets the list.
    connect(CmbWEP, &QComboBox::activated, this, [this] { CmbWEPSelect(); });
}

void TFrameWlProfWEP::InitFrame() {
    CmbWEP->clear();
    for (int code : {WEP_LENGTH_64, WEP_LENGTH_128})
        AddTaggedItem(CmbWEP, g_Var.WepLenStr[code], code);
    TFrameNavPage::InitFrame();
}

void TFrameWlProfWEP::EnterForward() {
    const bool ap = g_Var.DeviceMode == DEVICE_AP;
    const tag_WL_PROFILE& p = g_Var.NewWlProfile;
    CmbAuthen->clear();
    for (int code : {AUTH_OPEN, AUTH_SHARED})
        AddTaggedItem(CmbAuthen, g_Var.AuthenStr[code], code);
    if (ap) AddTaggedItem(CmbAuthen, g_Var.AuthenStr[AUTH_AUTO], AUTH_AUTO);
    if (!SelectComboByTag(CmbWEP, p.WepKeyLen)) SelectComboByTag(CmbWEP, WEP_LENGTH_64);
    CmbWEPSelect();
    EdtKey1->setText(QString::fromStdString(std::string(FieldText(p.WepKey))));
    SelectComboByTag(CmbAuthen, PreselectAuthMode(g_Var.DeviceMode, p.AuthMode));
}

QWidget* TFrameWlProfWEP::FirstFocus() const {
    return EdtKey1;
}

void TFrameWlProfWEP::CmbWEPSelect() {
    EdtKey1->setMaxLength(WepKeyMaxLength(SelectedTag(CmbWEP, WEP_LENGTH_64)));
    EdtKey1->clear();
}

int TFrameWlProfWEP::CheckKey(int code) {
    // Judged on the bytes that go to the device, by the same rule as the console tool.
    const TWepKeyCheck check = CheckWepKey(code, EdtKey1->text().toStdString());
    if (check.Format >= 0) return check.Format;
    // The first line says what is wrong, the second which keys the chosen length takes.
    const std::string text = WepKeyFailureText(check);
    SafeSetFocus(EdtKey1);
    ShowMessageText(text);
    return -1;
}

void TFrameWlProfWEP::BtnNextClick() {
    const int code = SelectedTag(CmbWEP, WEP_LENGTH_64);
    if (CheckKey(code) < 0) return;
    tag_WL_PROFILE& p = g_Var.NewWlProfile;
    p.WepKeyLen = code;
    // The key as typed; hexadecimal digits keep their case.
    CopyText(p.WepKey, EditText(EdtKey1, kMaxKeyBytes));
    p.AuthMode = SelectedTag(CmbAuthen, AUTH_AUTO);
    PostPageNav(NAV_NEXT);
}

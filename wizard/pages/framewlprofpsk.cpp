/*
 * Lets the user pick the WPA version and type the pre-shared key for the new wireless profile held
 * in g_Var.NewWlProfile. InitFrame fills the version list with tagged items, and each forward
 * entry preselects a version and reloads the passphrase from the profile, then refreshes the
 * cipher label. Next first checks the passphrase, then writes the version, the passphrase and the
 * cipher back into the profile before posting the forward move.
 */
#include "wizard/pages/framewlprofpsk.h"

#include "app/captions.h"
#include "app/globalvar.h"
#include "app/messages.h"
#include "link/inputcheck.h"
#include "link/profilerules.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Caps both the edit box's length and the text taken from it on Next.
constexpr int kMaxPassphrase = 64;
} // namespace

TFrameWlProfPSK::TFrameWlProfPSK(QWidget* parent) : TFrameNavPage(parent) {
    GBoxPSK = AddContentBox("GBoxPSK", "Wireless Security", kWirelessBoxHeight);
    LbWPAMode = MakeLabel(GBoxPSK, "LbWPAMode", "WPA Mode:", QRect(40, 40, 110, 21));
    CmbWPAMode = MakeCombo(GBoxPSK, "CmbWPAMode", QRect(160, 40, 160, 21));
    LbPassphrase = MakeLabel(GBoxPSK, "LbPassphrase", "Pre-Shared Key:", QRect(40, 72, 110, 21));
    // The limit hint goes below the cipher row.
    EdtPassphrase = MakeEdit(GBoxPSK, "EdtPassphrase", QRect(160, 72, 370, 21), kMaxPassphrase, 136);
    LbCipher = MakeLabel(GBoxPSK, "LbCipher", "Cipher Type:", QRect(40, 104, 110, 21));
    LbCipherValue = MakeLabel(GBoxPSK, "LbCipherValue", "", QRect(160, 104, 280, 21));
    // QComboBox::activated fires only on a user's pick, so EnterForward refreshes the cipher label
    // itself after preselecting.
    connect(CmbWPAMode, &QComboBox::activated, this, [this] { CmbWPAModeSelect(); });
}

void TFrameWlProfPSK::InitFrame() {
    CmbWPAMode->clear();
    for (int code : {WPA_MODE_WPA, WPA_MODE_WPA2, WPA_MODE_AUTO})
        AddTaggedItem(CmbWPAMode, g_Var.WpaModeStr[code], code);
    TFrameNavPage::InitFrame();
}

void TFrameWlProfPSK::EnterForward() {
    const tag_WL_PROFILE& p = g_Var.NewWlProfile;
    SelectComboByTag(CmbWPAMode, PreselectWpaMode(g_Var.DeviceMode, p.WpaMode, g_Var.SurveyAP));
    EdtPassphrase->setText(QString::fromStdString(std::string(FieldText(p.Passphrase))));
    CmbWPAModeSelect();
}

QWidget* TFrameWlProfPSK::FirstFocus() const {
    return EdtPassphrase;
}

void TFrameWlProfPSK::CmbWPAModeSelect() {
    // Falls back to WPA_MODE_AUTO's cipher when no item is selected.
    const int mode = SelectedTag(CmbWPAMode, WPA_MODE_AUTO);
    LbCipherValue->setText(QString::fromStdString(g_Var.CipherStr[CipherForWpaMode(mode)]));
}

bool TFrameWlProfPSK::CheckPassphrase() {
    // Judged on the bytes that go to the device, by the same rule as the console tool.
    const char* key = ::CheckPassphrase(EdtPassphrase->text().toStdString());
    // A null message key means the passphrase passed; otherwise focus returns to the box before
    // the message shows.
    if (!key) return true;
    SafeSetFocus(EdtPassphrase);
    ShowMessage(key);
    return false;
}

void TFrameWlProfPSK::BtnNextClick() {
    if (!CheckPassphrase()) return;
    tag_WL_PROFILE& p = g_Var.NewWlProfile;
    p.WpaMode = SelectedTag(CmbWPAMode, WPA_MODE_AUTO);
    CopyText(p.Passphrase, EditText(EdtPassphrase, kMaxPassphrase));
    // The cipher is read back from the label, so the profile gets exactly the one shown for the
    // chosen version.
    p.WpaCipher = CipherFromShownText(LbCipherValue->text().toStdString(), g_Var.CipherStr);
    PostPageNav(NAV_NEXT);
}

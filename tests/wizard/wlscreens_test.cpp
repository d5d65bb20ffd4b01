// Renders every wireless page and inner page to PNG files (build folder, screenshots/), with the skin and
// the product's font, so a person can look at them; the confirmation page filled in both of its layouts.
#include "wlpagesfixture.h"

#include "app/formres.h"
#include "support/sampledisc.h"
#include "support/screenshots.h"
#include "wizard/pages/frameadhocmode.h"
#include "wizard/pages/framesetwlmethod.h"
#include "wizard/pages/framewlconfig.h"
#include "wizard/pages/framewlmodesel.h"
#include "wizard/pages/framewlprofband.h"
#include "wizard/pages/framewlprofconfirm.h"
#include "wizard/pages/framewlprofpsk.h"
#include "wizard/pages/framewlprofsecurity.h"
#include "wizard/pages/framewlprofssid.h"
#include "wizard/pages/framewlprofwep.h"
#include "wizard/pages/framewlprofwlmode.h"

#include <QDir>

namespace {

// The skin and the look of the product for the life of the test.
struct Look : ProgramLook {
    Look() { FormRes = new TFormRes(nullptr); }
    ~Look() {
        delete FormRes;
        FormRes = nullptr;
    }
};

void save(QWidget* w, const char* name) {
    SaveScreen(w, name, QSize(600, 450));
}

} // namespace

TEST(Screenshots, WirelessPages) {
    Look look;
    Pages w(SampleDiscIni());
    TFormMain& form = *w.Form;
    CopyText(g_Var.NewWlProfile.SSID, "HomeNet");

    form.SwitchFrame(form.FrameWlModeSel1, DIR_FORWARD, 0);
    save(&form, "wl_devicemode");
    form.SwitchFrame(form.FrameSetWlMethod1, DIR_FORWARD, 0);
    save(&form, "wl_method");

    w.EnterProfile(DEVICE_AP);
    save(&form, "wl_prof_ssid");
    w.Show(w.Prof()->FrameWlProfWlMode1);
    save(&form, "wl_prof_wlmode");
    w.Show(w.Prof()->FrameWlProfSecurity1);
    save(&form, "wl_prof_security");
    CopyText(g_Var.NewWlProfile.WepKey, "0123456789ABCDEF0123456789");
    g_Var.NewWlProfile.WepKeyLen = 1;
    w.Show(w.Prof()->FrameWlProfWEP1);
    save(&form, "wl_prof_wep");
    CopyText(g_Var.NewWlProfile.Passphrase, "sunny day 42");
    g_Var.NewWlProfile.WpaMode = 1;
    w.Show(w.Prof()->FrameWlProfPSK1);
    save(&form, "wl_prof_psk");

    // Access point, WEP: the network block shown.
    g_Var.NewWlProfile.WlMode = 9;
    g_Var.NewWlProfile.SecurityMode = 1;
    g_Var.NewWlProfile.AuthMode = 1;
    w.Show(w.Prof()->FrameWlProfConfirm1);
    save(&form, "wl_prof_confirm_ap");
    // Bridge after picking an access point, WPA-PSK: the wireless block in the network block's place.
    g_Var.DeviceMode = DEVICE_WBRIDGE;
    g_Var.WlMethod = 1;
    CopyText(g_Var.NewWlProfile.SSID, "Neighbour's network & more, 32 c");
    g_Var.NewWlProfile.SecurityMode = 2;
    g_Var.NewWlProfile.WpaCipher = 1;
    w.Show(w.Prof()->FrameWlProfConfirm1);
    save(&form, "wl_prof_confirm_bridge");

    // The pages no route reaches, shown here only to look at them.
    w.Prof()->SwitchInner(w.Prof()->FrameWlProfBand1, DIR_FORWARD);
    save(&form, "wl_prof_band");
    form.SwitchFrame(form.FrameWlConfig1, DIR_FORWARD, 0);
    save(&form, "wl_networktype");
    form.SwitchFrame(form.FrameAdhocMode1, DIR_FORWARD, 0);
    save(&form, "wl_adhoc");
}

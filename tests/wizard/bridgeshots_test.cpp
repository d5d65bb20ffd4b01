// Renders the site survey page, the WPS page in both modes and the WPS survey dialog to PNG files, so a
// person can look at them (build folder, screenshots/). The lists are filled directly: no device is involved.
#include "app/formres.h"
#include "controls/trifacebtn.h"
#include "support/screenshots.h"
#include "support/surveyentry.h"
#include "support/wizardfixture.h"
#include "wizard/base/navigation.h"
#include "wizard/base/surveylist.h"
#include "wizard/formwpssurvey.h"
#include "wizard/pages/framesitesurvey.h"
#include "wizard/pages/framewpsmethod.h"
#include "wizard/pages/framewpssitesurvey.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

void Save(QWidget* w, const char* name) {
    SaveScreen(w, name);
}

tag_AP_ROFIILE Ap(const char* ssid, int signal, int channel, int cipher, int auth, int icon, int wps,
                  int head, std::uint8_t last) {
    tag_AP_ROFIILE e = SurveyEntry(ssid, signal, channel, cipher, auth, icon, wps, head);
    const std::uint8_t bssid[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, last};
    std::memcpy(e.BSSID, bssid, 6);
    return e;
}

const std::vector<tag_AP_ROFIILE> kNeighbours = {
    Ap("HomeNet", 92, 6, 4, 4, 0, 1, 1, 0x01),
    Ap("Office-5F", 71, 11, 3, 3, 1, 1, 0, 0x02),
    Ap("Guest", 55, 1, 0, 0, 0, 0, 0, 0x03),
    Ap("Lab WEP", 38, 3, 1, 1, 0, 0, 0, 0x04),
    Ap("R&D Wireless Network Floor 3", 20, 9, 4, 7, 1, 1, 0, 0x05),
    Ap("Printer-Direct", 8, 13, 3, 6, 1, 1, 0, 0x06),
};

std::string DiscIni() {
    std::ifstream in(SAMPLE_DISC "/corvana-setup.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BridgeScreenshots, SurveyPageWpsPageInBothModesAndTheDialog) {
    ProgramLook look;
    FormRes = new TFormRes(nullptr);
    {
        WizardFixture w(DiscIni());
        w.Form->show();
        // The opening pages pass on by themselves (no licence file here): let them, before taking over.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        TFormMain& form = *w.Form;

        g_Var.DeviceMode = DEVICE_WBRIDGE;
        TFrameSiteSurvey* survey = form.FrameSiteSurvey1;
        ASSERT_TRUE(form.SwitchFrame(survey, DIR_FORWARD, 0));
        // As while the device scans.
        survey->PlSearch->show();
        survey->PlSearch->raise();
        survey->BtnRefresh->setEnabled(false);
        survey->BtnWPS->setEnabled(false);
        Save(&form, "wizard_sitesurvey_searching");
        survey->PlSearch->hide();
        survey->BtnRefresh->setEnabled(true);
        survey->BtnWPS->setEnabled(true);
        survey->SurveyList->FillList(kNeighbours);
        survey->SurveyList->Row(2)->setSelected(true);
        Save(&form, "wizard_sitesurvey");

        g_Var.DeviceMode = DEVICE_AP;
        TFrameWPSMethod* wps = form.FrameWPSMethod1;
        ASSERT_TRUE(form.SwitchFrame(wps, DIR_FORWARD, 0));
        Save(&form, "wizard_wps_ap");
        wps->RBtnPIN->click();
        wps->EdtPIN->setText(QStringLiteral("12345670"));
        Save(&form, "wizard_wps_ap_pin");
        wps->EdtPIN->setText(QStringLiteral("12345671")); // its check digit does not match
        Save(&form, "wizard_wps_ap_pin_checkdigit");

        ASSERT_TRUE(form.SwitchFrame(form.Page(PageId::Success), DIR_FORWARD, 0));
        g_Var.DeviceMode = DEVICE_WBRIDGE;
        g_Var.SurveyAP = kNeighbours[0];
        ASSERT_TRUE(form.SwitchFrame(wps, DIR_FORWARD, 0));
        wps->LbDevPINCode->setText(QStringLiteral("31415927")); // as the device's answer would put it
        wps->EdtPIN->setText(QStringLiteral("31415927"));
        wps->RBtnPIN->click();
        Save(&form, "wizard_wps_bridge");

        TFormWPSSurvey dialog(&form);
        dialog.show(); // shown without a modal run: its survey ends at once without an engine
        std::vector<tag_AP_ROFIILE> offering;
        for (const auto& e : kNeighbours)
            if (e.WpsFlag) offering.push_back(e);
        dialog.FrameWPSSiteSurvey1->SurveyList->FillList(offering);
        dialog.FrameWPSSiteSurvey1->SurveyList->Row(1)->setSelected(true);
        Save(&dialog, "wps_survey_dialog");
        dialog.hide();
    }
    delete FormRes;
    FormRes = nullptr;
}

} // namespace

// show and survey: the commands that only read from the device.
#include "app/globalvar.h"
#include "app/utils.h"
#include "cli/clisession.h"
#include "cli/commands.h"
#include "cli/configview.h"
#include "link/formudp.h"
#include "link/pagerequests.h"
#include "link/pagewaits.h"
#include "link/surveytexts.h"

#include <QJsonArray>

#include <algorithm>

// Prints only what Connect read into the globals; no further request is sent.
int RunShow(CCliSession& session) {
    if (const int rc = session.Connect(session.Args().Arguments[0]); rc != EXIT_DONE) return rc;
    const tag_DEVICE_INFO& device = g_Var.DevInfo;
    session.Out().Document({{"device", session.DeviceJson(device)},
                            {"mode", ModeWord(g_Var.DeviceMode)},
                            {"ip", IPJson(g_Var.IPSetting)},
                            {"wireless", WirelessJson(g_Var.WlProfile)}});
    // The length limit leaves out the name field's last byte.
    TFieldList fields = {{"Device", PrintableName(FieldText(device.DevName), sizeof device.DevName - 1)},
                         {"MAC address", MacToStr(device.MacAddr)},
                         {"Local adapter", session.AdapterText(device.LocalIP)},
                         {"Mode", ModeText(g_Var.DeviceMode)}};
    // The field list runs in this order: device, mode, IP settings, then wireless settings.
    for (auto& f : IPFields(g_Var.IPSetting))
        fields.push_back(f);
    for (auto& f : WirelessFields(g_Var.WlProfile))
        fields.push_back(f);
    session.Out().Fields(fields);
    return EXIT_DONE;
}

// Reads the site survey after logging in and lists the access points, strongest signal first.
int RunSurvey(CCliSession& session) {
    if (const int rc = session.Connect(session.Args().Arguments[0]); rc != EXIT_DONE) return rc;
    TFormUDP& engine = session.Engine();
    CRequestPattern survey = SurveyRequest(WAIT_SURVEY_PAGE).Pattern(engine);
    const TPatternEnd end = session.Run(survey, "Surveying");
    // As the survey page: a lost answer is not asked again; what the engine holds from the last answer it
    // received is listed. In one run that is nothing, and nothing heard is no list: a failure.
    std::vector<tag_AP_ROFIILE> aps;
    // The list is read whatever the pattern's end, since a timeout can still leave an earlier
    // answer in the engine.
    engine.GetSurveyList(aps);
    // Only two outcomes continue: success, or a timeout with a non-empty list. Any other failure,
    // or a timeout with an empty list, is reported as ER_CONNECT.
    if (end.Result != 1 && (end.Reason != TPatternReason::TimedOut || aps.empty()))
        return session.Fail("ER_CONNECT", end);
    // Only the timeout case reaches this notice; the run still ends with EXIT_DONE.
    if (end.Result != 1) session.Out().Notice("No answer to the site survey; the last answer is listed.");
    // Strongest first; equal signals keep the device's order.
    std::stable_sort(aps.begin(), aps.end(),
                     [](const tag_AP_ROFIILE& a, const tag_AP_ROFIILE& b) { return a.Signal > b.Signal; });
    QJsonArray list;
    std::vector<TTableRow> rows;
    for (const tag_AP_ROFIILE& ap : aps) {
        list.append(QJsonObject{{"ssid", JsonName(ap.SSID)},
                                {"bssid", QString::fromStdString(MacToStr(ap.BSSID))},
                                {"channel", ap.Channel},
                                {"signal", ap.Signal},
                                {"cipher", ap.Cipher},
                                {"encryption", SurveyCipherText(ap.Cipher)},
                                {"auth_type", ap.AuthType},
                                {"authentication", SurveyAuthText(ap.AuthType)},
                                {"wps", ap.WpsFlag != 0}});
        // The table shows the signal with a percent sign; the JSON keeps the bare number and also
        // gives the raw cipher and auth codes beside their texts.
        rows.push_back({PrintableName(ap.SSID), std::to_string(ap.Channel), std::to_string(ap.Signal) + "%",
                        SurveyCipherText(ap.Cipher), SurveyAuthText(ap.AuthType), MacToStr(ap.BSSID),
                        ap.WpsFlag ? "yes" : "no"});
    }
    session.Out().Document({{"access_points", list}});
    // A successful survey that hears nothing is not a failure; it prints a line and returns
    // EXIT_DONE.
    if (aps.empty())
        session.Out().Line("The device hears no access point.");
    else
        session.Out().Table({"SSID", "CHANNEL", "SIGNAL", "ENCRYPTION", "AUTHENTICATION", "BSSID", "WPS"},
                            rows);
    return EXIT_DONE;
}

// Device keys: its WPS PINs and the access points its survey reports.
#include "simkeys.h"
#include "simvalues.h"

namespace swpsim {

namespace {

// "generated:" is ten characters long, so "generated:5" passes "5" to Number. N may be 0 to
// kMaxSurveyEntries (1000), and a bare "generated:" fails because an empty number fails.
bool SetSurvey(SimSettings&, SimDevice& d, const std::string& v) {
    long long n;
    if (v == "default")
        d.survey = DefaultSurvey();
    else if (v == "none")
        d.survey.clear();
    else if (v.starts_with("generated:") && Number(v.substr(10), 0, kMaxSurveyEntries, n))
        d.survey = GeneratedSurvey(static_cast<int>(n));
    else
        return false;
    return true;
}

bool AddSurveyAp(SimSettings&, SimDevice& d, const std::string& v) {
    SurveyEntry e;
    // The entry is parsed before the size check. A list already holding 1000 entries refuses even
    // a valid entry, and a failure leaves the list untouched.
    if (!ParseSurveyEntry(v, e) || d.survey.size() >= kMaxSurveyEntries) return false;
    d.survey.push_back(e);
    return true;
}

} // namespace

std::vector<Key> PinSurveyKeys() {
    return {
        {"wps-pin", "N", "the device's own WPS PIN, reported as a number (default 12345670)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) {
             // The range is 0 to 0xFFFFFFFF, the whole 32-bit unsigned range, so 12345670 fits.
             return NumberInto(v, 0, 0xFFFFFFFFLL, d.wpsPin);
         }},
        {"station-pin", "TEXT", "the PIN the device reports as a station, as text (default 31415927)", false,
         [](SimSettings&, SimDevice& d, const std::string& v) { return Text(v, d.stationPin); }},
        {"survey", "default|none|generated:N", "replace the survey list", false, SetSurvey},
        {"survey-ap", "SSID,BSSID,SIGNAL,CHANNEL,CIPHER,AUTH[,ICON[,WPS[,HEAD]]]",
         "add one access point to the survey list (use survey=none first to start empty); \\xHH in the "
         "SSID stands for any byte",
         false, AddSurveyAp},
    };
}

} // namespace swpsim

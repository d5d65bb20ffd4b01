#include "link/surveytexts.h"

const char* SurveyCipherText(int cipher) {
    static const char* const texts[] = {"Not Use", "WEP", "TKIP", "AES", "TKIP/AES"};
    return cipher >= 0 && cipher < 5 ? texts[cipher] : "";
}

const char* SurveyAuthText(int authType, int lastNamed) {
    // Code 1 has no name of its own: its cell stays empty while the row still shows the padlock.
    static const char* const texts[] = {"OPEN", "",     "WPA-PSK", "WPA2-PSK", "WPA-PSK/WPA2-PSK",
                                        "WPA",  "WPA2", "WPA/WPA2"};
    if (lastNamed > SURVEY_AUTH_NAMED_ALL) lastNamed = SURVEY_AUTH_NAMED_ALL;
    return authType >= 0 && authType <= lastNamed ? texts[authType] : "";
}

// The texts of a survey entry's coded fields, as the survey lists and swpctl show them.
#pragma once

// The authentication codes that have a name; the WPS survey dialog names only the pre-shared-key ones.
constexpr int SURVEY_AUTH_NAMED_ALL = 7;
constexpr int SURVEY_AUTH_NAMED_PSK = 4;

// "Not Use", "WEP", "TKIP", "AES", "TKIP/AES" for 0 to 4; empty for any other code.
const char* SurveyCipherText(int cipher);
// "OPEN", empty, "WPA-PSK", "WPA2-PSK", "WPA-PSK/WPA2-PSK", "WPA", "WPA2", "WPA/WPA2" for 0 to 7; empty for
// any code above `lastNamed` and for unknown codes.
const char* SurveyAuthText(int authType, int lastNamed = SURVEY_AUTH_NAMED_ALL);

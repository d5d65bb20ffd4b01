// What the survey lists show of an access point and in which order they list them: choices made on the
// records alone, so they can be checked without a window.
#pragma once

#include "app/nametext.h"
#include "app/records.h"
#include "link/pagewaits.h"
#include "link/surveytexts.h"

#include <array>
#include <cstdint>
#include <string>

// The columns of both survey lists.
enum TSurveyColumn {
    SURVEY_COL_ICON,
    SURVEY_COL_SSID,
    SURVEY_COL_CHANNEL,
    SURVEY_COL_SIGNAL,
    SURVEY_COL_CIPHER,
    SURVEY_COL_AUTH,
    SURVEY_COL_BSSID,
    SURVEY_COLUMNS
};

// Where the survey page's list and the WPS survey dialog's differ.
struct TSurveyKind {
    bool WpsOnly = false;                      // list only the access points that offer WPS
    int LastAuthNamed = SURVEY_AUTH_NAMED_ALL; // authentication codes above this show an empty cell
    std::uint32_t Wait = WAIT_SURVEY_PAGE;     // the survey request's wait
};
constexpr TSurveyKind SURVEY_PAGE_KIND{false, SURVEY_AUTH_NAMED_ALL, WAIT_SURVEY_PAGE};
constexpr TSurveyKind SURVEY_WPS_KIND{true, SURVEY_AUTH_NAMED_PSK, WAIT_SURVEY_WPS_DIALOG};

// The skin's type icons: 0 an access point, 1 an adapter, 2 and 3 the same with a padlock, 4 to 8 the
// signal from one red bar to full blue.
constexpr int SURVEY_ICON_COUNT = 9;
// The row icon: the padlock for any secured entry, the adapter picture while IconFlag is set.
int SurveyRowIcon(const tag_AP_ROFIILE& entry);
// The signal icon: one step per 20 percent, full from 80 percent on.
int SurveySignalIcon(int signal);

using TSurveyCells = std::array<std::string, SURVEY_COLUMNS>;
// The texts of a row, column by column (the icon column has none), as UTF-8; a network name that is not
// UTF-8 is shown in `codePage`.
TSurveyCells SurveyCellTexts(const tag_AP_ROFIILE& entry, const TSurveyKind& kind,
                             const std::string& codePage = DEFAULT_NAME_CODE_PAGE);

// Negative, zero or positive as `a` comes before, with or after `b` when the list sorts by `column` in the
// direction `increase`: numbers by value, the BSSID byte by byte, texts with ASCII letters folded. The icon
// column (0 or less) never orders.
int CompareSurveyEntries(const tag_AP_ROFIILE& a, const tag_AP_ROFIILE& b, int column, bool increase,
                         const TSurveyKind& kind);

// The access point picked in demonstration mode, where no device answers.
tag_AP_ROFIILE DemoSurveyEntry();

// What the survey lists show and how they order entries, as tables on plain records.
#include "wizard/logic/surveyrows.h"

#include "support/surveyentry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The expected icon is the sum of two flags: a nonzero IconFlag adds 1 and a nonzero AuthType adds
// 2. For example, IconFlag 1 with AuthType 4 gives 1 + 2 = 3, and IconFlag 7 with AuthType 200
// gives the same 3, so only zero versus nonzero matters.
TEST(SurveyIcons, RowIconByIconFlagAndSecurity) {
    struct Case {
        int IconFlag, AuthType, Expected;
    };
    // The argument order is name, signal, channel, cipher, auth type, icon flag. The signal and
    // channel are fixed here, so only the two inputs under test vary.
    for (const Case& c : std::vector<Case>{{0, 0, 0},    // open access point
                                           {1, 0, 1},    // open, adapter picture
                                           {0, 3, 2},    // secured: padlock
                                           {1, 4, 3},    // secured adapter
                                           {0, 1, 2},    // code 1 has no name but is secured
                                           {7, 200, 3}}) // any nonzero flag and code count as set
        EXPECT_EQ(SurveyRowIcon(SurveyEntry("x", 50, 1, 0, c.AuthType, c.IconFlag)), c.Expected)
            << c.IconFlag << "/" << c.AuthType;
}

// The signal icon starts at 4 and steps up by one per twenty percent, capped at 8. For example, 59
// / 20 = 2 gives 6. Anything below zero stays at 4 and anything above 100 stays at 8.
TEST(SurveyIcons, SignalIconStepsEveryTwentyPercent) {
    struct Case {
        int Signal, Expected;
    };
    // Each pair of cases sits on the last value of one band and the first of the next, so an
    // off-by-one at any step boundary fails here.
    for (const Case& c : std::vector<Case>{{0, 4},
                                           {19, 4},
                                           {20, 5},
                                           {39, 5},
                                           {40, 6},
                                           {59, 6},
                                           {60, 7},
                                           {79, 7},
                                           {80, 8},
                                           {100, 8},
                                           {999, 8},
                                           {-7, 4}})
        EXPECT_EQ(SurveySignalIcon(c.Signal), c.Expected) << c.Signal;
}

// One entry is checked through every column's text on the page kind. The icon column is the only
// one with no text at all.
TEST(SurveyCells, TextsOfEachColumn) {
    tag_AP_ROFIILE e = SurveyEntry("Home & Garden", 100, 11, 4, 4);
    // The BSSID is written as upper-case hex with colons between bytes, and each byte keeps two
    // digits. For example, 0x0A shows as "0A" and 0x00 as "00".
    const std::uint8_t bssid[6] = {0x00, 0x0A, 0xFF, 0x01, 0x02, 0x03};
    std::memcpy(e.BSSID, bssid, 6);
    const TSurveyCells cells = SurveyCellTexts(e, SURVEY_PAGE_KIND);
    EXPECT_EQ(cells[SURVEY_COL_ICON], "");
    EXPECT_EQ(cells[SURVEY_COL_SSID], "Home & Garden");
    EXPECT_EQ(cells[SURVEY_COL_CHANNEL], "11");
    EXPECT_EQ(cells[SURVEY_COL_SIGNAL], "100%");
    EXPECT_EQ(cells[SURVEY_COL_CIPHER], "TKIP/AES");
    EXPECT_EQ(cells[SURVEY_COL_AUTH], "WPA-PSK/WPA2-PSK");
    EXPECT_EQ(cells[SURVEY_COL_BSSID], "00:0A:FF:01:02:03");
    EXPECT_EQ(SurveyCellTexts(SurveyEntry("weak", 19), SURVEY_PAGE_KIND)[SURVEY_COL_SIGNAL], "19%");
    // The name ends at its first zero byte.
    EXPECT_EQ(SurveyCellTexts(SurveyEntry(std::string("cut\0here", 8), 5), SURVEY_PAGE_KIND)[SURVEY_COL_SSID],
              "cut");
}

TEST(SurveyCells, CodeTextsOnThePageAndInTheWpsDialog) {
    struct Case {
        int Code;
        const char* Cipher;
        const char* PageAuth;
        const char* WpsAuth;
    };
    // The page and the WPS dialog differ only for codes 5 to 7, where the dialog shows nothing.
    // Code 1 shows "WEP" as a cipher but has no auth name. Codes 8 and above have no text in any
    // column.
    for (const Case& c : std::vector<Case>{{0, "Not Use", "OPEN", "OPEN"},
                                           {1, "WEP", "", ""}, // padlock, no name
                                           {2, "TKIP", "WPA-PSK", "WPA-PSK"},
                                           {3, "AES", "WPA2-PSK", "WPA2-PSK"},
                                           {4, "TKIP/AES", "WPA-PSK/WPA2-PSK", "WPA-PSK/WPA2-PSK"},
                                           {5, "", "WPA", ""},
                                           {6, "", "WPA2", ""},
                                           {7, "", "WPA/WPA2", ""},
                                           {8, "", "", ""},
                                           {255, "", "", ""}}) {
        // One code fills both the cipher and the auth type, so a single row of the table checks
        // all three texts.
        const tag_AP_ROFIILE e = SurveyEntry("n", 50, 1, c.Code, c.Code);
        EXPECT_EQ(SurveyCellTexts(e, SURVEY_PAGE_KIND)[SURVEY_COL_CIPHER], c.Cipher) << c.Code;
        EXPECT_EQ(SurveyCellTexts(e, SURVEY_PAGE_KIND)[SURVEY_COL_AUTH], c.PageAuth) << c.Code;
        EXPECT_EQ(SurveyCellTexts(e, SURVEY_WPS_KIND)[SURVEY_COL_AUTH], c.WpsAuth) << c.Code;
    }
}

// Sorted with the list's rule, a stable sort as the list makes it.
std::vector<std::string> Sorted(std::vector<tag_AP_ROFIILE> entries, int column, bool increase,
                                const TSurveyKind& kind = SURVEY_PAGE_KIND) {
    // Only a negative result puts a before b. Entries that compare equal therefore keep their
    // input order, just as in the list's own sort.
    std::stable_sort(entries.begin(), entries.end(), [&](const tag_AP_ROFIILE& a, const tag_AP_ROFIILE& b) {
        return CompareSurveyEntries(a, b, column, increase, kind) < 0;
    });
    // Names are collected in sorted order so a whole ordering can be compared in one assertion.
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.SSID);
    return names;
}

using Names = std::vector<std::string>;

TEST(SurveyCompare, EachColumnByItsOwnRule) {
    const std::vector<tag_AP_ROFIILE> bySignal = {SurveyEntry("forty", 40), SurveyEntry("ninety", 90),
                                                  SurveyEntry("ten", 10)};
    // With increase false the signal sorts strongest first, which is the order a freshly filled
    // list shows.
    EXPECT_EQ(Sorted(bySignal, SURVEY_COL_SIGNAL, false), (Names{"ninety", "forty", "ten"}));
    EXPECT_EQ(Sorted(bySignal, SURVEY_COL_SIGNAL, true), (Names{"ten", "forty", "ninety"}));

    // Channels as unsigned numbers: a negative value counts as very large.
    EXPECT_EQ(Sorted({SurveyEntry("c11", 1, 11), SurveyEntry("cneg", 1, -1), SurveyEntry("c2", 1, 2)},
                     SURVEY_COL_CHANNEL, true),
              (Names{"c2", "c11", "cneg"}));
    // Names with ASCII letters folded; a prefix first.
    EXPECT_EQ(Sorted({SurveyEntry("beta", 1), SurveyEntry("Alpha", 1), SurveyEntry("ALP", 1),
                      SurveyEntry("alpha2", 1)},
                     SURVEY_COL_SSID, true),
              (Names{"ALP", "Alpha", "alpha2", "beta"}));
    // Texts, not codes: "AES" < "Not Use" < "TKIP" < "WEP".
    EXPECT_EQ(Sorted({SurveyEntry("wep", 1, 1, 1), SurveyEntry("aes", 1, 1, 3), SurveyEntry("none", 1, 1, 0),
                      SurveyEntry("tkip", 1, 1, 2)},
                     SURVEY_COL_CIPHER, true),
              (Names{"aes", "none", "tkip", "wep"}));
    // The dialog's empty text for WPA2 sorts before "OPEN"; on the page "WPA2" sorts after it.
    const std::vector<tag_AP_ROFIILE> auths = {SurveyEntry("wpa2", 1, 1, 3, 6),
                                               SurveyEntry("open", 1, 1, 0, 0)};
    EXPECT_EQ(Sorted(auths, SURVEY_COL_AUTH, true), (Names{"open", "wpa2"}));
    // The kind changes only the text being compared, not the comparison rule.
    EXPECT_EQ(Sorted(auths, SURVEY_COL_AUTH, true, SURVEY_WPS_KIND), (Names{"wpa2", "open"}));
}

// Bytes are compared one at a time as unsigned values. 0x7F comes before 0x80, and a first byte of
// 0xFF puts its entry last whatever follows it.
TEST(SurveyCompare, BssidByteByByteUnsigned) {
    tag_AP_ROFIILE low = SurveyEntry("low", 1), high = SurveyEntry("high", 1),
                   first = SurveyEntry("first", 1);
    const std::uint8_t a[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x7F};
    const std::uint8_t b[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x80};
    const std::uint8_t c[6] = {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::memcpy(low.BSSID, a, 6);
    std::memcpy(high.BSSID, b, 6);
    std::memcpy(first.BSSID, c, 6);
    EXPECT_EQ(Sorted({first, high, low}, SURVEY_COL_BSSID, true), (Names{"low", "high", "first"}));
}

// A zero result from an out-of-range column or the icon column, in either direction, leaves the
// stable sort with the input order.
TEST(SurveyCompare, TheIconColumnAndUnknownColumnsNeverOrder) {
    const tag_AP_ROFIILE a = SurveyEntry("a", 10), b = SurveyEntry("b", 90);
    for (int column : {-1, int(SURVEY_COL_ICON), int(SURVEY_COLUMNS), 99})
        for (bool increase : {true, false})
            EXPECT_EQ(CompareSurveyEntries(a, b, column, increase, SURVEY_PAGE_KIND), 0) << column;
    // An entry compared with itself on a real column also gives 0, not a direction-dependent
    // value.
    EXPECT_EQ(CompareSurveyEntries(a, a, SURVEY_COL_SIGNAL, false, SURVEY_PAGE_KIND), 0);
}

// The demonstration entry is built without a device.
TEST(SurveyDemo, TheDemonstrationEntry) {
    const tag_AP_ROFIILE e = DemoSurveyEntry();
    EXPECT_EQ(e.SSID, "NonWorkingTestMode");
    // The BSSID holds six text characters rather than hex bytes, so it is read back as a string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.BSSID), 6), "123456");
    EXPECT_EQ(e.Signal, 80);
    EXPECT_EQ(e.Channel, 1);
    EXPECT_EQ(e.HeadFlag, 0);
    EXPECT_EQ(e.Cipher, 0);
    EXPECT_EQ(e.AuthType, 0);
    EXPECT_EQ(e.IconFlag, 1);
    EXPECT_EQ(e.WpsFlag, 1);
}

} // namespace

/*
 * Turns survey records into what both survey lists show: the row and signal icons, the cell texts,
 * and the order of two rows under a sorted column. The cell texts and the comparisons use the same
 * NetworkName, cipher text and authentication text. A text column therefore sorts by exactly what
 * it shows.
 */
#include "wizard/logic/surveyrows.h"

#include "app/utils.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

int Sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int CompareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(Fold(a[i])), cb = static_cast<unsigned char>(Fold(b[i]));
        // Compared as unsigned bytes, so UTF-8 bytes above 0x7F sort after ASCII; only A to Z are
        // folded.
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When the strings are equal up to the shorter length, the shorter one comes first: "ab"
    // before "abc".
    return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

// The network name as the list shows it: up to the first zero byte.
std::string_view NetworkName(const tag_AP_ROFIILE& entry) {
    // Bytes after the first zero are neither shown nor compared.
    return std::string_view(entry.SSID.c_str());
}

} // namespace

int SurveyRowIcon(const tag_AP_ROFIILE& entry) {
    // Example: IconFlag 0 and AuthType 0 give 3 - 1 - 2 = 0; IconFlag set and AuthType 0 give 1;
    // IconFlag 0 and a nonzero AuthType give 2; both set give 3.
    return 3 - (entry.IconFlag == 0 ? 1 : 0) - (entry.AuthType == 0 ? 2 : 0);
}

int SurveySignalIcon(int signal) {
    // A signal below 0 cannot come from the device's decimal text; it still gets the weakest icon.
    return 4 + std::clamp(signal / 20, 0, 4);
}

TSurveyCells SurveyCellTexts(const tag_AP_ROFIILE& entry, const TSurveyKind& kind,
                             const std::string& codePage) {
    TSurveyCells cells;
    cells[SURVEY_COL_SSID] = ShownNameUtf8(NetworkName(entry), codePage);
    cells[SURVEY_COL_CHANNEL] = std::to_string(entry.Channel);
    cells[SURVEY_COL_SIGNAL] = std::to_string(entry.Signal) + "%";
    cells[SURVEY_COL_CIPHER] = SurveyCipherText(entry.Cipher);
    cells[SURVEY_COL_AUTH] = SurveyAuthText(entry.AuthType, kind.LastAuthNamed);
    cells[SURVEY_COL_BSSID] = MacToStr(entry.BSSID);
    return cells;
}

int CompareSurveyEntries(const tag_AP_ROFIILE& a, const tag_AP_ROFIILE& b, int column, bool increase,
                         const TSurveyKind& kind) {
    int result = 0;
    switch (column) {
    case SURVEY_COL_SSID:
        result = CompareFolded(NetworkName(a), NetworkName(b));
        break;
    case SURVEY_COL_CHANNEL:
        // Widened to long long before subtracting, so the difference of two 32-bit values cannot
        // overflow.
        result = Sign(static_cast<long long>(static_cast<std::uint32_t>(a.Channel)) -
                      static_cast<long long>(static_cast<std::uint32_t>(b.Channel)));
        break;
    case SURVEY_COL_SIGNAL:
        result = Sign(static_cast<long long>(a.Signal) - static_cast<long long>(b.Signal));
        break;
    case SURVEY_COL_CIPHER:
        result = CompareFolded(SurveyCipherText(a.Cipher), SurveyCipherText(b.Cipher));
        break;
    case SURVEY_COL_AUTH:
        result = CompareFolded(SurveyAuthText(a.AuthType, kind.LastAuthNamed),
                               SurveyAuthText(b.AuthType, kind.LastAuthNamed));
        break;
    case SURVEY_COL_BSSID:
        // memcmp may return any magnitude; Sign reduces it to -1, 0 or 1.
        result = Sign(std::memcmp(a.BSSID, b.BSSID, sizeof a.BSSID));
        break;
    default:
        // The icon column: both captions are empty, so every pair is equal.
        result = 0;
        break;
    }
    return increase ? result : -result;
}

tag_AP_ROFIILE DemoSurveyEntry() {
    tag_AP_ROFIILE entry;
    entry.HeadFlag = 0;
    entry.SSID = "NonWorkingTestMode";
    std::memcpy(entry.BSSID, "123456", sizeof entry.BSSID);
    entry.Signal = 80;
    entry.Channel = 1;
    entry.Cipher = 0;
    entry.AuthType = 0;
    entry.IconFlag = 1;
    entry.WpsFlag = 1;
    return entry;
}

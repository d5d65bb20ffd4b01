// The wireless profile rules shared by the profile pages and swpctl: what the pages preselect, the cipher
// that goes with a WPA mode, and the reset when no security is chosen.
#include "link/profilerules.h"

#include "app/globalvar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <ostream>
#include <string>

namespace {

// The access point the user picked from a scan. Only its cipher and authentication type vary
// between cases; the SSID stays fixed.
tag_AP_ROFIILE Picked(int cipher, int authType) {
    tag_AP_ROFIILE ap;
    ap.SSID = "HomeNet";
    ap.Cipher = static_cast<std::uint8_t>(cipher);
    ap.AuthType = static_cast<std::uint8_t>(authType);
    return ap;
}

// One row: the device mode, the security code the profile holds, the picked access point's cipher
// and type, and the security the page should preselect.
struct SecurityCase {
    int DeviceMode, Profile, Cipher, AuthType;
    int Expected;
};

// Lets the test framework name a failing row by its inputs rather than by raw bytes.
void PrintTo(const SecurityCase& c, std::ostream* os) {
    *os << "mode " << c.DeviceMode << " profile " << c.Profile << " cipher " << c.Cipher << " auth "
        << c.AuthType;
}

class PreselectSecurityTest : public ::testing::TestWithParam<SecurityCase> {};

// On a bridge the profile's code is ignored. Cipher 0 gives none and cipher 1 gives WEP, whatever
// the type. Ciphers 2 to 4 paired with types 2 to 4 give WPA-PSK, while types 5 to 7, cipher 9 and
// type 200 give none.
TEST_P(PreselectSecurityTest, KeepsTheDevicesSecurityOnAnAccessPointAndFollowsThePickOnABridge) {
    const SecurityCase& c = GetParam();
    EXPECT_EQ(PreselectSecurity(c.DeviceMode, c.Profile, Picked(c.Cipher, c.AuthType)), c.Expected);
}

// On an access point, the codes for none, WEP and WPA-PSK pass through unchanged and code 3 is
// raised to WPA-PSK. Any other code, 7 or -1, falls to none.
INSTANTIATE_TEST_SUITE_P(
    Table, PreselectSecurityTest,
    ::testing::Values(
        // Access point: what the device uses now, whatever access point was picked before; never lower.
        SecurityCase{DEVICE_AP, SECURITY_NONE, 3, 3, SECURITY_NONE},
        SecurityCase{DEVICE_AP, SECURITY_WEP, 0, 0, SECURITY_WEP},
        SecurityCase{DEVICE_AP, SECURITY_WPA_PSK, 0, 0, SECURITY_WPA_PSK},
        SecurityCase{DEVICE_AP, SECURITY_WPA, 1, 0, SECURITY_WPA_PSK}, // enterprise: the protected choice
        SecurityCase{DEVICE_AP, 7, 1, 0, SECURITY_NONE},               // unnamed
        SecurityCase{DEVICE_AP, -1, 1, 0, SECURITY_NONE},
        // Bridge: the picked access point, whatever the device uses now.
        SecurityCase{DEVICE_WBRIDGE, SECURITY_WPA_PSK, 0, 3,
                     SECURITY_NONE},                                     // open network, whatever its type
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 1, 6, SECURITY_WEP}, // the cipher decides before the type
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 2, 2, SECURITY_WPA_PSK}, // TKIP, WPA-PSK
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 3, 3, SECURITY_WPA_PSK}, // AES, WPA2-PSK
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 4, 4, SECURITY_WPA_PSK}, // both, both
        SecurityCase{DEVICE_WBRIDGE, SECURITY_WPA_PSK, 3, 6, SECURITY_NONE}, // enterprise WPA2
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 3, 5, SECURITY_NONE},    // enterprise WPA
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 4, 7, SECURITY_NONE},    // enterprise both
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 9, 1, SECURITY_NONE},    // unnamed values
        SecurityCase{DEVICE_WBRIDGE, SECURITY_NONE, 3, 200, SECURITY_NONE}));

// Shared by the WPA mode and authentication tests. The authentication rows leave AuthType at 0, as
// PreselectAuthMode takes no access point.
struct ModeCase {
    int DeviceMode, Profile, AuthType;
    int Expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << c.DeviceMode << " profile " << c.Profile << " auth " << c.AuthType;
}

class PreselectWpaModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PreselectWpaModeTest, TakesTheProfileOnAnAccessPointAndThePickedTypeOnABridge) {
    const ModeCase& c = GetParam();
    // Cipher 3 is fixed, so only the picked type can change the result on a bridge.
    EXPECT_EQ(PreselectWpaMode(c.DeviceMode, c.Profile, Picked(3, c.AuthType)), c.Expected);
}

// On an access point, profile codes 0 to 2 map to WPA, WPA2 and auto, and any other code maps to
// auto. On a bridge, type 2 gives WPA, 3 gives WPA2, and 4, 0 or 6 give auto; the profile code
// plays no part.
INSTANTIATE_TEST_SUITE_P(
    Table, PreselectWpaModeTest,
    ::testing::Values(ModeCase{DEVICE_AP, 0, 3, WPA_MODE_WPA}, // the profile's, not the access point's
                      ModeCase{DEVICE_AP, 1, 2, WPA_MODE_WPA2}, ModeCase{DEVICE_AP, 2, 2, WPA_MODE_AUTO},
                      ModeCase{DEVICE_AP, 3, 2, WPA_MODE_AUTO},  // no item has it
                      ModeCase{DEVICE_AP, -1, 2, WPA_MODE_AUTO}, //
                      ModeCase{DEVICE_WBRIDGE, 1, 2, WPA_MODE_WPA},
                      ModeCase{DEVICE_WBRIDGE, 0, 3, WPA_MODE_WPA2},
                      ModeCase{DEVICE_WBRIDGE, 0, 4, WPA_MODE_AUTO}, // WPA-PSK and WPA2-PSK
                      ModeCase{DEVICE_WBRIDGE, 0, 0, WPA_MODE_AUTO}, // nothing picked (Manual)
                      ModeCase{DEVICE_WBRIDGE, 1, 6, WPA_MODE_AUTO}));

class PreselectAuthModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PreselectAuthModeTest, KeepsTheProfilesOnAnAccessPointAndOpensOnABridge) {
    EXPECT_EQ(PreselectAuthMode(GetParam().DeviceMode, GetParam().Profile), GetParam().Expected);
}

// On an access point, profile codes 0 to 2 map to open, shared and auto, and 3 falls to auto. On a
// bridge both rows show open, whatever the profile holds.
INSTANTIATE_TEST_SUITE_P(
    Table, PreselectAuthModeTest,
    ::testing::Values(ModeCase{DEVICE_AP, 0, 0, AUTH_OPEN}, ModeCase{DEVICE_AP, 1, 0, AUTH_SHARED},
                      ModeCase{DEVICE_AP, 2, 0, AUTH_AUTO},
                      ModeCase{DEVICE_AP, 3, 0, AUTH_AUTO},      // no item has it
                      ModeCase{DEVICE_WBRIDGE, 1, 0, AUTH_OPEN}, // Shared held, Open shown
                      ModeCase{DEVICE_WBRIDGE, 2, 0, AUTH_OPEN}));

// The WPA mode, the page's three shown cipher texts in code order, and the cipher code the page
// should store.
struct CipherCase {
    int WpaMode;
    std::string Texts[3];
    int Expected;
};

void PrintTo(const CipherCase& c, std::ostream* os) {
    *os << "WPA mode " << c.WpaMode << ", texts " << c.Texts[0] << "/" << c.Texts[1] << "/" << c.Texts[2];
}

class CipherTest : public ::testing::TestWithParam<CipherCase> {};

// The page shows the text of the mode's cipher and stores what that text reads back as.
TEST_P(CipherTest, TheShownTextReadsBackAsTheStoredCipher) {
    const CipherCase& c = GetParam();
    EXPECT_EQ(CipherFromShownText(c.Texts[CipherForWpaMode(c.WpaMode)], c.Texts), c.Expected);
}

// The unknown modes 7 and -1 store auto. With colliding texts, WPA2 shows Same, which reads back
// as the TKIP entry found first; auto shows the second AES, which reads back as AES.
INSTANTIATE_TEST_SUITE_P(
    Table, CipherTest,
    ::testing::Values(CipherCase{WPA_MODE_WPA, {"TKIP", "AES", "TKIP and AES"}, CIPHER_TKIP},
                      CipherCase{WPA_MODE_WPA2, {"TKIP", "AES", "TKIP and AES"}, CIPHER_AES},
                      CipherCase{WPA_MODE_AUTO, {"TKIP", "AES", "TKIP and AES"}, CIPHER_AUTO},
                      CipherCase{7, {"TKIP", "AES", "TKIP and AES"}, CIPHER_AUTO},
                      CipherCase{-1, {"TKIP", "AES", "TKIP and AES"}, CIPHER_AUTO},
                      // Translated texts that collide: the first match wins.
                      CipherCase{WPA_MODE_WPA2, {"Same", "Same", "Both"}, CIPHER_TKIP},
                      CipherCase{WPA_MODE_AUTO, {"TKIP", "AES", "AES"}, CIPHER_AES}));

// Any text that matches no entry, whether empty, differently cased or with a trailing space, falls
// back to auto.
TEST(CipherFromShownText, TextOfNoCipherIsAutomaticAndTheComparisonIsExact) {
    const std::string texts[3] = {"TKIP", "AES", "TKIP and AES"};
    EXPECT_EQ(CipherFromShownText("", texts), CIPHER_AUTO);
    EXPECT_EQ(CipherFromShownText("tkip", texts), CIPHER_AUTO);
    EXPECT_EQ(CipherFromShownText("AES ", texts), CIPHER_AUTO);
}

// Every field is first set away from its reset value. A field the reset clears then shows a
// change, and a field it must keep is compared with the copy taken beforehand.
TEST(ResetSecurity, ClearsEverySecurityFieldAndNothingElse) {
    tag_WL_PROFILE p;
    CopyText(p.SSID, "HomeNet");
    p.StdChannel = 6;
    p.ExtChannel = 2;
    p.ChannelList[0] = 1;
    p.WlMode = 9;
    p.SecurityMode = SECURITY_NONE;
    p.AuthMode = AUTH_SHARED;
    p.WepKeyLen = 1;
    p.WepKeyIndex = 3;
    std::memset(p.WepKey, 'k', sizeof p.WepKey);
    p.WpaMode = WPA_MODE_WPA;
    p.WpaCipher = CIPHER_TKIP;
    std::memset(p.Passphrase, 'p', sizeof p.Passphrase);
    p.WpsPin = 12345670;
    p.EnrolleePin = 31415927;
    const tag_WL_PROFILE before = p;

    // The reset leaves the WEP key index at 1, not 0, and keeps SecurityMode, WpsPin and
    // EnrolleePin as they were.
    ResetSecurity(p);
    EXPECT_EQ(p.AuthMode, AUTH_OPEN);
    EXPECT_EQ(p.WepKeyLen, 0);
    EXPECT_EQ(p.WepKeyIndex, 1);
    EXPECT_EQ(p.WpaMode, WPA_MODE_AUTO);
    EXPECT_EQ(p.WpaCipher, CIPHER_AUTO);
    // Must be at least as long as WepKey and Passphrase, because each memcmp reads that array's
    // full size from it.
    const char zeros[128] = {};
    EXPECT_EQ(std::memcmp(p.WepKey, zeros, sizeof p.WepKey), 0) << "every byte, not only the first";
    EXPECT_EQ(std::memcmp(p.Passphrase, zeros, sizeof p.Passphrase), 0);

    EXPECT_EQ(FieldText(p.SSID), "HomeNet");
    EXPECT_EQ(p.StdChannel, before.StdChannel);
    EXPECT_EQ(p.ExtChannel, before.ExtChannel);
    EXPECT_EQ(std::memcmp(p.ChannelList, before.ChannelList, sizeof p.ChannelList), 0);
    EXPECT_EQ(p.WlMode, before.WlMode);
    EXPECT_EQ(p.SecurityMode, before.SecurityMode);
    EXPECT_EQ(p.WpsPin, before.WpsPin);
    EXPECT_EQ(p.EnrolleePin, before.EnrolleePin);
}

// The codes are the device's: a word or a shown text moving to another code changes what is sent.
struct CodeWordCase {
    // Setting only labels the row in failure output; Words is the code table under test.
    const char* Setting;
    std::span<const TCodeWord> Words;
    int Code;
    const char* Word;
};

void PrintTo(const CodeWordCase& c, std::ostream* os) {
    *os << c.Setting << " " << c.Code << " " << c.Word;
}

class CodeWordTest : public ::testing::TestWithParam<CodeWordCase> {};

// Each row checks three things at once: code to word, word back to code, and that the code counts
// as known.
TEST_P(CodeWordTest, WordAndCodeGoBothWays) {
    const CodeWordCase& c = GetParam();
    EXPECT_STREQ(CodeWord(c.Words, c.Code), c.Word);
    EXPECT_EQ(WordCode(c.Words, c.Word), c.Code);
    EXPECT_TRUE(KnownCode(c.Words, c.Code));
}

// Codes in each table run from 0 with no gaps, so moving a word to another position fails a row
// here.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeWordTest,
    ::testing::Values(
        CodeWordCase{"security", kSecurityWords, 0, "none"},
        CodeWordCase{"security", kSecurityWords, 1, "wep"},
        CodeWordCase{"security", kSecurityWords, 2, "wpa-psk"},
        CodeWordCase{"security", kSecurityWords, 3, "wpa"}, CodeWordCase{"auth", kAuthWords, 0, "open"},
        CodeWordCase{"auth", kAuthWords, 1, "shared"}, CodeWordCase{"auth", kAuthWords, 2, "auto"},
        CodeWordCase{"wep length", kWepLengthWords, 0, "64"},
        CodeWordCase{"wep length", kWepLengthWords, 1, "128"}, CodeWordCase{"wpa", kWpaModeWords, 0, "wpa"},
        CodeWordCase{"wpa", kWpaModeWords, 1, "wpa2"}, CodeWordCase{"wpa", kWpaModeWords, 2, "auto"},
        CodeWordCase{"cipher", kCipherWords, 0, "tkip"}, CodeWordCase{"cipher", kCipherWords, 1, "aes"},
        CodeWordCase{"cipher", kCipherWords, 2, "tkip-aes"}, CodeWordCase{"802.11", kWlModeWords, 0, "bg"},
        CodeWordCase{"802.11", kWlModeWords, 1, "b"}, CodeWordCase{"802.11", kWlModeWords, 2, "a"},
        CodeWordCase{"802.11", kWlModeWords, 3, "abg"}, CodeWordCase{"802.11", kWlModeWords, 4, "g"},
        CodeWordCase{"802.11", kWlModeWords, 5, "abgn"}, CodeWordCase{"802.11", kWlModeWords, 6, "n"},
        CodeWordCase{"802.11", kWlModeWords, 7, "gn"}, CodeWordCase{"802.11", kWlModeWords, 8, "an"},
        CodeWordCase{"802.11", kWlModeWords, 9, "bgn"}));

// Past the table, such as 4 for security or -1, the word is empty unless a third argument supplies
// the text to return. KnownCode is false for 3 among the three WPA modes and for -1 among the
// ciphers.
TEST(CodeWord, AnUnknownCodeOrWordHasNone) {
    EXPECT_STREQ(CodeWord(kSecurityWords, 4), "");
    EXPECT_STREQ(CodeWord(kSecurityWords, -1, "other"), "other");
    EXPECT_FALSE(KnownCode(kWpaModeWords, 3));
    EXPECT_FALSE(KnownCode(kCipherWords, -1));
    EXPECT_EQ(WordCode(kAuthWords, "Open"), std::nullopt) << "words are exact";
    EXPECT_EQ(WordCode(kAuthWords, ""), std::nullopt);
}

// The third argument limits the lookup to the offered codes. A word that is in the table but not
// offered gives nullopt, as wpa and abgn show.
TEST(CodeWord, OnlyTheOfferedCodesAreTaken) {
    EXPECT_EQ(WordCode(kSecurityWords, "wpa-psk", kOfferedSecurity), SECURITY_WPA_PSK);
    EXPECT_EQ(WordCode(kSecurityWords, "wpa", kOfferedSecurity), std::nullopt) << "reported, never offered";
    EXPECT_EQ(WordCode(kWlModeWords, "n", kOfferedWlModes), WL_MODE_N);
    EXPECT_EQ(WordCode(kWlModeWords, "abgn", kOfferedWlModes), std::nullopt);
    EXPECT_EQ(kOfferedWlModes[0], WL_MODE_BGN) << "preselected";
}

// The shown texts are read by code: each group has one text per code of its table.
TEST(CodeText, TheShownGroupsCoverTheCodesAndNothingMore) {
    const CGlobalVar texts;
    EXPECT_EQ(std::size(texts.SecurityStr), std::size(kSecurityWords));
    EXPECT_EQ(std::size(texts.AuthenStr), std::size(kAuthWords));
    EXPECT_EQ(std::size(texts.WepLenStr), std::size(kWepLengthWords));
    EXPECT_EQ(std::size(texts.WpaModeStr), std::size(kWpaModeWords));
    EXPECT_EQ(std::size(texts.CipherStr), std::size(kCipherWords));
    EXPECT_EQ(std::size(texts.WlModeStr), std::size(kWlModeWords));
    // CodeText returns a pointer into the group, so these dereferences hold only for codes inside
    // it.
    EXPECT_EQ(*CodeText(texts.WlModeStr, WL_MODE_BGN), "2.4GHz 802.11 b/g/n mixed mode");
    EXPECT_EQ(*CodeText(texts.SecurityStr, SECURITY_WPA), "WPA");
    // Code 3 lies one past the three cipher texts and -1 lies before them. Both give a null
    // pointer rather than a text.
    EXPECT_EQ(CodeText(texts.CipherStr, 3), nullptr);
    EXPECT_EQ(CodeText(texts.CipherStr, -1), nullptr);
}

} // namespace

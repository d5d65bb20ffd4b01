// How names read from the device are shown, and which bytes go back: UTF-8 as UTF-8, anything else in the
// disc's code page, a character cut at the record's field end left out, and a name left as shown sent back
// byte for byte.
#include "app/nametext.h"
#include "link/logcapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* Name;
    std::string Bytes;
    const char* CodePage;
    std::size_t Field; // 0: not cut to a field
    QString Shown;
};

const QString kE = QString(QChar(0x00E9));    // é
const QString kWu = QString(QChar(0x7121));   // 無, Big5 B5 4C
const QString kXian = QString(QChar(0x7DDA)); // 線, Big5 BD 75
const QString kReplacement = QString(QChar(0xFFFD));

std::string Times(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
QString TimesText(const QString& s, int n) {
    QString out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

const NameCase kNames[] = {
    {"ascii", "Lounge", "windows-1252", 0, "Lounge"},
    {"utf-8", "Caf\xC3\xA9", "windows-1252", 0, "Caf" + kE},
    {"utf-8 whatever the code page", "Caf\xC3\xA9", "big5", 0, "Caf" + kE},
    {"latin-1", "Caf\xE9", "windows-1252", 0, "Caf" + kE},
    // windows-1252, not Latin-1: 0x80 is the euro sign.
    {"windows-1252 beyond latin-1", "\x80 5", "windows-1252", 0, QString(QChar(0x20AC)) + " 5"},
    {"big5 on a big5 disc", "\xB5\x4C\xBD\x75", "big5", 0, kWu + kXian},
    {"big5 on a western disc shows 8-bit letters", "\xB5\x4C\xBD\x75", "windows-1252", 0,
     QString(QChar(0xB5)) + "L" + QString(QChar(0xBD)) + "u"},
    {"big5 lead byte without its second byte", "A\xA4", "big5", 0, "A" + kReplacement},
    {"empty", "", "windows-1252", 0, ""},
    {"unknown code page falls back to windows-1252", "Caf\xE9", "no-such-page", 0, "Caf" + kE},
    // A name that fills its field was cut there: a character cut in two is left out, not shown broken.
    {"utf-8 cut at the field", Times("\xC3\xA9", 16) + "\xC3", "windows-1252", 33, TimesText(kE, 16)},
    {"big5 cut at the field", Times("\xB5\x4C", 16) + "\xB5", "big5", 33, TimesText(kWu, 16)},
    {"one high byte after ascii at the field end is a letter", std::string(32, 'a') + "\xE9", "windows-1252",
     33, QString(32, 'a') + kE},
    {"shorter than the field: nothing was cut", "Caf\xE9", "windows-1252", 33, "Caf" + kE},
};

TEST(NameText, ShownAsUtf8ElseInTheCodePageAndKeptByteForByte) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.Name);
        const TShownName shown = ShowName(c.Bytes, c.CodePage, c.Field);
        EXPECT_EQ(shown.Text, c.Shown);
        EXPECT_EQ(shown.Bytes, c.Bytes);
        // Left as shown: the very bytes go back. Edited: the text as UTF-8.
        EXPECT_EQ(NameBytes(shown, shown.Text), c.Bytes);
        EXPECT_EQ(NameBytes(shown, shown.Text + "s"), (shown.Text + "s").toStdString());
        EXPECT_EQ(ShownNameUtf8(c.Bytes, c.CodePage, c.Field), c.Shown.toStdString());
    }
}

TEST(NameText, Utf8IsCutBeforeACharacterNeverThroughIt) {
    EXPECT_EQ(CutUtf8(Times("\xC3\xA9", 17), 32), Times("\xC3\xA9", 16));
    EXPECT_EQ(CutUtf8("a" + Times("\xC3\xA9", 16), 32), "a" + Times("\xC3\xA9", 15));
    EXPECT_EQ(CutUtf8("\xE7\x84\xA1\xE7\xB7\x9A", 5), "\xE7\x84\xA1");
    EXPECT_EQ(CutUtf8("Lounge", 32), "Lounge");
}

TEST(NameText, AnUnknownCodePageIsReplacedByWindows1252WithOneLogLine) {
    CLogCapture log;
    EXPECT_EQ(CheckedCodePage("big5"), "big5");
    EXPECT_EQ(CheckedCodePage("windows-1252"), "windows-1252");
    EXPECT_TRUE(log.Lines.empty());
    EXPECT_EQ(CheckedCodePage("no-such-page"), DEFAULT_NAME_CODE_PAGE);
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("no-such-page"), std::string::npos);
}

} // namespace

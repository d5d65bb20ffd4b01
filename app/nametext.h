// Names the device holds (network names, device names) are bytes in whatever encoding the device or the
// access point uses. One rule shows them and one rule says which bytes go back: every page, the survey lists
// and swpctl's output use these.
#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

// The 8-bit code page for names that are not UTF-8 when the ini file names none ([Setting] NameCodePage).
inline constexpr char DEFAULT_NAME_CODE_PAGE[] = "windows-1252";

// A name as read (from the device, or the ini file) and the text shown for it.
struct TShownName {
    std::string Bytes;
    QString Text;
};

// `name` when the decoder knows that code page; otherwise windows-1252, with one log line.
std::string CheckedCodePage(const std::string& name);

// The text shown for a name: valid UTF-8 as UTF-8, any other bytes in `codePage`. When the name fills its
// record field (`field` bytes, 0 for no field) it may have been cut there: a character cut in two at the
// end is left out rather than shown as a stray sign.
TShownName ShowName(std::string_view bytes, const std::string& codePage, std::size_t field = 0);
// The same text as UTF-8, for console output.
std::string ShownNameUtf8(std::string_view bytes, const std::string& codePage, std::size_t field = 0);

// At most `maxBytes` bytes of UTF-8 text, cut before a character rather than through it.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

// The bytes to send for `text`: the name's own bytes while the text is still the one shown for them (what the
// user did not change goes back byte for byte), otherwise the text as UTF-8.
std::string NameBytes(const TShownName& name, const QString& text);

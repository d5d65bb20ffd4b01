/*
 * These functions turn the text values of flags and scenario lines into typed fields. Each reader
 * returns false and leaves its output unchanged unless it can read the whole text. Number is the
 * base that NumberInto and Code build on, Ip defers to ParseIpv4, and NameBytes decodes \xHH
 * escapes before checking the byte count.
 */
#include "simvalues.h"

#include "simwire.h"

#include <charconv>

namespace swpsim {

std::string Trim(const std::string& s) {
    // Only space, tab, CR and LF are trimmed. A string that is all blank gives an empty string.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool Number(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a leading '-' but not '+' or spaces, and must use up the whole text. So "
    // 5", "5x" and "" fail, and so does a value too large for long long.
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool Bool(const std::string& text, bool& out) {
    // The words are case-sensitive, so "True" or "ON" is refused.
    if (text == "1" || text == "true" || text == "yes" || text == "on")
        out = true;
    else if (text == "0" || text == "false" || text == "no" || text == "off")
        out = false;
    else
        return false;
    return true;
}

bool Code(const std::string& text, std::initializer_list<const char*> words, long long hi,
          std::uint8_t& out) {
    // The word at position i stores i; for example, "wpa2" in {"wpa", "wpa2", "auto"} stores 1. A
    // text that matches no word is read as a number from 0 to hi.
    long long i = 0;
    for (const char* w : words) {
        if (text == w) {
            out = static_cast<std::uint8_t>(i);
            return true;
        }
        ++i;
    }
    return NumberInto(text, 0, hi, out);
}

bool Ip(const std::string& text, std::uint32_t& out) {
    return ParseIpv4(text, out);
}

bool Text(const std::string& text, std::string& out) {
    if (text.size() > 255) return false;
    out = text;
    return true;
}

bool NameBytes(const std::string& text, std::size_t max, std::string& out) {
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A backslash is kept as itself unless 'x' and two hexadecimal digits follow. For example,
        // "a\x4" stays four bytes, while "\x41" becomes the single byte 0x41.
        if (text[at] == '\\' && at + 3 < text.size() && text[at + 1] == 'x' && hex(text[at + 2]) >= 0 &&
            hex(text[at + 3]) >= 0) {
            bytes += static_cast<char>(hex(text[at + 2]) * 16 + hex(text[at + 3]));
            // Adding 3 here, plus the loop's own increment, steps past all four characters of the
            // escape.
            at += 3;
        } else {
            bytes += text[at];
        }
    }
    // The limit counts decoded bytes, so "\x41" uses one byte of max, not four.
    if (bytes.size() > max) return false;
    out = bytes;
    return true;
}

bool Scale(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        // stod must use the whole text. The negated range test also refuses NaN, and the catch
        // turns stod's invalid-argument and out-of-range exceptions into false.
        const double f = std::stod(text, &used);
        if (used != text.size() || !(f >= 0.001 && f <= 1000000)) return false;
        out = f;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace swpsim

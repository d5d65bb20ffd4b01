// Readers of the text values that flags and scenario lines carry; each refuses what it cannot read whole.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace swpsim {

std::string Trim(const std::string& s);
// A decimal number in [lo, hi], nothing else around it.
bool Number(const std::string& text, long long lo, long long hi, long long& out);
// Number, stored into a narrower field.
template <class T> bool NumberInto(const std::string& text, long long lo, long long hi, T& out) {
    long long n = 0;
    if (!Number(text, lo, hi, n)) return false;
    out = static_cast<T>(n);
    return true;
}
bool Bool(const std::string& text, bool& out);
// A number in [0, hi], or one of the given words for 0, 1, 2, ...
bool Code(const std::string& text, std::initializer_list<const char*> words, long long hi, std::uint8_t& out);
bool Ip(const std::string& text, std::uint32_t& out);
// Any text of at most 255 bytes (the longest a device field carries).
bool Text(const std::string& text, std::string& out);
// A name as bytes, at most `max` of them: "\xHH" stands for the byte HH (two hexadecimal digits), so a
// name in any encoding can be given (Caf\xE9 is "Caf" and Latin-1 e-acute); any other backslash is itself.
bool NameBytes(const std::string& text, std::size_t max, std::string& out);
// A time scale from 0.001 to 1000000.
bool Scale(const std::string& text, double& out);

} // namespace swpsim

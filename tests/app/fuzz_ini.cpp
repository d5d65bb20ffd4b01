// libFuzzer target: any bytes as the product's ini file, read by the ini reader's rules - the keys the
// program reads, a section and key named by the file itself, and the number rule on every value found.
#include "app/threadini.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Keys the program reads (a sample of each section of the product's file).
const std::pair<const char*, const char*> kKeys[] = {
    {"Product", "Res_Path"},
    {"Setting", "SSID"},
    {"Setting", "NonWorking"},
    {"Message", "ER_CONNECT"},
    {"String", "WEP64"},
    {"FormRes_TImage", "ImgBGMain"},
    {"TFrameDevList", "LvDevList_Col0"},
};

void Read(std::string_view text, const std::string& section, const std::string& key) {
    std::string value;
    if (CIniReader::LookupIn(text, section, key, value)) {
        if (value.size() > CIniReader::MaxValueLength) __builtin_trap(); // values are cut to the bound
        CIniReader::ParseInteger(value, -1);
    }
    CIniReader::SectionIn(text, section);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [section, key] : kKeys)
        Read(text, section, key);
    // A section and key the file names itself: its first "[...]" and the line after it up to "=".
    const std::size_t open = text.find('['),
                      close = text.find(']', open == std::string_view::npos ? 0 : open);
    if (open != std::string_view::npos && close != std::string_view::npos) {
        const std::string section(text.substr(open + 1, close - open - 1));
        const std::size_t line = text.find('\n', close), eq = text.find('=', close);
        if (line != std::string_view::npos && eq != std::string_view::npos && eq > line)
            Read(text, section, std::string(text.substr(line + 1, eq - line - 1)));
    }
    CIniReader::ParseInteger(std::string(text.substr(0, 64)), 0);
    return 0;
}

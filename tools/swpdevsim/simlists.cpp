// The two values that hold lists: a WPS status sequence and one survey entry.
#include "simsettings.h"
#include "simvalues.h"

#include <sstream>

namespace swpsim {

namespace {

// One event datagram: status numbers and "connect-timeout" joined by '+'.
bool ParseWpsStep(const std::string& packet, WpsStep& step) {
    // Each '+'-separated item is trimmed. For example, "3+connect-timeout" gives statuses {3} and
    // sets connectTimeout.
    std::stringstream items(packet);
    std::string item;
    while (std::getline(items, item, '+')) {
        item = Trim(item);
        long long n;
        // Status numbers may be any 32-bit signed value, negative ones included.
        if (item == "connect-timeout")
            step.connectTimeout = true;
        else if (Number(item, -2147483648LL, 2147483647LL, n))
            step.statuses.push_back(static_cast<std::int32_t>(n));
        else
            return false;
    }
    // A datagram with no items fails here, for example the empty text between two commas in
    // "3,,34".
    return !step.statuses.empty() || step.connectTimeout;
}

// The position of the comma that ends the name: the last one followed by a hardware address.
std::size_t NameEnd(const std::string& text) {
    // Every comma is tried, and the last one followed by 17 characters that parse as a hardware
    // address, then the end of the text or a comma, is kept. For example, in
    // "My,Net,00:11:22:33:44:55,60,6,3,4" the comma at position 6 is chosen.
    std::size_t macAt = std::string::npos;
    for (std::size_t p = text.find(','); p != std::string::npos; p = text.find(',', p + 1)) {
        Mac m;
        if (ParseMac(std::string_view(text).substr(p + 1, 17), m) &&
            (p + 18 == text.size() || text[p + 18] == ','))
            macAt = p;
    }
    return macAt;
}

} // namespace

bool ParseWpsSequence(const std::string& text, std::vector<WpsStep>& out) {
    std::vector<WpsStep> steps;
    // A trimmed "none" gives an empty list. Any other text must give 1 to 100 datagrams.
    if (Trim(text) != "none") {
        std::stringstream ss(text);
        std::string packet;
        while (std::getline(ss, packet, ',')) {
            WpsStep step;
            if (!ParseWpsStep(packet, step)) return false;
            steps.push_back(step);
        }
        if (steps.empty() || steps.size() > 100) return false;
    }
    // out is replaced only when the whole text has parsed.
    out = steps;
    return true;
}

bool ParseSurveyEntry(const std::string& text, SurveyEntry& out) {
    const std::size_t macAt = NameEnd(text);
    if (macAt == std::string::npos) return false;
    SurveyEntry e;
    // The SSID is limited to 32 bytes after \xHH decoding.
    if (!NameBytes(text.substr(0, macAt), 32, e.ssid)) return false;
    // The result can be ignored because NameEnd has already checked that these 17 characters
    // parse.
    ParseMac(std::string_view(text).substr(macAt + 1, 17), e.bssid);
    std::vector<long long> numbers;
    // Position macAt + 18 is just past the address. NameEnd guaranteed it holds a comma if the
    // text goes on, so the numbers start at macAt + 19.
    std::stringstream ss(text.size() > macAt + 18 ? text.substr(macAt + 19) : std::string());
    std::string part;
    while (std::getline(ss, part, ',')) {
        long long n;
        // Every number must first be 0 to 999. The fields from CIPHER on are then held to 255,
        // because they are stored as bytes.
        if (!Number(Trim(part), 0, 999, n)) return false;
        numbers.push_back(n);
    }
    // SIGNAL, CHANNEL, CIPHER and AUTH are required, and ICON, WPS and HEAD are optional in that
    // order. Optional flags that are not given keep SurveyEntry's own defaults.
    if (numbers.size() < 4 || numbers.size() > 7) return false;
    for (std::size_t i = 2; i < numbers.size(); ++i)
        if (numbers[i] > 255) return false;
    e.signal = static_cast<int>(numbers[0]);
    e.channel = static_cast<int>(numbers[1]);
    e.cipher = static_cast<std::uint8_t>(numbers[2]);
    e.authType = static_cast<std::uint8_t>(numbers[3]);
    if (numbers.size() > 4) e.iconFlag = static_cast<std::uint8_t>(numbers[4]);
    if (numbers.size() > 5) e.wpsFlag = static_cast<std::uint8_t>(numbers[5]);
    if (numbers.size() > 6) e.headFlag = static_cast<std::uint8_t>(numbers[6]);
    out = e;
    return true;
}

} // namespace swpsim

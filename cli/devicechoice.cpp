/*
 * Reads a DEVICE argument as a MAC address, a place in the discovery list or a name, then finds
 * the device it names among those that answered. ParseDeviceChoice tries the forms in a fixed
 * order. It rejects text shaped like a MAC address that does not parse, rather than taking it as a
 * name. MatchDevice then applies the chosen form to the list.
 */
#include "cli/devicechoice.h"

#include "app/globalvar.h"
#include "link/inputcheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Returns the value of one hexadecimal digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

bool ParseMac(const std::string& text, std::uint8_t mac[6]) {
    // The text must be exactly 17 characters: six two-digit pairs with a separator after each of
    // the first five. Each separator is checked on its own, so colons and dashes may be mixed.
    if (text.size() != 17) return false;
    for (int n = 0; n < 6; ++n) {
        const int hi = HexDigit(text[n * 3]), lo = HexDigit(text[n * 3 + 1]);
        if (hi < 0 || lo < 0) return false;
        if (n < 5 && text[n * 3 + 2] != ':' && text[n * 3 + 2] != '-') return false;
        mac[n] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return true;
}

bool LooksLikeMac(const std::string& text) {
    if (std::count(text.begin(), text.end(), ':') >= 4) return true;
    // Names with dashes are common ("AP-Hall-2"); only a run of short groups reads as an address.
    if (std::count(text.begin(), text.end(), '-') < 5) return false;
    std::size_t group = 0;
    // Groups between dashes must be one or two letters or digits, with no empty group and no
    // trailing dash. "ab-cd-ef-gh-ij-kl" passes; "abc-d-e-f-g-h" does not.
    for (char c : text) {
        if (c == '-') {
            if (group == 0) return false;
            group = 0;
        } else if (std::isalnum(static_cast<unsigned char>(c)) && ++group <= 2) {
            continue;
        } else {
            return false;
        }
    }
    return group > 0;
}

bool ParseDeviceChoice(const std::string& text, TDeviceChoice& choice, std::string& error) {
    choice = TDeviceChoice{};
    choice.Text = text;
    if (ParseMac(text, choice.MacAddr)) {
        choice.Kind = TDeviceChoice::Mac;
        return true;
    }
    if (LooksLikeMac(text)) {
        error = "'" + text +
                "' is not a valid MAC address (six pairs of hexadecimal digits, such as "
                "02:53:57:50:00:01)";
        return false;
    }
    // A number of at most six digits is a place in discover's list.
    if (text.size() <= 6 && IsDigitText(text)) {
        choice.Kind = TDeviceChoice::Index;
        // The limit of six digits keeps stoul in range. "0" parses, but MatchDevice finds no
        // device for it, and "1234567" is taken as a name.
        choice.Number = std::stoul(text);
        return true;
    }
    choice.Kind = TDeviceChoice::Name;
    return true;
}

TDeviceMatch MatchDevice(const std::vector<tag_DEVICE_INFO>& devices, const TDeviceChoice& choice) {
    TDeviceMatch match;
    switch (choice.Kind) {
    case TDeviceChoice::Mac:
        for (const auto& d : devices)
            if (std::memcmp(d.MacAddr, choice.MacAddr, 6) == 0) match = {&d, 1};
        break;
    case TDeviceChoice::Index:
        if (choice.Number >= 1 && choice.Number <= devices.size()) match = {&devices[choice.Number - 1], 1};
        break;
    case TDeviceChoice::Name: {
        std::vector<const tag_DEVICE_INFO*> exact, folded;
        for (const auto& d : devices) {
            // The name as the device holds it, or as swpctl shows it (a name that is not UTF-8).
            const std::string_view bytes = FieldText(d.DevName);
            const std::string shown = ShownNameUtf8(bytes, g_Var.NameCodePage, sizeof d.DevName - 1);
            if (bytes == choice.Text || shown == choice.Text) exact.push_back(&d);
            if (Lower(bytes) == Lower(choice.Text) || Lower(shown) == Lower(choice.Text))
                folded.push_back(&d);
        }
        // Any exact match rules out the case-folded ones. Device stays null when the chosen set is
        // empty or holds more than one entry.
        const auto& matches = exact.empty() ? folded : exact;
        match.Count = matches.size();
        if (matches.size() == 1) match.Device = matches.front();
        break;
    }
    }
    return match;
}

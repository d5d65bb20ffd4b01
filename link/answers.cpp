/*
 * Turns device answer datagrams into records and applies them. DecodeAnswer checks the header
 * length, copies the device address and picks a payload decoder by operation code. Each decoder
 * walks the payload's type-length-value items through Walk and fills one record field per item
 * kind it knows. Log lines are gathered with Note rather than written, and WriteNotes writes them
 * later. The Apply functions copy into the caller's structures only the fields a record holds. The
 * Read functions chain decode, WriteNotes and apply for a single payload. Texts are cut with
 * FieldCut to the size of the field they will end in.
 */
#include "link/answers.h"

#include "app/debug.h"
#include "link/packet.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {
// A view over the item's value bytes only: no terminator is expected or added, so the length byte
// alone bounds the text.
std::string_view Text(std::uint8_t length, const std::uint8_t* value) {
    return {reinterpret_cast<const char*>(value), length};
}

// A text cut to a field of N characters (terminator included), as the field would hold it.
template <std::size_t N> std::string FieldCut(std::string_view text) {
    // The text goes through CopyText into a field of the real size, so the record keeps what that
    // copy leaves. The length kept is the smaller of the text size and N - 1; with N = 12, a
    // 15-character text keeps 11 characters and a 5-character text keeps 5.
    char field[N];
    CopyText(field, text);
    return std::string(field, text.size() < N - 1 ? text.size() : N - 1);
}

// The printf-style line, kept only while the log is on (formatting costs even when nobody reads it).
void Note(TNotes& notes, const char* format, ...) __attribute__((format(printf, 2, 3)));
// When the log is off, nothing is pushed, so every record's Notes stays empty and WriteNotes later
// writes nothing.
void Note(TNotes& notes, const char* format, ...) {
    if (!DebugLog().Enabled()) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and it consumes `args`, which is why the copy taken before it
    // feeds the second pass.
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line;
    if (n > 0) {
        // One more byte for the terminator vsnprintf writes; the resize after it drops that byte
        // again.
        line.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, copy);
        line.resize(static_cast<std::size_t>(n));
    }
    va_end(copy);
    // When the measure is zero or negative, an empty line is still pushed, so each call adds
    // exactly one line while the log is on.
    notes.push_back(std::move(line));
}

// Walks the items, noting an overrun where the walk met it.
int Walk(std::span<const std::uint8_t> payload, TNotes& notes, const TTLVHandler& handler) {
    bool overran = false;
    // The overrun line is added after WalkTLV returns, so it follows the lines of every item the
    // walk did hand over. The count goes back to the caller, and the discover decoder turns it
    // into HasItems.
    const int items = WalkTLV(payload, handler, &overran);
    if (overran) Note(notes, "  not enough bytes in buffer");
    return items;
}

// The printable part of a cut text: up to its first zero byte, as the log has always shown fields.
template <std::size_t N> std::string Shown(const std::string& cut) {
    // Uses the same N as the FieldCut that made the text, so this copy cannot shorten it any
    // further.
    char field[N];
    CopyText(field, cut);
    return std::string(FieldText(field));
}
} // namespace

// Lines go out in the order the decoder noted them, which is item order with any overrun line
// last.
void WriteNotes(const TNotes& notes) {
    for (const std::string& line : notes)
        LogText(line);
}

// HasItems counts every item the walk reports, of any type, so a payload with only unknown items
// still counts as having items. Each DEVICE_NAME item replaces DevName, so the last one wins.
TDiscoverAnswer DecodeDiscoverAnswer(std::span<const std::uint8_t> payload) {
    TDiscoverAnswer answer;
    const int items =
        Walk(payload, answer.Notes, [&](std::uint8_t type, std::uint8_t length, const std::uint8_t* value) {
            if (type != DEVICE_NAME) return;
            answer.DevName = FieldCut<sizeof(tag_DEVICE_INFO::DevName)>(Text(length, value));
            Note(answer.Notes, "  DevName=%s",
                 Shown<sizeof(tag_DEVICE_INFO::DevName)>(*answer.DevName).c_str());
        });
    answer.HasItems = items > 0;
    return answer;
}

// Result stays 0 when no result item comes. HasPort is separate because a port of 0 could not
// otherwise be told apart from a missing port item.
TLoginAnswer DecodeLoginAnswer(std::span<const std::uint8_t> payload) {
    TLoginAnswer answer;
    Walk(payload, answer.Notes, [&](std::uint8_t type, std::uint8_t length, const std::uint8_t* value) {
        if (type == TLVTYPE_OTHER_RESULT) {
            answer.Result = TLVByte(length, value);
            Note(answer.Notes, "  Result=%d", answer.Result);
        } else if (type == TLVTYPE_OTHER_PORT) {
            answer.HasPort = true;
            answer.Port = TLVWord(length, value);
            Note(answer.Notes, "  Port=%d", answer.Port);
        }
    });
    return answer;
}

// Logout stays false here; only DecodeAnswer sets it, for the logout operation code.
TResultAnswer DecodeResultAnswer(std::span<const std::uint8_t> payload) {
    TResultAnswer answer;
    Walk(payload, answer.Notes, [&](std::uint8_t type, std::uint8_t length, const std::uint8_t* value) {
        if (type != TLVTYPE_OTHER_RESULT) return;
        answer.Result = TLVByte(length, value);
        Note(answer.Notes, "  Result=%d", answer.Result);
    });
    return answer;
}

TConfigAnswer DecodeConfigAnswer(std::span<const std::uint8_t> payload) {
    TConfigAnswer a;
    TNotes& notes = a.Notes;
    Walk(payload, notes, [&](std::uint8_t type, std::uint8_t length, const std::uint8_t* value) {
        // The first value byte is read for every item, including those that use a 32-bit value or
        // a text; only the one-byte cases use it.
        const std::uint8_t byte = TLVByte(length, value);
        switch (type) {
        case DEVICE_MODE:
            a.DeviceMode = byte;
            Note(notes, "  DEVICE_MODE=0x%02X", byte);
            break;
        case IP_MODE:
            // Any nonzero byte becomes 1, so a value of 0x05 is stored and logged as 1.
            a.DHCP = byte != 0 ? 1 : 0;
            Note(notes, "  IP_MODE=%d", *a.DHCP);
            break;
        case LAN_IP:
            a.IPAddr = TLVDWord(length, value);
            Note(notes, "  LAN_IP=%X", *a.IPAddr);
            break;
        case LAN_NETMASK:
            a.NetMask = TLVDWord(length, value);
            Note(notes, "  LAN_NETMASK=%X", *a.NetMask);
            break;
        case LAN_GATEWAY:
            a.Gateway = TLVDWord(length, value);
            Note(notes, "  LAN_GATEWAY=%X", *a.Gateway);
            break;
        case WL_SSID:
            a.SSID = FieldCut<sizeof(tag_WL_PROFILE::SSID)>(Text(length, value));
            Note(notes, "  WL_SSID=%s", Shown<sizeof(tag_WL_PROFILE::SSID)>(*a.SSID).c_str());
            break;
        case WL_CH_LIST: {
            // At most 255 channels: with the 0 byte after them they always fit the 256-byte list.
            a.ChannelList = std::vector<std::uint8_t>(value, value + length);
            // Each channel gets a leading space: channels 1, 6 and 11 are logged as "
            // WL_CH_LIST=(3)  1 6 11".
            std::string numbers;
            for (int n = 0; n < length; ++n) {
                numbers += ' ';
                numbers += std::to_string(value[n]);
            }
            Note(notes, "  WL_CH_LIST=(%d) %s", length, numbers.c_str());
            break;
        }
        case WL_EXT_CH:
            a.ExtChannel = byte;
            Note(notes, "  WL_EXT_CH=%d", byte);
            break;
        case WL_STD_CH:
            a.StdChannel = byte;
            Note(notes, "  WL_STD_CH=%d", byte);
            break;
        case WL_SECURITY_MODE:
            a.SecurityMode = byte;
            Note(notes, "  WL_SECURITY_MODE=%d", byte);
            break;
        case WL_AUTH_MODE:
            a.AuthMode = byte;
            Note(notes, "  WL_AUTH_MODE=%d", byte);
            break;
        case WL_WEPKEY_LEN:
            a.WepKeyLen = byte;
            Note(notes, "  WL_WEPKEY_LEN=%d", byte);
            break;
        case WL_WEPKEY_INDEX:
            // Only logged: the record has no field for the key index, so applying the answer
            // leaves it unchanged.
            Note(notes, "  WL_WEPKEY_INDEX=%d", byte);
            break;
        case WL_WPA_MODE:
            a.WpaMode = byte;
            Note(notes, "  WL_WPA_MODE=%d", byte);
            break;
        case WL_WPA_CIPHER:
            a.WpaCipher = byte;
            Note(notes, "  WL_WPA_CIPHER=%d", byte);
            break;
        case WL_WPS_PIN:
            a.WpsPin = TLVDWord(length, value);
            Note(notes, "  WL_WPS_PIN=0x%08X", *a.WpsPin);
            break;
        default:
            // Unknown types are still logged in hex, for example type 42 as "  TLV=0x2A". They
            // leave the record unchanged.
            Note(notes, "  TLV=0x%X", type);
            break;
        }
    });
    return a;
}

TEventAnswer DecodeEventAnswer(std::span<const std::uint8_t> payload) {
    TEventAnswer answer;
    Walk(payload, answer.Notes, [&](std::uint8_t type, std::uint8_t length, const std::uint8_t* value) {
        if (type == TLVTYPE_OTHER_CONNECTTIMEOUT) {
            Note(answer.Notes, "  TLVTYPE_OTHER_CONNECTTIMEOUT");
            answer.Items.push_back({TEventItem::ConnectTimeout, 0});
        } else if (type == TLVTYPE_OTHER_WPS_STATUS) {
            // The 32-bit value is cast to signed, so 0xFFFFFFFF arrives as a status of -1.
            const auto status = static_cast<std::int32_t>(TLVDWord(length, value));
            Note(answer.Notes, "  TLVTYPE_OTHER_WPS_STATUS %d", status);
            answer.Items.push_back({TEventItem::WpsStatus, status});
        } else {
            Note(answer.Notes, "  TLV=0x%X", type);
        }
    });
    return answer;
}

TStationConfigAnswer DecodeStationConfigAnswer(std::span<const std::uint8_t> payload) {
    TStationConfigAnswer answer;
    Walk(payload, answer.Notes, [&](std::uint8_t type, std::uint8_t length, const std::uint8_t* value) {
        if (type == WL_WPS_PIN) {
            // FieldCut<12> keeps at most 11 characters, matching the 12-byte PIN field the answer
            // is applied to.
            answer.ClientPIN = FieldCut<12>(Text(length, value));
            Note(answer.Notes, "  AP Client PIN Code = %s", Shown<12>(*answer.ClientPIN).c_str());
        } else {
            Note(answer.Notes, "  TLV=0x%X", type);
        }
    });
    return answer;
}

TAnswer DecodeAnswer(std::span<const std::uint8_t> datagram) {
    // A datagram shorter than a header becomes a TOtherAnswer with operation code 0. It stays a
    // different variant alternative from a discovery answer, which shares that code number.
    if (datagram.size() < UDP_HEADER_SIZE) return TOtherAnswer{};
    const std::uint8_t* data = datagram.data();
    const std::span<const std::uint8_t> payload = datagram.subspan(UDP_HEADER_SIZE);
    TMacAddr mac{};
    // The header address is copied for every answer, but only discovery and login records keep it.
    std::memcpy(mac.data(), HeaderMac(data), mac.size());
    switch (const std::uint8_t op = HeaderOpCode(data)) {
    case OP_DISCOVER: {
        TDiscoverAnswer answer = DecodeDiscoverAnswer(payload);
        answer.Mac = mac;
        return answer;
    }
    case OP_LOGIN: {
        TLoginAnswer answer = DecodeLoginAnswer(payload);
        answer.Mac = mac;
        return answer;
    }
    case OP_LOGOUT: {
        TResultAnswer answer = DecodeResultAnswer(payload);
        // This is the only place Logout is set, which is how the session tells a logout answer
        // from the set answers that share TResultAnswer.
        answer.Logout = true;
        return answer;
    }
    case OP_GET_CONFIG:
        return DecodeConfigAnswer(payload);
    case OP_SET_CONFIG:
    case OP_STATION_SET_CONFIG:
        return DecodeResultAnswer(payload);
    case OP_EVENT:
        return DecodeEventAnswer(payload);
    case OP_SITE_SURVEY:
        // Survey entries are read whole and gather no notes, so a survey answer logs no item
        // lines.
        return TSurveyAnswer{ReadSurveyEntries(payload)};
    case OP_STATION_GET_CONFIG:
        return DecodeStationConfigAnswer(payload);
    default: // 5 and above 9
        return TOtherAnswer{op};
    }
}

// Each present field overwrites its target and each absent one leaves the target as it was. A
// configuration answer carrying only LAN_IP changes ip.IPAddr and nothing else.
void ApplyConfigAnswer(const TConfigAnswer& a, int& deviceMode, tag_IP_SETTING& ip, tag_WL_PROFILE& profile) {
    if (a.DeviceMode) deviceMode = *a.DeviceMode;
    if (a.DHCP) ip.DHCP = *a.DHCP;
    if (a.IPAddr) ip.IPAddr = *a.IPAddr;
    if (a.NetMask) ip.NetMask = *a.NetMask;
    if (a.Gateway) ip.Gateway = *a.Gateway;
    if (a.SSID) CopyText(profile.SSID, *a.SSID);
    if (a.ChannelList) {
        // An empty list clears it (its vector may hold no buffer at all).
        std::memset(profile.ChannelList, 0, sizeof profile.ChannelList);
        std::copy_n(a.ChannelList->begin(), std::min(a.ChannelList->size(), sizeof profile.ChannelList - 1),
                    profile.ChannelList);
    }
    if (a.ExtChannel) profile.ExtChannel = *a.ExtChannel;
    if (a.StdChannel) profile.StdChannel = *a.StdChannel;
    if (a.SecurityMode) profile.SecurityMode = *a.SecurityMode;
    if (a.AuthMode) profile.AuthMode = *a.AuthMode;
    if (a.WepKeyLen) profile.WepKeyLen = *a.WepKeyLen;
    if (a.WpaMode) profile.WpaMode = *a.WpaMode;
    if (a.WpaCipher) profile.WpaCipher = *a.WpaCipher;
    if (a.WpsPin) profile.WpsPin = *a.WpsPin;
}

void ApplyStationConfigAnswer(const TStationConfigAnswer& answer, char (&clientPIN)[12]) {
    // The PIN is left untouched when the answer carries no WL_WPS_PIN item.
    if (answer.ClientPIN) CopyText(clientPIN, *answer.ClientPIN);
}

bool ReadDiscoverAnswer(std::span<const std::uint8_t> payload, tag_DEVICE_INFO& device) {
    const TDiscoverAnswer answer = DecodeDiscoverAnswer(payload);
    WriteNotes(answer.Notes);
    // DevName is only overwritten when a DEVICE_NAME item came. The return value reflects items of
    // any type.
    if (answer.DevName) CopyText(device.DevName, *answer.DevName);
    return answer.HasItems;
}

TLoginAnswer ReadLoginAnswer(std::span<const std::uint8_t> payload) {
    TLoginAnswer answer = DecodeLoginAnswer(payload);
    WriteNotes(answer.Notes);
    return answer;
}

int ReadResultAnswer(std::span<const std::uint8_t> payload) {
    const TResultAnswer answer = DecodeResultAnswer(payload);
    WriteNotes(answer.Notes);
    // 0 when the payload holds no result item.
    return answer.Result;
}

void ReadConfigAnswer(std::span<const std::uint8_t> payload, int& deviceMode, tag_IP_SETTING& ip,
                      tag_WL_PROFILE& profile) {
    const TConfigAnswer answer = DecodeConfigAnswer(payload);
    WriteNotes(answer.Notes);
    ApplyConfigAnswer(answer, deviceMode, ip, profile);
}

void ReadStationConfigAnswer(std::span<const std::uint8_t> payload, char (&clientPIN)[12]) {
    const TStationConfigAnswer answer = DecodeStationConfigAnswer(payload);
    WriteNotes(answer.Notes);
    ApplyStationConfigAnswer(answer, clientPIN);
}

std::vector<TEventItem> ReadEventAnswer(std::span<const std::uint8_t> payload) {
    TEventAnswer answer = DecodeEventAnswer(payload);
    WriteNotes(answer.Notes);
    // The items are moved out, since the record is discarded after this call.
    return std::move(answer.Items);
}

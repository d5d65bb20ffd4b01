// Answer payloads read into records, one record type per answer kind, and the rules that apply a record to a
// device's records. Decoding never logs: each record keeps the log lines of its items (`Notes`), written by
// the session that takes the answer, after its own line, so an ignored answer logs no items.
#pragma once

#include "app/records.h"
#include "link/udpdefs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The log lines of an answer's items in item order; gathered only while the log is on.
using TNotes = std::vector<std::string>;
// Writes the lines to the log.
void WriteNotes(const TNotes& notes);

// Operation code 0: DEVICE_NAME (cut to 33 characters; the last item wins).
struct TDiscoverAnswer {
    TMacAddr Mac{}; // the answering device's header address
    std::optional<std::string> DevName;
    bool HasItems = false; // at least one item lay wholly inside the payload
    TNotes Notes;
};

// Operation code 1: TLVTYPE_OTHER_RESULT ("  Result=%d") and TLVTYPE_OTHER_PORT ("  Port=%d").
struct TLoginAnswer {
    TMacAddr Mac{}; // the answering device's header address
    int Result = 0;
    bool HasPort = false;
    std::uint16_t Port = 0;
    TNotes Notes;
};

// Operation code 2 (logout) and operation codes 4 and 9 (set answers): the first value byte of
// TLVTYPE_OTHER_RESULT, 0 when absent.
struct TResultAnswer {
    bool Logout = false; // operation code 2; otherwise a set answer
    int Result = 0;
    TNotes Notes;
};

// Operation code 3: only the fields the answer carries are set (the last item of a kind wins).
struct TConfigAnswer {
    std::optional<int> DeviceMode;
    std::optional<std::int32_t> DHCP;
    std::optional<std::uint32_t> IPAddr, NetMask, Gateway;
    std::optional<std::string> SSID; // already cut to the field
    std::optional<std::vector<std::uint8_t>> ChannelList;
    std::optional<std::uint8_t> ExtChannel, StdChannel;
    std::optional<std::int32_t> SecurityMode, AuthMode, WepKeyLen, WpaMode, WpaCipher;
    std::optional<std::uint32_t> WpsPin;
    TNotes Notes;
};

// Operation code 6: the items the engine acts on, in item order.
struct TEventItem {
    enum Kind { ConnectTimeout, WpsStatus } Type;
    std::int32_t Status = 0;
};
struct TEventAnswer {
    std::vector<TEventItem> Items;
    TNotes Notes;
};

// Operation code 7: the whole 49-byte entries.
struct TSurveyAnswer {
    std::vector<tag_AP_ROFIILE> Entries;
};

// Operation code 8: WL_WPS_PIN as text (cut to 11 characters; the last item wins).
struct TStationConfigAnswer {
    std::optional<std::string> ClientPIN;
    TNotes Notes;
};

// Operation code 5 and above 9: nothing to act on.
struct TOtherAnswer {
    std::uint8_t OpCode = 0;
};

using TAnswer = std::variant<TDiscoverAnswer, TLoginAnswer, TResultAnswer, TConfigAnswer, TEventAnswer,
                             TSurveyAnswer, TStationConfigAnswer, TOtherAnswer>;

// Decodes a checked, deciphered datagram (header and payload, as many payload bytes as its Length says).
TAnswer DecodeAnswer(std::span<const std::uint8_t> datagram);

// The decoders of the single payloads.
TDiscoverAnswer DecodeDiscoverAnswer(std::span<const std::uint8_t> payload);
TLoginAnswer DecodeLoginAnswer(std::span<const std::uint8_t> payload);
TResultAnswer DecodeResultAnswer(std::span<const std::uint8_t> payload);
TConfigAnswer DecodeConfigAnswer(std::span<const std::uint8_t> payload);
TEventAnswer DecodeEventAnswer(std::span<const std::uint8_t> payload);
TStationConfigAnswer DecodeStationConfigAnswer(std::span<const std::uint8_t> payload);

// Overwrites only the fields the answer carries.
void ApplyConfigAnswer(const TConfigAnswer& answer, int& deviceMode, tag_IP_SETTING& ip,
                       tag_WL_PROFILE& profile);
void ApplyStationConfigAnswer(const TStationConfigAnswer& answer, char (&clientPIN)[12]);

// Decode, log the notes and apply, in one call (tests and benchmarks of the codec).
bool ReadDiscoverAnswer(std::span<const std::uint8_t> payload, tag_DEVICE_INFO& device);
TLoginAnswer ReadLoginAnswer(std::span<const std::uint8_t> payload);
int ReadResultAnswer(std::span<const std::uint8_t> payload);
void ReadConfigAnswer(std::span<const std::uint8_t> payload, int& deviceMode, tag_IP_SETTING& ip,
                      tag_WL_PROFILE& profile);
void ReadStationConfigAnswer(std::span<const std::uint8_t> payload, char (&clientPIN)[12]);
std::vector<TEventItem> ReadEventAnswer(std::span<const std::uint8_t> payload);

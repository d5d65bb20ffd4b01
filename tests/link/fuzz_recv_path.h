// The received-datagram path without sockets: the engine's own reading (checks, deciphering, decoding by
// operation code) and the invariants every answer record must keep, also once applied to the records.
// Shared by the libFuzzer target and the replay test.
#pragma once

#include "link/answers.h"
#include "link/packet.h"
#include "link/recvdispatch.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

namespace fuzzpath {

inline const TMacAddr ClientMac{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
inline const TMacAddr AdapterMacs[] = {{0x02, 0x00, 0x00, 0x00, 0x00, 0x01},
                                       {0x02, 0x00, 0x00, 0x00, 0x00, 0x02}};
inline const TMacAddr Broadcast{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Stops the run on a broken invariant (a crash is what the fuzzer and the replay test look for).
inline void Require(bool ok) {
    if (!ok) __builtin_trap();
}

// Each record kind's invariants, for a datagram of `PayloadSize` payload bytes.
struct CheckRecord {
    std::size_t PayloadSize = 0;
    void operator()(const TDiscoverAnswer& a) const {
        Require(!a.DevName || a.DevName->size() <= 33);
        tag_DEVICE_INFO device{};
        if (a.DevName) CopyText(device.DevName, *a.DevName);
        Require(strnlen(device.DevName, sizeof device.DevName) < sizeof device.DevName);
    }
    void operator()(const TLoginAnswer& a) const { Require(a.Result >= 0 && a.Result <= 255); }
    void operator()(const TResultAnswer& a) const { Require(a.Result >= 0 && a.Result <= 255); }
    void operator()(const TConfigAnswer& a) const {
        Require(!a.SSID || a.SSID->size() <= 32);
        Require(!a.ChannelList || a.ChannelList->size() <= 255);
        Require(!a.DHCP || *a.DHCP == 0 || *a.DHCP == 1);
        Require(!a.DeviceMode || (*a.DeviceMode >= 0 && *a.DeviceMode <= 255));
        int mode = 0;
        tag_IP_SETTING ip{};
        tag_WL_PROFILE profile{};
        ApplyConfigAnswer(a, mode, ip, profile);
        Require(strnlen(profile.SSID, sizeof profile.SSID) < sizeof profile.SSID);
        Require(profile.ChannelList[sizeof profile.ChannelList - 1] == 0);
        Require(ip.DHCP == 0 || ip.DHCP == 1);
    }
    void operator()(const TEventAnswer& a) const { Require(a.Items.size() <= PayloadSize / 2); }
    void operator()(const TSurveyAnswer& a) const {
        Require(a.Entries.size() <= PayloadSize / 49);
        for (const tag_AP_ROFIILE& ap : a.Entries) {
            Require(ap.SSID.size() <= 32);
            Require(ap.HeadFlag <= 1 && ap.WpsFlag <= 1);
            Require(ap.Signal >= -99 && ap.Signal <= 999 && ap.Channel >= -99 && ap.Channel <= 999);
        }
    }
    void operator()(const TStationConfigAnswer& a) const {
        Require(!a.ClientPIN || a.ClientPIN->size() <= 11);
        char pin[12];
        std::memset(pin, 'x', sizeof pin);
        ApplyStationConfigAnswer(a, pin);
        Require(!a.ClientPIN || strnlen(pin, sizeof pin) < sizeof pin);
    }
    void operator()(const TOtherAnswer& a) const { Require(a.OpCode == 5 || a.OpCode > 9); }
};

// Runs one datagram through the path; returns true when it passed the checks.
inline bool RunDatagram(const std::uint8_t* data, std::size_t size) {
    if (size > UDP_RECV_BUFFER) size = UDP_RECV_BUFFER; // what one receive can hold
    // A copy of exactly the datagram, so any read past it is caught by the address checker.
    std::vector<std::uint8_t> packet(data, data + size);
    const std::optional<TAnswer> answer =
        ReadDatagram(packet.data(), packet.size(), TRecvChecks{AdapterMacs, ClientMac, Broadcast, "pylon"},
                     "127.0.0.1", 5432);
    if (!answer) return false;
    std::visit(CheckRecord{packet.size() - UDP_HEADER_SIZE}, *answer);
    return true;
}

} // namespace fuzzpath

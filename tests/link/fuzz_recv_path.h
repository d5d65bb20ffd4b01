// The received-datagram path without sockets: the engine's own dispatch (checks, deciphering, dispatch by
// operation code) into handlers that run every answer reader and check the invariants a reader must keep.
// Shared by the libFuzzer target and the replay test.
#pragma once

#include "link/answers.h"
#include "link/packet.h"
#include "link/recvdispatch.h"

#include <cstdint>
#include <cstring>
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

class CCheckedReaders final : public IAnswerHandler {
public:
    void RecvDiscover(std::span<const std::uint8_t> payload, const std::uint8_t*) override {
        tag_DEVICE_INFO device{};
        ReadDiscoverAnswer(payload, device);
        Require(strnlen(device.DevName, sizeof device.DevName) < sizeof device.DevName);
    }
    void RecvLogin(std::span<const std::uint8_t> payload, const std::uint8_t*) override {
        const TLoginAnswer a = ReadLoginAnswer(payload);
        Require(a.Result >= 0 && a.Result <= 255);
    }
    void RecvLogout(std::span<const std::uint8_t> payload) override {
        Require(ReadResultAnswer(payload) <= 255);
    }
    void RecvSetConfig(std::span<const std::uint8_t> payload) override {
        Require(ReadResultAnswer(payload) <= 255);
    }
    void RecvGetConfig(std::span<const std::uint8_t> payload) override {
        int mode = 0;
        tag_IP_SETTING ip{};
        tag_WL_PROFILE profile{};
        ReadConfigAnswer(payload, mode, ip, profile);
        Require(strnlen(profile.SSID, sizeof profile.SSID) < sizeof profile.SSID);
        Require(ip.DHCP == 0 || ip.DHCP == 1);
    }
    void RecvEvent(std::span<const std::uint8_t> payload) override {
        Require(ReadEventAnswer(payload).size() <= payload.size() / 2);
    }
    void RecvSiteSurvey(std::span<const std::uint8_t> payload) override {
        for (const tag_AP_ROFIILE& ap : ReadSurveyEntries(payload)) {
            Require(ap.SSID.size() <= 32);
            Require(ap.HeadFlag <= 1 && ap.WpsFlag <= 1);
            Require(ap.Signal >= -99 && ap.Signal <= 999 && ap.Channel >= -99 && ap.Channel <= 999);
        }
    }
    void RecvStationGetConfig(std::span<const std::uint8_t> payload) override {
        char pin[12];
        std::memset(pin, 'x', sizeof pin);
        ReadStationConfigAnswer(payload, pin);
    }
};

// Runs one datagram through the path; returns true when it passed the checks.
inline bool RunDatagram(const std::uint8_t* data, std::size_t size) {
    if (size > UDP_RECV_BUFFER) size = UDP_RECV_BUFFER; // what one receive can hold
    // A copy of exactly the datagram, so any read past it is caught by the address checker.
    std::vector<std::uint8_t> packet(data, data + size);
    CCheckedReaders readers;
    return DispatchDatagram(packet.data(), packet.size(),
                            TRecvChecks{AdapterMacs, ClientMac, Broadcast, "pylon"}, "127.0.0.1", 5432,
                            readers);
}

} // namespace fuzzpath

// Request packets built from the records: header with the client address, operation code, items and Length.
// Every request is one row of a table: its request code, operation code and payload builder; the data it
// sends comes as an argument.
#pragma once

#include "app/records.h"
#include "link/packet.h"

#include <cstdint>

enum class TRequest {
    Discover,
    Login,
    Logout,
    GetConfig,
    GetMode,
    SiteSurvey,
    StationGetConfig,
    IPSetting,
    WlSetting,
    WlStationSetting,
    WPSPBC,
    WPSPIN,
    SetMode,
};

// What a request sends; each request reads only its own fields (a missing record sends a zeroed one).
struct TRequestData {
    const std::uint8_t* DeviceMac = nullptr; // Login: the chosen device (6 bytes)
    const tag_IP_SETTING* IP = nullptr;      // IPSetting
    const tag_WL_PROFILE* Profile = nullptr; // WlSetting, WlStationSetting, WPSPIN
    int Mode = 0;                            // SetMode: the mode to set; WPSPIN: the device's mode
};

struct TRequestKind {
    TRequest Request;
    const char* Sender;  // the sender's log line, "TFormUDP::SendLogin()"
    int Code;            // the pending code (UDP_REQ_...)
    std::uint8_t OpCode; // OP_...
    void (*Payload)(CPacket& packet, const TRequestData& data);
};

// The table row of a request.
const TRequestKind& RequestKind(TRequest request);
// Header, operation code, the payload of the request's row and Length.
void BuildRequest(CPacket& packet, const std::uint8_t* clientMac, TRequest request,
                  const TRequestData& data = {});

void BuildDiscover(CPacket& packet, const std::uint8_t* clientMac);
// DEVICE_MAC of the chosen device and the authentication phrase (101 payload bytes).
void BuildLogin(CPacket& packet, const std::uint8_t* clientMac, const std::uint8_t* deviceMac);
void BuildLogout(CPacket& packet, const std::uint8_t* clientMac);
void BuildGetConfig(CPacket& packet, const std::uint8_t* clientMac);
void BuildGetMode(CPacket& packet, const std::uint8_t* clientMac);
void BuildSiteSurvey(CPacket& packet, const std::uint8_t* clientMac);
void BuildStationGetConfig(CPacket& packet, const std::uint8_t* clientMac);
// DHCP: IP_MODE 1 only; fixed: IP_MODE 0 and the address, netmask and gateway. DNS servers are never sent.
void BuildIPSetting(CPacket& packet, const std::uint8_t* clientMac, const tag_IP_SETTING& setting);
// Access-point wireless settings (operation code 4): network name, channel items, mode, security items.
void BuildWlSetting(CPacket& packet, const std::uint8_t* clientMac, const tag_WL_PROFILE& profile);
// Station wireless settings (operation code 9): as above without channel items, with WL_STA_FLAG 1.
void BuildWlStationSetting(CPacket& packet, const std::uint8_t* clientMac, const tag_WL_PROFILE& profile);
void BuildWPSPBC(CPacket& packet, const std::uint8_t* clientMac);
// Access-point mode: EnrolleePin as 8 digits with leading zeros; otherwise the network name of the profile.
void BuildWPSPIN(CPacket& packet, const std::uint8_t* clientMac, int deviceMode,
                 const tag_WL_PROFILE& profile);
void BuildSetMode(CPacket& packet, const std::uint8_t* clientMac, int mode);

/*
 * Builds each outgoing request packet from one table that maps a request to its log name, request
 * code, op code and payload writer. BuildRequest writes the header and op code, lets the payload
 * writer append its items, and then sets the length. Each Build* wrapper fills TRequestData with
 * just the pointer or mode its request reads. A missing pointer is read as a zero-valued record,
 * so every payload writer can run with default data.
 */
#include "link/requests.h"

#include "link/messages_udp.h"
#include "link/profilerules.h"

#include <cstdio>

namespace {
std::uint8_t LowByte(std::int32_t value) {
    // Keeps only the low 8 bits; for example, 0x1FF gives 0xFF and a code of 258 is sent as 2.
    return static_cast<std::uint8_t>(value & 0xFF);
}

const tag_IP_SETTING& IPOf(const TRequestData& data) {
    // With no setting given, DHCP is 0, so the payload is static mode with three zero addresses.
    static const tag_IP_SETTING none{};
    return data.IP ? *data.IP : none;
}

const tag_WL_PROFILE& ProfileOf(const TRequestData& data) {
    // With no profile given, all fields are zero and the text fields are empty.
    static const tag_WL_PROFILE none{};
    return data.Profile ? *data.Profile : none;
}

// The security items shared by the access-point and station settings.
void AppendSecurity(CPacket& packet, const tag_WL_PROFILE& profile) {
    packet.AppendByte(WL_SECURITY_MODE, LowByte(profile.SecurityMode));
    // Only WEP and WPA-PSK add items. Any other mode, including SECURITY_WPA, sends the mode byte
    // alone.
    if (profile.SecurityMode == SECURITY_WEP) {
        packet.AppendByte(WL_AUTH_MODE, LowByte(profile.AuthMode));
        packet.AppendText(WL_WEPKEY, FieldText(profile.WepKey));
        packet.AppendByte(WL_WEPKEY_INDEX, 0);
    } else if (profile.SecurityMode == SECURITY_WPA_PSK) {
        packet.AppendByte(WL_WPA_MODE, LowByte(profile.WpaMode));
        packet.AppendByte(WL_WPA_CIPHER, LowByte(profile.WpaCipher));
        packet.AppendText(WL_WPA_PSK, FieldText(profile.Passphrase));
    }
}

void NoPayload(CPacket&, const TRequestData&) {}

void LoginPayload(CPacket& packet, const TRequestData& data) {
    static const std::uint8_t none[6] = {};
    // Without a device MAC, six zero bytes are sent in its place.
    packet.AppendBytes(DEVICE_MAC, data.DeviceMac ? data.DeviceMac : none, 6);
    packet.AppendText(TLVTYPE_OTHER_AUTH, LOGIN_AUTH_PHRASE);
}

void GetConfigPayload(CPacket& packet, const TRequestData&) {
    // GetMode reaches the same op code and request code as GetConfig and differs only in asking
    // for the DEVICE_MODE item.
    packet.AppendByte(TLVTYPE_OTHER_GETCONFIG, 0);
}

void GetModePayload(CPacket& packet, const TRequestData&) {
    packet.AppendByte(DEVICE_MODE, 0);
}

void IPSettingPayload(CPacket& packet, const TRequestData& data) {
    const tag_IP_SETTING& setting = IPOf(data);
    // A non-zero DHCP flag sends only the mode byte. Static mode adds address, mask and gateway as
    // 32-bit values.
    if (setting.DHCP != 0) {
        packet.AppendByte(IP_MODE, 1);
    } else {
        packet.AppendByte(IP_MODE, 0);
        packet.AppendDWord(LAN_IP, setting.IPAddr);
        packet.AppendDWord(LAN_NETMASK, setting.NetMask);
        packet.AppendDWord(LAN_GATEWAY, setting.Gateway);
    }
}

void WlSettingPayload(CPacket& packet, const TRequestData& data) {
    const tag_WL_PROFILE& profile = ProfileOf(data);
    packet.AppendText(WL_SSID, FieldText(profile.SSID));
    packet.AppendByte(WL_STD_CH, profile.StdChannel);
    // The extension channel is sent only when the standard channel is non-zero.
    if (profile.StdChannel != 0) packet.AppendByte(WL_EXT_CH, profile.ExtChannel);
    packet.AppendByte(WL_MODE, LowByte(profile.WlMode));
    AppendSecurity(packet, profile);
}

void WlStationSettingPayload(CPacket& packet, const TRequestData& data) {
    const tag_WL_PROFILE& profile = ProfileOf(data);
    packet.AppendText(WL_SSID, FieldText(profile.SSID));
    // The station variant sends WL_STA_FLAG in place of the channel items.
    packet.AppendByte(WL_STA_FLAG, 1);
    packet.AppendByte(WL_MODE, LowByte(profile.WlMode));
    AppendSecurity(packet, profile);
}

void WPSPBCPayload(CPacket& packet, const TRequestData&) {
    packet.AppendEmpty(WL_WPS_PBC);
}

void WPSPINPayload(CPacket& packet, const TRequestData& data) {
    const tag_WL_PROFILE& profile = ProfileOf(data);
    if (data.Mode == DEVICE_AP) {
        char pin[16];
        // Zero-pads to eight digits, so EnrolleePin 1234 is sent as "00001234". A 32-bit value
        // needs at most ten digits, which fits in 16 bytes.
        const int n = std::snprintf(pin, sizeof pin, "%08u", static_cast<unsigned>(profile.EnrolleePin));
        // A negative snprintf return gives empty text instead of a bad length.
        packet.AppendText(WL_WPS_PIN, std::string_view(pin, n > 0 ? static_cast<std::size_t>(n) : 0));
    } else {
        packet.AppendText(WL_WPS_PIN, FieldText(profile.SSID));
    }
}

void SetModePayload(CPacket& packet, const TRequestData& data) {
    // Only the low byte of the mode is sent.
    packet.AppendByte(DEVICE_MODE, static_cast<std::uint8_t>(data.Mode & 0xFF));
}

// In the order of TRequest.
constexpr TRequestKind Kinds[] = {
    {TRequest::Discover, "TFormUDP::SendDiscover()", UDP_REQ_DISCOVER, OP_DISCOVER, NoPayload},
    {TRequest::Login, "TFormUDP::SendLogin()", UDP_REQ_LOGIN, OP_LOGIN, LoginPayload},
    {TRequest::Logout, "TFormUDP::SendLogout()", UDP_REQ_LOGOUT, OP_LOGOUT, NoPayload},
    {TRequest::GetConfig, "TFormUDP::SendGetConfig()", UDP_REQ_GET_CONFIG, OP_GET_CONFIG, GetConfigPayload},
    {TRequest::GetMode, "TFormUDP::SendGetMode()", UDP_REQ_GET_CONFIG, OP_GET_CONFIG, GetModePayload},
    {TRequest::SiteSurvey, "TFormUDP::SendSiteSurvey()", UDP_REQ_SITE_SURVEY, OP_SITE_SURVEY, NoPayload},
    {TRequest::StationGetConfig, "TFormUDP::SendStationGetConfig()", UDP_REQ_STATION_GET_CONFIG,
     OP_STATION_GET_CONFIG, NoPayload},
    {TRequest::IPSetting, "TFormUDP::SendIPSetting()", UDP_REQ_IP_SETTING, OP_SET_CONFIG, IPSettingPayload},
    {TRequest::WlSetting, "TFormUDP::SendWlSetting()", UDP_REQ_WL_SETTING, OP_SET_CONFIG, WlSettingPayload},
    {TRequest::WlStationSetting, "TFormUDP::SendWlStationSetting()", UDP_REQ_WL_STATION_SETTING,
     OP_STATION_SET_CONFIG, WlStationSettingPayload},
    {TRequest::WPSPBC, "TFormUDP::SendWPSPBC()", UDP_REQ_WPS_PBC, OP_SET_CONFIG, WPSPBCPayload},
    {TRequest::WPSPIN, "TFormUDP::SendWPSPIN()", UDP_REQ_WPS_PIN, OP_SET_CONFIG, WPSPINPayload},
    {TRequest::SetMode, "TFormUDP::SendSetMode()", UDP_REQ_SET_MODE, OP_SET_CONFIG, SetModePayload},
};
} // namespace

const TRequestKind& RequestKind(TRequest request) {
    // Indexes the table by the request's enum value, so the table must stay in TRequest order and
    // `request` must be one of its values.
    return Kinds[static_cast<std::size_t>(request)];
}

void BuildRequest(CPacket& packet, const std::uint8_t* clientMac, TRequest request,
                  const TRequestData& data) {
    const TRequestKind& kind = RequestKind(request);
    packet.BuildHeader(clientMac);
    packet.SetOpCode(kind.OpCode);
    kind.Payload(packet, data);
    // Runs after the payload, so it sees the packet with every item appended.
    packet.SetLength();
}

void BuildDiscover(CPacket& packet, const std::uint8_t* clientMac) {
    BuildRequest(packet, clientMac, TRequest::Discover);
}
void BuildLogin(CPacket& packet, const std::uint8_t* clientMac, const std::uint8_t* deviceMac) {
    // Designated initialisers leave every other field of TRequestData at its default, so the
    // payload writers fall back to their zero records.
    BuildRequest(packet, clientMac, TRequest::Login, {.DeviceMac = deviceMac});
}
void BuildLogout(CPacket& packet, const std::uint8_t* clientMac) {
    BuildRequest(packet, clientMac, TRequest::Logout);
}
void BuildGetConfig(CPacket& packet, const std::uint8_t* clientMac) {
    BuildRequest(packet, clientMac, TRequest::GetConfig);
}
void BuildGetMode(CPacket& packet, const std::uint8_t* clientMac) {
    BuildRequest(packet, clientMac, TRequest::GetMode);
}
void BuildSiteSurvey(CPacket& packet, const std::uint8_t* clientMac) {
    BuildRequest(packet, clientMac, TRequest::SiteSurvey);
}
void BuildStationGetConfig(CPacket& packet, const std::uint8_t* clientMac) {
    BuildRequest(packet, clientMac, TRequest::StationGetConfig);
}
void BuildIPSetting(CPacket& packet, const std::uint8_t* clientMac, const tag_IP_SETTING& setting) {
    BuildRequest(packet, clientMac, TRequest::IPSetting, {.IP = &setting});
}
void BuildWlSetting(CPacket& packet, const std::uint8_t* clientMac, const tag_WL_PROFILE& profile) {
    BuildRequest(packet, clientMac, TRequest::WlSetting, {.Profile = &profile});
}
void BuildWlStationSetting(CPacket& packet, const std::uint8_t* clientMac, const tag_WL_PROFILE& profile) {
    BuildRequest(packet, clientMac, TRequest::WlStationSetting, {.Profile = &profile});
}
void BuildWPSPBC(CPacket& packet, const std::uint8_t* clientMac) {
    BuildRequest(packet, clientMac, TRequest::WPSPBC);
}
void BuildWPSPIN(CPacket& packet, const std::uint8_t* clientMac, int deviceMode,
                 const tag_WL_PROFILE& profile) {
    // The mode chooses the PIN source: the profile's enrollee PIN in access-point mode, otherwise
    // its SSID text.
    BuildRequest(packet, clientMac, TRequest::WPSPIN, {.Profile = &profile, .Mode = deviceMode});
}
void BuildSetMode(CPacket& packet, const std::uint8_t* clientMac, int mode) {
    BuildRequest(packet, clientMac, TRequest::SetMode, {.Mode = mode});
}

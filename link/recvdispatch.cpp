#include "link/recvdispatch.h"

#include "app/debug.h"
#include "link/packet.h"

bool DispatchDatagram(std::uint8_t* data, std::size_t size, const TRecvChecks& checks,
                      const std::string& fromIP, std::uint16_t fromPort, IAnswerHandler& handler) {
    const TRecvFault fault =
        CheckDatagram({data, size}, checks.AdapterMacs, checks.ClientMac, checks.PeerMac);
    if (fault != TRecvFault::None) {
        LogText(RecvFaultText(fault));
        return false;
    }
    DecipherPayload(data, size, checks.Password);
    if (DebugLog().Enabled()) {
        const std::string line = "[Rx] " + fromIP + ":" + std::to_string(fromPort) +
                                 " size=" + std::to_string(static_cast<int>(size));
        LogPacket(line, data, size);
    }
    const std::span<const std::uint8_t> payload(data + UDP_HEADER_SIZE, size - UDP_HEADER_SIZE);
    switch (HeaderOpCode(data)) {
    case OP_DISCOVER:
        handler.RecvDiscover(payload, HeaderMac(data));
        break;
    case OP_LOGIN:
        handler.RecvLogin(payload, HeaderMac(data));
        break;
    case OP_LOGOUT:
        handler.RecvLogout(payload);
        break;
    case OP_GET_CONFIG:
        handler.RecvGetConfig(payload);
        break;
    case OP_SET_CONFIG:
    case OP_STATION_SET_CONFIG:
        handler.RecvSetConfig(payload);
        break;
    case OP_EVENT:
        handler.RecvEvent(payload);
        break;
    case OP_SITE_SURVEY:
        handler.RecvSiteSurvey(payload);
        break;
    case OP_STATION_GET_CONFIG:
        handler.RecvStationGetConfig(payload);
        break;
    default: // 5 and above 9: nothing more
        break;
    }
    return true;
}

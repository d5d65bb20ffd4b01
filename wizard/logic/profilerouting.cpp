#include "wizard/logic/profilerouting.h"

#include "link/profilerules.h"

namespace {
TInnerStep to(InnerId target) {
    return {TInnerStep::Move, target};
}
constexpr TInnerStep kStay{TInnerStep::Stay, InnerId::None};
constexpr TInnerStep kLeave{TInnerStep::Leave, InnerId::None};
} // namespace

TInnerStep InnerNextStep(InnerId current, int securityMode) {
    switch (current) {
    case InnerId::SSID:
        return to(InnerId::WlMode);
    case InnerId::WlMode:
        return to(InnerId::Security);
    case InnerId::Security:
        if (securityMode == SECURITY_NONE) return to(InnerId::Confirm);
        if (securityMode == SECURITY_WEP) return to(InnerId::WEP);
        if (securityMode == SECURITY_WPA_PSK) return to(InnerId::PSK);
        return kStay;
    case InnerId::WEP:
    case InnerId::PSK:
        return to(InnerId::Confirm);
    case InnerId::Confirm:
        return kLeave;
    // Never shown, so never left; the table still names where it would lead.
    case InnerId::Band:
        return to(InnerId::SSID);
    case InnerId::None:
        return kStay;
    }
    return kStay;
}

TInnerStep InnerBackStep(InnerId current, InnerId prev) {
    // Back retraces the forward path; the network name page is always the way out.
    if (prev == InnerId::None || current == InnerId::SSID) return kLeave;
    return to(prev);
}

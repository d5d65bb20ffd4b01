// The profile sub-wizard's inner Next and Back as pure functions of the inner page shown and the profile.
#pragma once

// The inner pages of the profile sub-wizard.
enum class InnerId { None, SSID, WlMode, Security, WEP, PSK, Confirm, Band };

struct TInnerStep {
    enum Kind {
        Stay,  // no move inside, the sub-wizard stays
        Move,  // to Target
        Leave, // the sub-wizard is left at its end (Next) or its start (Back)
    } Action = Stay;
    InnerId Target = InnerId::None;
    bool operator==(const TInnerStep&) const = default;
};

// Next from `current`; the security page branches on the profile's security mode.
TInnerStep InnerNextStep(InnerId current, int securityMode);
// Back from `current`, which was last entered forward from `prev` (None when it was not).
TInnerStep InnerBackStep(InnerId current, InnerId prev);

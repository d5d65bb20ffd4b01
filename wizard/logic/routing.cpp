/*
 * Decides each wizard move from a TRouteState snapshot without touching any window. RouteNext and
 * RouteBack map the current page and the user's choices to a TRouteDecision, and RouteExit decides
 * whether to close or ask. RouteAfterProfile finishes a move that was handed to the profile
 * sub-wizard with AskProfile. The caller carries out each decision, including the SetupType change
 * and the record copy that the flags request.
 */
#include "wizard/logic/routing.h"

#include "app/records.h"
#include "wizard/base/navigation.h"

namespace {
TRouteDecision move(PageId target, int direction) {
    TRouteDecision d;
    d.Action = TRouteDecision::Move;
    d.Target = target;
    d.Direction = direction;
    return d;
}
TRouteDecision forward(PageId target) {
    return move(target, DIR_FORWARD);
}
TRouteDecision backward(PageId target) {
    return move(target, DIR_BACKWARD);
}
TRouteDecision none() {
    return {};
}
TRouteDecision closeWizard(int result) {
    TRouteDecision d;
    d.Action = TRouteDecision::Close;
    d.ModalResult = result;
    return d;
}
TRouteDecision askProfile() {
    TRouteDecision d;
    d.Action = TRouteDecision::AskProfile;
    return d;
}
bool isAP(const TRouteState& s) {
    return s.DeviceMode == DEVICE_AP;
}

// From the IP part on to the wireless part: the records read from the device become the ones to send.
TRouteDecision toWirelessWithCopy(const TRouteState& s) {
    // Access point mode goes on to the wireless method choice; any other mode goes straight into
    // the profile sub-wizard.
    TRouteDecision d = forward(isAP(s) ? PageId::SetWlMethod : PageId::WlProfile);
    d.SetSetupTypeToWireless = true;
    d.CopyRecords = true;
    return d;
}
} // namespace

TRouteDecision RouteNext(const TRouteState& s) {
    switch (s.Current) {
    case PageId::None:
    case PageId::Welcome:
        return forward(PageId::License);
    case PageId::License:
        return forward(PageId::Tutorial);
    case PageId::Tutorial:
        return forward(PageId::Tutorial2);
    case PageId::Tutorial2:
        return forward(PageId::DevList);
    case PageId::DevList:
        return forward(PageId::Password);
    case PageId::Password:
        return forward(PageId::WlModeSel);
    case PageId::WlModeSel:
        // Access point mode sets up the device first; other modes go through the site survey,
        // which can itself lead on to the set-up method.
        return forward(isAP(s) ? PageId::SetupMethod : PageId::SiteSurvey);
    case PageId::SetupMethod:
        // With SetupType 0 and the static IP choice, the address page comes first; without that
        // choice, the wireless part is entered at once, with the device's records copied. A
        // SetupType other than 0 or 1 stays put.
        if (s.SetupType == 0) return s.StaticIPChosen ? forward(PageId::DevIPCfg) : toWirelessWithCopy(s);
        if (s.SetupType == 1) return forward(isAP(s) ? PageId::SetWlMethod : PageId::WlProfile);
        return none();
    case PageId::DevIPCfg:
        return toWirelessWithCopy(s);
    case PageId::SetWlMethod:
        if (s.WlMethod == 0) return forward(PageId::WPSMethod);
        if (s.WlMethod == 1) return forward(isAP(s) ? PageId::WlProfile : PageId::SiteSurvey);
        return none();
    case PageId::SiteSurvey:
        if (s.WlMethod == 1) return forward(PageId::WlProfile);
        if (s.WlMethod == 0) return forward(PageId::WPSMethod);
        if (s.WlMethod == 2) return forward(PageId::SetupMethod);
        return none();
    case PageId::WlProfile:
        // The sub-wizard's own Next runs first; the outer page is chosen only once it reports that
        // it was left.
        return askProfile();
    case PageId::WPSMethod:
        return forward(PageId::Success);
    case PageId::Success:
        return forward(PageId::SetupMethod);
    case PageId::AdhocMode:
    case PageId::WlConfig:
        return none();
    }
    return none();
}

TRouteDecision RouteBack(const TRouteState& s) {
    switch (s.Current) {
    case PageId::None:
    case PageId::Welcome:
    case PageId::AdhocMode:
    case PageId::WlConfig:
        return none();
    case PageId::License:
    case PageId::Tutorial:
        // Back from either of the first pages ends the wizard with result 2.
        return closeWizard(2);
    case PageId::Tutorial2:
        return backward(PageId::Tutorial);
    case PageId::DevList:
        return backward(PageId::Tutorial2);
    case PageId::Password:
    case PageId::WlModeSel:
        return backward(PageId::DevList);
    case PageId::SetupMethod:
        // Mirrors the forward split at the mode page: access point mode came from the mode page,
        // other modes from the survey.
        return backward(isAP(s) ? PageId::WlModeSel : PageId::SiteSurvey);
    case PageId::DevIPCfg:
        return backward(PageId::SetupMethod);
    case PageId::SetWlMethod:
        return backward(s.StaticIPChosen ? PageId::DevIPCfg : PageId::SetupMethod);
    case PageId::SiteSurvey:
        return backward(PageId::WlModeSel);
    case PageId::WlProfile:
        return askProfile();
    // Entered forward on purpose, so the method page remembers the WPS page as where it came from.
    case PageId::WPSMethod:
        return isAP(s) ? forward(PageId::SetWlMethod) : backward(PageId::SiteSurvey);
    case PageId::Success:
        return backward(PageId::WlModeSel);
    }
    return none();
}

TRouteDecision RouteExit(const TRouteState& s) {
    // The success page is reached only once the device took its settings: leaving asks nothing.
    if (s.Current == PageId::Success) return closeWizard(1);
    TRouteDecision d;
    d.Action = TRouteDecision::AskExit;
    return d;
}

TRouteDecision RouteAfterProfile(const TRouteState& s, bool forwardMove) {
    // Leaving at the end always reaches the success page. Leaving at the start retraces the entry:
    // in access point mode from the wireless method page; otherwise from the survey (WlMethod 1)
    // or from the set-up method or address page (WlMethod 2). WlMethod 0 stays put.
    if (forwardMove) return forward(PageId::Success);
    if (isAP(s)) return backward(PageId::SetWlMethod);
    if (s.WlMethod == 1) return backward(PageId::SiteSurvey);
    if (s.WlMethod == 2) return backward(s.StaticIPChosen ? PageId::DevIPCfg : PageId::SetupMethod);
    return none();
}

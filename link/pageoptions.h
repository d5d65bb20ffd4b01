// How each page runs its request pattern, stated once for the page and for swpctl: which pause, whether a
// time-out logs out before the extra login, whether it logs in first, whether it retries at all. The waits
// of the requests themselves are in link/pagewaits.h.
#pragma once

#include "link/requestpattern.h"

class CWpsFollower;

// Password page: a login whatever the engine's state, then the configuration read; no extra login (the
// user presses Login again).
TPatternOptions PasswordPageOptions();
// Set-up method page (DHCP) and IP page (static address): the pause comes before the configuration read.
TPatternOptions SetupMethodPageOptions();
TPatternOptions IPPageOptions();
// Device mode page: the device may be busy switching, so a time-out logs in again without a logout first;
// the pause comes after the configuration answer.
TPatternOptions DeviceModePageOptions();
// Confirmation page: the pause before the configuration read, a logout before the extra login.
TPatternOptions ConfirmPageOptions();
// WPS page: the accepted request hands over to `follower`, which follows the device's status events and
// ends the pattern (call follower.Follow(pattern) once the pattern exists).
TPatternOptions WpsPageOptions(CWpsFollower& follower);
// The WPS page's read of the device's own PIN on entry (bridge mode): a login first when needed, one try,
// no configuration read.
TPatternOptions StationPinReadOptions();
// Site survey (survey page and WPS survey dialog): a login first when needed; any answer counts (the
// survey answer always reports 0) and ends at once; a time-out ends it too: the pages then list what the
// engine holds instead of trying again.
TPatternOptions SurveyOptions();

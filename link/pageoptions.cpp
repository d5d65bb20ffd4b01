#include "link/pageoptions.h"

#include "link/wpsfollow.h"

namespace {

// The IP, set-up method and confirmation pages: pause, then read the settings back.
TPatternOptions PauseBeforeRead() {
    TPatternOptions options;
    options.Pause = TPatternPause::BeforeRead;
    return options;
}

} // namespace

TPatternOptions PasswordPageOptions() {
    TPatternOptions options;
    options.Retry = false;
    options.LoginFirst = true;
    return options;
}

TPatternOptions SetupMethodPageOptions() {
    return PauseBeforeRead();
}

TPatternOptions IPPageOptions() {
    return PauseBeforeRead();
}

TPatternOptions DeviceModePageOptions() {
    TPatternOptions options;
    options.LogoutOnRetry = false;
    options.Pause = TPatternPause::AfterRead;
    return options;
}

TPatternOptions ConfirmPageOptions() {
    return PauseBeforeRead();
}

TPatternOptions WpsPageOptions(CWpsFollower& follower) {
    TPatternOptions options;
    options.OnAccepted = [&follower](int) { follower.Accepted(); };
    options.OnEvent = [&follower](TMessage& msg) { follower.Event(msg); };
    return options;
}

TPatternOptions StationPinReadOptions() {
    TPatternOptions options;
    // A login first when the session was dropped, as every page request does; no second try on a time-out.
    options.RetryAfterTimeout = false;
    options.ReadConfig = false;
    return options;
}

TPatternOptions SurveyOptions() {
    TPatternOptions options;
    options.RetryAfterTimeout = false;
    options.CheckResult = false;
    options.ReadConfig = false;
    return options;
}

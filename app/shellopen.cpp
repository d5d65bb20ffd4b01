/*
 * Hands targets to the installed shell service to open or explore. When the hand-over itself
 * fails, the failure is logged and shown as the ER_SHELL_OPEN message naming the target.
 */
#include "app/shellopen.h"

#include "app/debug.h"
#include "app/messages.h"
#include "platform/shell.h"

void ShowOpenFailure(const std::string& target) {
    LogText("FAIL the desktop could not open " + target);
    ShowMessageText(MessageTextWith("ER_SHELL_OPEN", {target}));
}

void OpenShowingFailure(const std::string& target) {
    if (!Shell::Service().Open(target)) ShowOpenFailure(target);
}

void ExploreShowingFailure(const std::string& folder) {
    if (!Shell::Service().Explore(folder)) ShowOpenFailure(folder);
}

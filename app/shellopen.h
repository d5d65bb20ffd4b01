// Documents, folders and addresses handed to the desktop, with the user told when the desktop cannot open
// them.
#pragma once

#include <string>

// The [Message] ER_SHELL_OPEN box naming `target`, and a log line. The GUI program's system shell calls it
// when an opener ends with a failure, which is known only some time after the hand-over.
void ShowOpenFailure(const std::string& target);
// Hands `target` to the shell to open (a document or address) or to explore (a folder); when no opener can
// even be started, ShowOpenFailure at once.
void OpenShowingFailure(const std::string& target);
void ExploreShowingFailure(const std::string& folder);

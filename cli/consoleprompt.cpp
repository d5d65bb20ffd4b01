/*
 * Forwards a message box to ConsoleMessageBox, keeping only kind and text.
 */
#include "cli/consoleprompt.h"

int CConsolePrompt::MessageBox(PromptKind kind, const std::string& text, const std::string& caption) {
    (void)caption;
    return ConsoleMessageBox(kind, text);
}

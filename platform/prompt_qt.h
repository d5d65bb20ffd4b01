// The GUI program's prompts: real Qt message boxes and the Qt save and print dialogs.
#pragma once

#include "platform/dialogs.h"
#include "platform/prompt.h"

// Message boxes; without a GUI application object they fall back to ConsoleMessageBox.
std::unique_ptr<IPromptService> MakeQtPromptService();
std::unique_ptr<IDialogService> MakeQtDialogService();

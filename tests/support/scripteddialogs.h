// For window tests: one script answers the message boxes and the save and print dialogs.
#pragma once

#include "support/scriptedprompt.h"

class CScriptedDialogsGuard : public CScriptedPromptGuard {
public:
    CScriptedDialogsGuard();
    ~CScriptedDialogsGuard();

private:
    std::unique_ptr<IDialogService> m_previousDialogs;
};

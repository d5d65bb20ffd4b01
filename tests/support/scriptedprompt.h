// A prompt service for tests: records every message box and answers message boxes and the save and print
// dialogs from a script (Yes/OK, cancel when the script is empty).
#pragma once

#include "platform/dialogs.h"
#include "platform/prompt.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CScriptedPrompt final : public IPromptService, public IDialogService {
public:
    struct Record {
        PromptKind Kind;
        std::string Text;
        std::string Caption;
    };

    int MessageBox(PromptKind kind, const std::string& text, const std::string& caption) override;
    std::string SaveDialog(QWidget* parent, const std::string& fileName, const std::string& defaultExt,
                           const std::string& filter) override;
    bool PrintDialog(QWidget* parent, QPrinter& printer) override;

    std::vector<Record> Shown;
    std::deque<int> Answers;                   // next message-box answers
    std::deque<std::string> SavePaths;         // next save-dialog answers ("" = cancel)
    std::vector<std::string> SaveOffered;      // the file names the save dialog was opened with
    std::deque<bool> PrintAnswers;             // next print-dialog answers
    std::function<void(const Record&)> OnShow; // runs while the box is "up"
    // Sets up the printer as a user would in the dialog (a PDF file, say), when the answer is yes.
    std::function<void(QPrinter&)> OnPrint;
};

// Installs a CScriptedPrompt as the message-box service for the life of the guard and restores the previous
// service afterwards. Console tests use it as it is; window tests use CScriptedDialogsGuard
// (scripteddialogs.h), which scripts the save and print dialogs too.
class CScriptedPromptGuard {
public:
    CScriptedPromptGuard();
    ~CScriptedPromptGuard();
    CScriptedPromptGuard(const CScriptedPromptGuard&) = delete;
    CScriptedPromptGuard& operator=(const CScriptedPromptGuard&) = delete;
    CScriptedPrompt& operator*() { return *m_prompt; }
    CScriptedPrompt* operator->() { return m_prompt; }

private:
    CScriptedPrompt* m_prompt;
    std::unique_ptr<IPromptService> m_previous;
};

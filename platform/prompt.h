// The replaceable message-box service. Console-safe: until a program installs another service, a message
// box is a line on standard error with the safe answer. The save and print dialogs are in dialogs.h.
#pragma once

#include <memory>
#include <string>

enum class PromptKind {
    Information, // OK button, information icon
    Question,    // Yes and No buttons, no icon
    Error,       // the standard exception box: OK button, error icon
};

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IPromptService {
public:
    virtual ~IPromptService() = default;
    // Returns IDOK, IDYES or IDNO.
    virtual int MessageBox(PromptKind kind, const std::string& text, const std::string& caption) = 0;
};

namespace Prompt {
IPromptService& Service();
// Installs a service (the console one when none was installed); returns the one it replaces.
std::unique_ptr<IPromptService> Install(std::unique_ptr<IPromptService> service);
} // namespace Prompt

// A message box where nobody can answer: the text on standard error, No to a question and OK otherwise.
int ConsoleMessageBox(PromptKind kind, const std::string& text);
// The default service, built on ConsoleMessageBox.
std::unique_ptr<IPromptService> MakeConsolePromptService();

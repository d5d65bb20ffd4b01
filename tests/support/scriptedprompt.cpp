/*
 * Records the prompts that are shown and answers each one from the front of the test's queues. The
 * guard installs a fresh script as the prompt service and reinstalls the previous service when it
 * ends.
 */
#include "support/scriptedprompt.h"

int CScriptedPrompt::MessageBox(PromptKind kind, const std::string& text, const std::string& caption) {
    Shown.push_back({kind, text, caption});
    if (OnShow) OnShow(Shown.back());
    // An empty script answers Yes to questions and OK to every other kind.
    if (Answers.empty()) return kind == PromptKind::Question ? IDYES : IDOK;
    const int a = Answers.front();
    Answers.pop_front();
    return a;
}

std::string CScriptedPrompt::SaveDialog(QWidget*, const std::string& fileName, const std::string&,
                                        const std::string&) {
    SaveOffered.push_back(fileName);
    // An empty script cancels by returning an empty path.
    if (SavePaths.empty()) return {};
    auto p = SavePaths.front();
    SavePaths.pop_front();
    return p;
}

bool CScriptedPrompt::PrintDialog(QWidget*, QPrinter& printer) {
    // An empty script declines the print dialog.
    if (PrintAnswers.empty()) return false;
    const bool a = PrintAnswers.front();
    PrintAnswers.pop_front();
    if (a && OnPrint) OnPrint(printer);
    return a;
}

CScriptedPromptGuard::CScriptedPromptGuard() {
    auto p = std::make_unique<CScriptedPrompt>();
    m_prompt = p.get();
    m_previous = Prompt::Install(std::move(p));
}

CScriptedPromptGuard::~CScriptedPromptGuard() {
    Prompt::Install(std::move(m_previous));
}

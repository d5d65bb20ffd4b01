#include "support/scripteddialogs.h"

namespace {
// The dialog service slot owns what it holds; this hands the calls on to the guard's script.
class DialogsForwarder final : public IDialogService {
public:
    explicit DialogsForwarder(CScriptedPrompt& script) : m_script(script) {}
    std::string SaveDialog(QWidget* parent, const std::string& fileName, const std::string& defaultExt,
                           const std::string& filter) override {
        return m_script.SaveDialog(parent, fileName, defaultExt, filter);
    }
    bool PrintDialog(QWidget* parent, QPrinter& printer) override {
        return m_script.PrintDialog(parent, printer);
    }

private:
    CScriptedPrompt& m_script;
};
} // namespace

CScriptedDialogsGuard::CScriptedDialogsGuard()
    : m_previousDialogs(Dialogs::Install(std::make_unique<DialogsForwarder>(**this))) {}

CScriptedDialogsGuard::~CScriptedDialogsGuard() {
    Dialogs::Install(std::move(m_previousDialogs));
}

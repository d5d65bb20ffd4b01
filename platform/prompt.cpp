/*
 * Keeps the program's single message-box service: Service makes the console one on first use, and
 * Install swaps in another and returns the previous one, which may be empty.
 */
#include "platform/prompt.h"

#include <cstdio>

namespace {
class ConsolePromptService final : public IPromptService {
public:
    int MessageBox(PromptKind kind, const std::string& text, const std::string&) override {
        return ConsoleMessageBox(kind, text);
    }
};

std::unique_ptr<IPromptService>& slot() {
    static std::unique_ptr<IPromptService> service;
    return service;
}
} // namespace

namespace Prompt {
IPromptService& Service() {
    if (!slot()) slot() = MakeConsolePromptService();
    return *slot();
}

std::unique_ptr<IPromptService> Install(std::unique_ptr<IPromptService> service) {
    // Installing a null service empties the slot, so the next Service call makes a fresh console
    // service.
    auto old = std::move(slot());
    slot() = std::move(service);
    return old;
}
} // namespace Prompt

int ConsoleMessageBox(PromptKind kind, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // With nobody to answer, a question gets No and every other kind gets OK; the caption is not
    // printed.
    return kind == PromptKind::Question ? IDNO : IDOK;
}

std::unique_ptr<IPromptService> MakeConsolePromptService() {
    return std::make_unique<ConsolePromptService>();
}

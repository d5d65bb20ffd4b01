#include "platform/dialogs.h"

#include "platform/prompt_qt.h"

namespace {
std::unique_ptr<IDialogService>& slot() {
    static std::unique_ptr<IDialogService> service;
    return service;
}
} // namespace

namespace Dialogs {
IDialogService& Service() {
    if (!slot()) slot() = MakeQtDialogService();
    return *slot();
}

std::unique_ptr<IDialogService> Install(std::unique_ptr<IDialogService> service) {
    auto old = std::move(slot());
    slot() = std::move(service);
    return old;
}
} // namespace Dialogs

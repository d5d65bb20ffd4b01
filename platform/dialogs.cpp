#include "platform/dialogs.h"

namespace {
// Until the program installs the Qt dialogs nobody is asked: both dialogs count as cancelled. A window test
// that forgot its script then goes on instead of waiting for a dialog nobody sees.
class NoDialogService final : public IDialogService {
public:
    std::string SaveDialog(QWidget*, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    bool PrintDialog(QWidget*, QPrinter&) override { return false; }
};

std::unique_ptr<IDialogService>& slot() {
    static std::unique_ptr<IDialogService> service;
    return service;
}
} // namespace

namespace Dialogs {
IDialogService& Service() {
    if (!slot()) slot() = std::make_unique<NoDialogService>();
    return *slot();
}

std::unique_ptr<IDialogService> Install(std::unique_ptr<IDialogService> service) {
    auto old = std::move(slot());
    slot() = std::move(service);
    return old;
}
} // namespace Dialogs

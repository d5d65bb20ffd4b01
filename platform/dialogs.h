// The save and print dialogs of the GUI program: a replaceable service, so window tests can script them.
#pragma once

#include <memory>
#include <string>

class QPrinter;
class QWidget;

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Asks for a file to save; empty when cancelled. `filter` is a Qt name filter such as "Text files
    // (*.txt)".
    virtual std::string SaveDialog(QWidget* parent, const std::string& fileName,
                                   const std::string& defaultExt, const std::string& filter) = 0;
    // Lets the user set up `printer`; false when cancelled.
    virtual bool PrintDialog(QWidget* parent, QPrinter& printer) = 0;
};

namespace Dialogs {
IDialogService& Service();
// Installs a service (until then both dialogs count as cancelled); returns the one it replaces. The GUI
// program installs the Qt dialogs (prompt_qt.h) at start-up.
std::unique_ptr<IDialogService> Install(std::unique_ptr<IDialogService> service);
} // namespace Dialogs

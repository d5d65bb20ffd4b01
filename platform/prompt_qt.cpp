#include "platform/prompt_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The window a box belongs to: the modal window in front (the wizard, or the box that asked), else the active
// one. Right after a progress window closes, the window system may not have activated the window below it
// yet, and an unowned box would float free of the wizard.
QWidget* BoxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

class QtPromptService final : public IPromptService {
public:
    int MessageBox(PromptKind kind, const std::string& text, const std::string& caption) override {
        const QString t = QString::fromUtf8(text), c = QString::fromUtf8(caption);
        // Before the GUI application exists (or after it ended) there is no window to show a box in.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return ConsoleMessageBox(kind, text);
        QMessageBox box(BoxOwner());
        // A box is never the program's last window: with the start menu hidden behind the wizard, closing a
        // box that counted as one would end the event loop, and ending it asks the wizard to close, which
        // answers with its exit question - again after every No.
        box.setAttribute(Qt::WA_QuitOnClose, false);
        box.setWindowTitle(c);
        box.setText(t);
        switch (kind) {
        case PromptKind::Information:
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case PromptKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case PromptKind::Question:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        }
        const int r = box.exec();
        if (kind == PromptKind::Question) return r == QMessageBox::Yes ? IDYES : IDNO;
        return IDOK;
    }
};

class QtDialogService final : public IDialogService {
public:
    std::string SaveDialog(QWidget* parent, const std::string& fileName, const std::string& defaultExt,
                           const std::string& filter) override {
        QFileDialog dlg(parent);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // The settings summary replaces a file of the same name without a question, as the page promises.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        dlg.setDefaultSuffix(QString::fromUtf8(defaultExt));
        dlg.setNameFilter(QString::fromUtf8(filter));
        dlg.selectFile(QString::fromUtf8(fileName));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return dlg.selectedFiles().first().toStdString();
    }

    bool PrintDialog(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dlg(&printer, parent);
        return dlg.exec() == QDialog::Accepted;
    }
};
} // namespace

std::unique_ptr<IPromptService> MakeQtPromptService() {
    return std::make_unique<QtPromptService>();
}

std::unique_ptr<IDialogService> MakeQtDialogService() {
    return std::make_unique<QtDialogService>();
}

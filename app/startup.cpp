#include "app/startup.h"

#include "app/debug.h"
#include "app/earlypictures.h"
#include "app/formres.h"
#include "app/globalvar.h"
#include "app/programlook.h"
#include "app/shellopen.h"
#include "platform/guardedapplication.h"
#include "platform/instancechannel.h"
#include "platform/modulepath.h"
#include "platform/namedmutex.h"
#include "platform/prompt_qt.h"
#include "platform/shell.h"
#include "platform/termsignal.h"
#include "platform/windowfinder.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <memory>

void RaiseRunningWindow() {
    // The window in front of the others of the program: a message box or the wizard while one is open.
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = qobject_cast<QWidget*>(TApplication::Instance().MainForm());
    if (!window || window->isHidden()) return;
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

void EndOnStopRequest() {
    // Not quit(): that first asks every window to close, the wizard answers with its exit question, and the
    // program would stay behind the session that asked it to stop.
    QCoreApplication::exit(0);
}

int RunStartup(int& argc, char** argv, const std::vector<TWindowFactory>& windows,
               const TStartupOptions& options) {
    // A stop request from the session ends the loop like closing the start menu does.
    TermSignals::Catch();
    const std::string program = options.ProgramPath.empty() ? ModuleFileName() : options.ProgramPath;
    const bool loaded =
        options.ProgramPath.empty() ? g_Var.LoadConfig() : g_Var.LoadConfig(options.ProgramPath);
    if (!loaded) return 0;
    LogText("ini " + g_Var.IniPath + (FileExists(g_Var.IniPath) ? "" : " (none: built-in defaults)"));

    CNamedMutex mutex;
    switch (mutex.Create(g_Var.MutexName)) {
    case CNamedMutex::Result::Failed:
        Log("FAIL CreateMutex()");
        return 0;
    case CNamedMutex::Result::AlreadyExists: {
        Log("FAIL another instance is running");
        // Started from a terminal or a menu, a copy that ends without a word looks like a fault: say why on
        // standard error, and bring the running copy's window to the front instead.
        const bool shown = CInstanceChannel::AskToRaise(g_Var.MutexName);
        std::fprintf(stderr, "%s: already running for %s%s\n", ExtractBaseName(program).c_str(),
                     g_Var.ShortName.c_str(), shown ? "; its window is brought to the front." : ".");
        return 0;
    }
    case CNamedMutex::Result::Created:
        break;
    }

    // Decoded while the application object connects to the display, the longest step of the start.
    std::unique_ptr<CEarlyPictures> early;
    if (!options.EarlyPictures.empty()) early = std::make_unique<CEarlyPictures>(options.EarlyPictures);
    std::unique_ptr<TGuardedApplication> app;
    std::vector<QObject*> created;
    // The GUI program's prompts are real message boxes and dialogs, and its shell can look windows up on the
    // display.
    auto previousPrompt = Prompt::Install(MakeQtPromptService());
    auto previousDialogs = Dialogs::Install(MakeQtDialogService());
    // What the desktop cannot open is said in a message box, also when the opener fails after the hand-over.
    auto previousShell = Shell::Install(MakeSystemShell(&FindTopLevelWindowByTitle, &ShowOpenFailure));
    try {
        app = std::make_unique<TGuardedApplication>(argc, argv);
        TermSignals::Watch(EndOnStopRequest);
        TApplication& application = TApplication::Instance();
        application.SetTitle(g_Var.AppTitle);
        // The start menu shows pictures only: the font waits for the first window with text.
        ApplyProgramLook(FontLoad::OnFirstText);
        // The windows copy their pictures from the skin holder while they are being created.
        FormRes = new TFormRes(nullptr, early.get());
        for (const TWindowFactory& factory : windows) {
            QObject* window = nullptr;
            GuardedCall([&] { window = factory.Create(); });
            if (!window) continue;
            created.push_back(window);
            if (!application.MainForm()) application.SetMainForm(window);
        }
        // Until a main window exists there is nothing to run: the start-up ends here.
        if (auto* main = qobject_cast<QWidget*>(application.MainForm())) {
            main->show();
            // A second copy asks through the channel to be shown instead of starting.
            CInstanceChannel channel;
            channel.OnRaise = [] {
                Log("another copy asked for the window");
                RaiseRunningWindow();
            };
            if (!channel.Listen(g_Var.MutexName)) Log("FAIL no channel for a second copy");
            QApplication::exec();
        }
    } catch (...) {
        TApplication::Instance().HandleCurrentException();
    }

    for (auto it = created.rbegin(); it != created.rend(); ++it)
        delete *it;
    TApplication::Instance().SetMainForm(nullptr);
    delete FormRes;
    FormRes = nullptr;
    TermSignals::Release();
    app.reset();
    Shell::Install(std::move(previousShell));
    Dialogs::Install(std::move(previousDialogs));
    Prompt::Install(std::move(previousPrompt));
    mutex.Close();
    return 0;
}

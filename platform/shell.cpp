#include "platform/shell.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {
// How long a desktop helper may take to answer a question before the answer is given up (real time).
constexpr int kHelperBoundMs = 2000;

// Runs a short helper command and returns its trimmed output; empty when it cannot run, fails, or takes
// longer than the bound (then `timedOut` is set). The wait keeps handling events, so the window that asked
// stays alive while the desktop answers.
QString runQuiet(const QString& program, const QStringList& args, bool* timedOut = nullptr) {
    if (timedOut) *timedOut = false;
    if (QStandardPaths::findExecutable(program).isEmpty()) return {};
    QProcess p;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    p.start(program, args);
    if (p.state() != QProcess::NotRunning) {
        bound.start(kHelperBoundMs);
        loop.exec();
    }
    if (p.state() != QProcess::NotRunning) {
        // Too slow, or the program is stopping: give up on the answer.
        if (timedOut) *timedOut = true;
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool startOpener(const QString& target) {
    for (const QString& opener : {QStringLiteral("xdg-open"), QStringLiteral("gio")}) {
        const QString exe = QStandardPaths::findExecutable(opener);
        if (exe.isEmpty()) continue;
        QStringList args;
        if (opener == QLatin1String("gio")) args << QStringLiteral("open");
        args << target;
        return QProcess::startDetached(exe, args);
    }
    return false;
}

class SystemShell final : public IShell {
public:
    explicit SystemShell(TWindowFinder findWindow) : m_findWindow(std::move(findWindow)) {}

    bool Open(const std::string& target) override { return startOpener(QString::fromUtf8(target)); }

    bool Explore(const std::string& folder) override { return startOpener(QString::fromUtf8(folder)); }

    bool HasAssociatedProgram(const std::string& file) override {
        const QString path = QString::fromUtf8(file);
        const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
        if (mime.isEmpty()) return false;
        bool timedOut = false;
        const QString handler =
            runQuiet(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime},
                     &timedOut);
        // A desktop too slow to say is not a desktop without a reader: let the opener try.
        return timedOut || !handler.isEmpty();
    }

    bool StartFile(const std::string& file) override {
        const QString path = QString::fromUtf8(file);
        if (!QFileInfo(path).isFile()) return false;
        if (QFileInfo(path).isExecutable()) return QProcess::startDetached(path, {});
        return startOpener(path);
    }

    bool FindWindowByTitle(const std::string& title) override { return m_findWindow && m_findWindow(title); }

private:
    TWindowFinder m_findWindow;
};

std::unique_ptr<IShell>& slot() {
    static std::unique_ptr<IShell> shell;
    return shell;
}
} // namespace

namespace Shell {
IShell& Service() {
    if (!slot()) slot() = MakeSystemShell();
    return *slot();
}

std::unique_ptr<IShell> Install(std::unique_ptr<IShell> shell) {
    auto old = std::move(slot());
    slot() = std::move(shell);
    return old;
}
} // namespace Shell

std::unique_ptr<IShell> MakeSystemShell(TWindowFinder findWindow) {
    return std::make_unique<SystemShell>(std::move(findWindow));
}

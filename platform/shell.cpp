#include "platform/shell.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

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

// The first desktop opener found on PATH with its arguments for `target`; empty when there is none.
QStringList openerCommand(const QString& target) {
    for (const QString& opener : {QStringLiteral("xdg-open"), QStringLiteral("gio")}) {
        const QString exe = QStandardPaths::findExecutable(opener);
        if (exe.isEmpty()) continue;
        QStringList command{exe};
        if (opener == QLatin1String("gio")) command << QStringLiteral("open");
        return command << target;
    }
    return {};
}

// Starts the command in a session of its own (so it outlives the program and a Ctrl+C on its terminal) with
// the default signal dispositions and nothing on standard input; the child's id, or -1.
pid_t spawnDetachedChild(const QStringList& command) {
    std::vector<QByteArray> bytes;
    for (const QString& part : command)
        bytes.push_back(QFile::encodeName(part));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return pid;
}

// Follows one opener until it ends, without waiting for it: a process descriptor that becomes readable at its
// end, or where the kernel has none, a look every 200 ms. `ended` gets whether it failed.
class COpenerWatch : public QObject {
public:
    COpenerWatch(pid_t pid, std::function<void(bool failed)> ended, QObject* owner)
        : QObject(owner), m_pid(pid), m_ended(std::move(ended)) {
        m_pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (m_pidfd >= 0) {
            m_notifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, [this] { Check(); });
        } else {
            auto* poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [this] { Check(); });
            poll->start(kPollMs);
        }
    }
    ~COpenerWatch() override {
        // A program that ends first leaves the opener running; it is reaped by the system.
        if (m_pidfd >= 0) close(m_pidfd);
    }

private:
    static constexpr int kPollMs = 200;

    void Check() {
        int status = 0;
        const pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == 0) return; // still running
        if (m_notifier) m_notifier->setEnabled(false);
        // Only an opener that says it failed counts; one stopped by a signal was stopped on purpose.
        const bool failed = r == m_pid && WIFEXITED(status) && WEXITSTATUS(status) != 0;
        auto ended = std::move(m_ended);
        deleteLater();
        if (ended) ended(failed);
    }

    pid_t m_pid;
    int m_pidfd = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(bool)> m_ended;
};

class SystemShell final : public IShell {
public:
    SystemShell(TWindowFinder findWindow, TOpenFailed openFailed)
        : m_findWindow(std::move(findWindow)), m_openFailed(std::move(openFailed)) {}

    bool Open(const std::string& target) override { return StartOpener(target); }

    bool Explore(const std::string& folder) override { return StartOpener(folder); }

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
        return StartOpener(file);
    }

    bool FindWindowByTitle(const std::string& title) override { return m_findWindow && m_findWindow(title); }

private:
    bool StartOpener(const std::string& target) {
        const QStringList command = openerCommand(QString::fromUtf8(target));
        if (command.isEmpty()) return false;
        const pid_t pid = spawnDetachedChild(command);
        if (pid < 0) return false;
        new COpenerWatch(
            pid,
            [this, target](bool failed) {
                if (!failed || !m_openFailed) return;
                // Told from the event loop, not from inside the watch: the handler may show a modal box.
                QTimer::singleShot(0, &m_watches, [report = m_openFailed, target] {
                    const TOpenFailed handler = report;
                    const std::string what = target;
                    handler(what);
                });
            },
            &m_watches);
        return true;
    }

    TWindowFinder m_findWindow;
    TOpenFailed m_openFailed;
    // Owns the running watches; they go with the shell.
    QObject m_watches;
};

std::unique_ptr<IShell>& shellSlot() {
    static std::unique_ptr<IShell> shell;
    return shell;
}
} // namespace

namespace Shell {
IShell& Service() {
    if (!shellSlot()) shellSlot() = MakeSystemShell();
    return *shellSlot();
}

std::unique_ptr<IShell> Install(std::unique_ptr<IShell> shell) {
    auto old = std::move(shellSlot());
    shellSlot() = std::move(shell);
    return old;
}
} // namespace Shell

std::unique_ptr<IShell> MakeSystemShell(TWindowFinder findWindow, TOpenFailed openFailed) {
    return std::make_unique<SystemShell>(std::move(findWindow), std::move(openFailed));
}

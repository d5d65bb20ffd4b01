// Runs swpctl as a real process for the swpctl tests (the simulator: support/simprocess.h).
#pragma once

#include "support/freeport.h"
#include "support/simprocess.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>

struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
    QJsonObject Json() const { return QJsonDocument::fromJson(Out.toUtf8()).object(); }
};

// The simulated devices' hardware addresses the tests name.
inline const QString Mac1 = "02:53:57:50:00:01";
inline const QString Mac2 = "02:53:57:50:00:02";

// A program's output as text for a failure message.
inline std::string Text(const QString& s) {
    return s.toStdString();
}

// The child's environment: the test's own, without the secrets a developer may have set, plus `extra`
// ("NAME=value" each).
inline QProcessEnvironment ChildEnvironment(const QStringList& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("SWPCTL_PASSWORD");
    env.remove("SWPCTL_KEY");
    for (const QString& item : extra)
        env.insert(item.section('=', 0, 0), item.section('=', 1));
    return env;
}

// swpctl to its end; `input` is its standard input (then closed).
inline TRun RunProgram(const QStringList& args, const QStringList& environment = {},
                       const QByteArray& input = {}) {
    QProcess p;
    p.setProcessEnvironment(ChildEnvironment(environment));
    p.start(SWPCTL_PATH, args);
    p.waitForStarted(10000);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    TRun run;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        run.Err = "swpctl did not finish";
        return run;
    }
    run.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.Out = QString::fromUtf8(p.readAllStandardOutput());
    run.Err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// swpctl running alongside the test: waited on for a line, signalled, finished.
class CSwpctlProcess {
public:
    ~CSwpctlProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool Start(const QStringList& args) {
        m_process.setProcessEnvironment(ChildEnvironment());
        m_process.start(SWPCTL_PATH, args);
        if (!m_process.waitForStarted(10000)) return false;
        m_process.closeWriteChannel();
        return true;
    }
    qint64 Pid() const { return m_process.processId(); }
    // Waits until `text` appeared on standard output (or error); false after `ms` or when the program ended.
    bool WaitFor(const QString& text, bool onError = false, int ms = 30000) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            m_out += QString::fromUtf8(m_process.readAllStandardOutput());
            m_err += QString::fromUtf8(m_process.readAllStandardError());
            if ((onError ? m_err : m_out).contains(text)) return true;
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) return false;
            m_process.waitForReadyRead(50);
            m_process.setReadChannel(m_process.readChannel() == QProcess::StandardOutput
                                         ? QProcess::StandardError
                                         : QProcess::StandardOutput);
        }
    }
    void Signal(int signal) { ::kill(static_cast<pid_t>(m_process.processId()), signal); }
    TRun Finish() {
        TRun run;
        if (!m_process.waitForFinished(60000)) return run;
        run.Code = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        run.Out = m_out + QString::fromUtf8(m_process.readAllStandardOutput());
        run.Err = m_err + QString::fromUtf8(m_process.readAllStandardError());
        return run;
    }

private:
    QProcess m_process;
    QString m_out, m_err;
};

// The device simulator as a child process, for every test folder that runs one: started on the test's
// interface (loopback, or an interface inside a test network namespace named by the environment) with a free
// port of its own choosing and, optionally, product time running faster; stopped when this goes away.
// Needs SWPDEVSIM_PATH.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdint>
#include <cstdlib>
#include <string>

// The environment of a run: loopback unless the namespace script says otherwise.
struct TSimEnvironment {
    static std::string Get(const char* name, const char* def) {
        const char* v = std::getenv(name);
        return v && *v ? v : def;
    }
    // The interface the program under test uses.
    static std::string ClientInterface() { return Get("SWP_E2E_CLIENT_IFACE", "lo"); }
    static std::string SimInterface() { return Get("SWP_E2E_SIM_IFACE", "lo"); }
    static std::string SimNamespace() { return Get("SWP_E2E_SIM_NETNS", ""); }
};

class CSimProcess {
public:
    CSimProcess() = default;
    ~CSimProcess() { Stop(); }
    CSimProcess(const CSimProcess&) = delete;
    CSimProcess& operator=(const CSimProcess&) = delete;

    // Starts the simulator with `args` and waits for its READY line; its time runs `timeScale` times faster
    // (the test sets the same scale on its own tick clock).
    bool Start(const QStringList& args, double timeScale = 1) {
        QStringList all = {"--interface=" + QString::fromStdString(TSimEnvironment::SimInterface()),
                           "--port=0"};
        if (timeScale != 1) all << "--time-scale=" + QString::number(timeScale);
        all += args;
        const std::string netns = TSimEnvironment::SimNamespace();
        if (netns.empty()) {
            m_process.start(SWPDEVSIM_PATH, all);
        } else {
            all.prepend(SWPDEVSIM_PATH);
            all = QStringList{"netns", "exec", QString::fromStdString(netns)} + all;
            m_process.start("ip", all);
        }
        if (!m_process.waitForStarted(10000)) return false;
        while (m_process.waitForReadyRead(20000)) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (!line.startsWith("READY ")) continue;
                m_ready = line;
                for (const QString& field : line.split(' ')) {
                    if (field.startsWith("port=")) m_port = static_cast<std::uint16_t>(field.mid(5).toUInt());
                    if (field.startsWith("address=")) m_address = field.mid(8).toStdString();
                }
                return m_port != 0;
            }
        }
        return false;
    }

    // Asks the simulator to end and waits; its exit code, -1 when it had to be killed or never ran.
    int Stop() {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitStatus() == QProcess::NormalExit && m_port ? m_process.exitCode() : -1;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
            return -1;
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    // The discovery port and address from the READY line, and the line itself.
    std::uint16_t Port() const { return m_port; }
    const std::string& Address() const { return m_address; }
    const QString& Ready() const { return m_ready; }
    // What the simulator wrote on standard error so far.
    std::string Errors() { return m_process.readAllStandardError().toStdString(); }
    // Waits until the simulator's log (standard error; it logs every step with --verbose) holds `text`
    // `count` times in all since the start.
    bool WaitForLog(const std::string& text, int count = 1, int ms = 10000) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            m_log += m_process.readAllStandardError().toStdString();
            if (Count(text) >= count) return true;
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
    }
    // How often the log read so far holds `text`.
    int Count(const std::string& text) const {
        int n = 0;
        for (std::size_t at = m_log.find(text); at != std::string::npos; at = m_log.find(text, at + 1))
            ++n;
        return n;
    }

private:
    QProcess m_process;
    std::uint16_t m_port = 0;
    std::string m_address;
    QString m_ready;
    std::string m_log;
};

// Runs Debian's tshark with the tree's dissector on a capture file and hands back the fields it printed, one
// row per frame. tshark runs with a home of its own (no personal preferences or plugins), no display, and its
// warning about running as root (on standard error) is left out of what the tests read.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// One frame's fields: each field's occurrences in order (none when the frame has none).
struct TFrame {
    QMap<QString, QStringList> Fields;
    QStringList operator[](const QString& field) const { return Fields.value(field); }
    QString One(const QString& field) const { return Fields.value(field).value(0); }
    bool Has(const QString& field) const { return !Fields.value(field).isEmpty(); }
};

struct TDissection {
    bool Ran = false;
    QString Errors; // standard error without the root warning
    std::vector<TFrame> Frames;
};

class CTshark {
public:
    static bool Available() { return !QStandardPaths::findExecutable("tshark").isEmpty(); }

    // Dissects `capture` and prints `fields` for every frame; `options` go before them ("-o",
    // "swp.password:x").
    TDissection Fields(const QString& capture, const QStringList& fields, const QStringList& options = {}) {
        QStringList args = {"-n", "-X", "lua_script:" SWP_LUA_PATH, "-r", capture};
        args += options;
        args += {"-T", "fields",      "-E", "occurrence=a", "-E", QString("aggregator=") + Aggregator,
                 "-E", "separator=/t"};
        for (const QString& f : fields)
            args << "-e" << f;
        TDissection d;
        const QByteArray out = Run(args, d);
        if (!d.Ran) return d;
        for (const QByteArray& line : out.split('\n')) {
            if (line.isEmpty()) continue;
            const QStringList columns = QString::fromUtf8(line).split('\t');
            TFrame frame;
            for (int n = 0; n < fields.size(); ++n) {
                const QString value = columns.value(n);
                frame.Fields[fields[n]] = value.isEmpty() ? QStringList() : value.split(Aggregator);
            }
            d.Frames.push_back(frame);
        }
        return d;
    }

    // The verbose text of the protocol's tree ("-V -O swp").
    QString Verbose(const QString& capture, const QStringList& options = {}) {
        QStringList args = {"-n", "-X", "lua_script:" SWP_LUA_PATH, "-r", capture, "-V", "-O", "swp"};
        args += options;
        TDissection d;
        return QString::fromUtf8(Run(args, d));
    }

    // Between the occurrences of a field; no test text holds it.
    static constexpr char Aggregator = '~';

private:
    QByteArray Run(const QStringList& args, TDissection& d) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        p.start("tshark", args);
        if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished(5000);
            d.Errors = "tshark did not run to its end";
            return {};
        }
        QStringList errors;
        for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split('\n'))
            if (!line.isEmpty() && !line.startsWith("Running as user \"root\"")) errors << line;
        d.Errors = errors.join('\n');
        d.Ran = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return p.readAllStandardOutput();
    }

    QTemporaryDir m_home;
};

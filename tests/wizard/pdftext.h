// The text lines of a PDF file as pdftotext reads them, and its page count.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct TPdfText {
    QStringList Lines; // non-empty lines, blanks at both ends removed
    int Pages = 0;
    bool Ok = false;
};

inline TPdfText ReadPdfText(const QString& path) {
    TPdfText out;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return out;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    out.Pages = static_cast<int>(text.count(QLatin1Char('\f')));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = QString(line).remove(QLatin1Char('\f')).trimmed();
        if (!t.isEmpty()) out.Lines << t;
    }
    out.Ok = true;
    return out;
}

#include "wizard/logic/profilesummary.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <cstdio>

namespace {
// Positions of the printout, in printer device units.
constexpr int kLeft = 100;
constexpr int kIndent = 100;
constexpr int kBlockGap = 100;
constexpr int kPointSize = 10;

std::string RowText(const TSummaryRow& row) {
    return row.Label + " " + row.Value;
}
} // namespace

// Appended piece by piece: GCC 12 at -O3 takes "text" + string for an overlapping copy.
std::string SummaryText(const TSummary& summary) {
    std::string text;
    for (const TSummaryBlock& block : summary) {
        text += block.Heading;
        text += "\r\n";
        for (const TSummaryRow& row : block.Rows) {
            text += '\t';
            text += RowText(row);
            text += "\r\n";
        }
    }
    return text;
}

std::string SummaryFileName(const std::string& product, int year, int month, int day) {
    std::string name;
    for (const char c : product)
        name += (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == 0x7F) ? '_' : c;
    if (!name.empty()) name += ' ';
    char date[32];
    std::snprintf(date, sizeof date, "settings %04d-%02d-%02d.txt", year, month, day);
    return name + date;
}

bool SaveSummary(const std::string& path, const TSummary& summary, std::string& error) {
    // The text goes to a file beside the target and replaces it only once it is complete.
    QSaveFile file(QString::fromStdString(path));
    const std::string text = SummaryText(summary);
    // Unbuffered, so a write that stops short (a full disk) is seen here; a buffered one would only fail
    // in the flush inside commit, which then still put the short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString().toStdString();
        return false;
    }
    // Before any byte is written; the file that replaces an earlier one keeps these rights, not its own.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    // A short write is followed by another, so a full disk reports itself with its reason.
    qint64 written = 0;
    const qint64 size = static_cast<qint64>(text.size());
    while (written < size) {
        const qint64 n = file.write(text.data() + written, size - written);
        if (n <= 0) break;
        written += n;
    }
    if (written != size) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

bool PrintSummary(QPrinter& printer, const TSummary& summary, const QString& fontFamily) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont font(fontFamily);
    font.setPointSize(kPointSize);
    // No ligatures where the script does not need them, so the words copied out of a PDF read as written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    int y = 0;
    // Drawn from the top of each line, the way a printer canvas places text.
    auto line = [&](int x, const std::string& text) {
        painter.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(text));
        y += metrics.height();
    };
    for (const TSummaryBlock& block : summary) {
        y += kBlockGap;
        line(kLeft, block.Heading);
        for (const TSummaryRow& row : block.Rows)
            line(kLeft + kIndent, RowText(row));
    }
    return painter.end();
}

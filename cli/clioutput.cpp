/*
 * Renders a command's results either as column-aligned text on standard output or, in JSON mode,
 * as one indented JSON document. Line is the only writer of human text, so Fields and Table print
 * nothing in JSON mode, and Document is the only writer of JSON. Notices are collected as they are
 * given and attached to whichever document is written next, so they must come before Document or
 * ErrorDocument. Error lines go to standard error in both modes, and every write is flushed at
 * once.
 */
#include "cli/clioutput.h"

#include "app/globalvar.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

namespace {

// Width on a terminal: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
    // Counts only bytes that are not of the form 10xxxxxx, so "é" counts as one column although
    // UTF-8 gives it two bytes.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width) {
    const std::size_t columns = Columns(text);
    // Text already as wide as `width` or wider comes back unpadded, so a long cell pushes the next
    // column right instead of being cut.
    return columns >= width ? text : text + std::string(width - columns, ' ');
}

} // namespace

void COutput::Line(const std::string& text) const {
    if (m_json) return;
    std::fprintf(stdout, "%s\n", text.c_str());
    std::fflush(stdout);
}

void COutput::Fields(const TFieldList& fields) const {
    // The value column starts two spaces after the widest label. For labels "IP" and "Mask" the
    // width is 4, so every label is padded to 6.
    std::size_t width = 0;
    for (const auto& f : fields)
        width = std::max(width, Columns(f.first));
    for (const auto& f : fields)
        Line(Padded(f.first, width + 2) + f.second);
}

// A cell beyond the header's count is neither measured nor printed. The last cell of a row is not
// padded, so lines carry no trailing blanks.
void COutput::Table(const TTableRow& header, const std::vector<TTableRow>& rows) const {
    std::vector<std::size_t> widths(header.size(), 0);
    auto measure = [&](const TTableRow& row) {
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], Columns(row[c]));
    };
    measure(header);
    for (const auto& row : rows)
        measure(row);
    auto print = [&](const TTableRow& row) {
        std::string line;
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            line += c + 1 < row.size() ? Padded(row[c], widths[c] + 2) : row[c];
        Line(line);
    };
    print(header);
    for (const auto& row : rows)
        print(row);
}

void COutput::Document(const QJsonObject& document) const {
    if (!m_json) return;
    // Works on a copy so the notices can be added without changing the caller's object. A
    // "notices" key the caller already set is replaced.
    QJsonObject whole = document;
    if (!m_notices.empty()) {
        QJsonArray notices;
        for (const std::string& notice : m_notices)
            notices.append(JsonText(notice));
        whole["notices"] = notices;
    }
    const QByteArray text = QJsonDocument(whole).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
}

// The reason goes in as given. Message, detail and request are converted as UTF-8 device text, and
// detail and request become null when empty.
void COutput::ErrorDocument(const std::string& message, const std::string& reason, const std::string& detail,
                            const std::string& request) const {
    auto orNull = [](const std::string& text) {
        return text.empty() ? QJsonValue() : QJsonValue(JsonText(text));
    };
    Document({{"error", QJsonObject{{"message", JsonText(message)},
                                    {"detail", orNull(detail)},
                                    {"request", orNull(request)},
                                    {"reason", QString::fromStdString(reason)}}}});
}

void COutput::Notice(const std::string& text) const {
    // Kept even when quiet, so the JSON document still lists every notice.
    m_notices.push_back(text);
    if (!m_quiet) Error(text);
}

void COutput::Error(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

// Replaces bytes 0x00-0x1F and 0x7F with '?' one for one, so the length stays the same. Bytes from
// 0x80 up are kept, which leaves UTF-8 intact.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return out;
}

std::string PrintableName(std::string_view bytes, std::size_t field) {
    return Printable(ShownNameUtf8(bytes, g_Var.NameCodePage, field));
}

QString JsonName(std::string_view bytes, std::size_t field) {
    return ShowName(bytes, g_Var.NameCodePage, field).Text;
}

QString JsonText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

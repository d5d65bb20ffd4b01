// COutput: what a command prints - aligned text for people, or one JSON document for scripts - and the
// error lines on standard error.
#pragma once

#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TFieldList = std::vector<std::pair<std::string, std::string>>;
using TTableRow = std::vector<std::string>;

class COutput {
public:
    COutput(bool json, bool quiet) : m_json(json), m_quiet(quiet) {}
    bool Json() const { return m_json; }
    bool Quiet() const { return m_quiet; }

    // Human output only (nothing in JSON mode).
    void Line(const std::string& text) const;
    // "Label   value" lines with the values in one column.
    void Fields(const TFieldList& fields) const;
    // A header row and rows, columns padded to their widest cell.
    void Table(const TTableRow& header, const std::vector<TTableRow>& rows) const;
    // JSON mode only: the one document, with the notices given so far as "notices".
    void Document(const QJsonObject& document) const;
    // JSON mode only: the one document of a failure, in the same shape for every failure:
    // {"error": {"message", "detail", "request", "reason"}}; an empty detail or request is null. `reason` is
    // one word ("usage", "invalid-input", "timeout", "port-in-use", ...).
    void ErrorDocument(const std::string& message, const std::string& reason, const std::string& detail = {},
                       const std::string& request = {}) const;
    // Something the user should know that is no failure (an input changed by a rule): a line on standard
    // error unless quiet, and in JSON mode also a "notices" entry of the document.
    void Notice(const std::string& text) const;

    // A line on standard error (both modes).
    static void Error(const std::string& text);

private:
    bool m_json;
    bool m_quiet;
    mutable std::vector<std::string> m_notices;
};

// Device text made safe for a terminal: control characters become '?'.
std::string Printable(std::string_view text);
// Device text (8-bit, usually UTF-8) for a JSON string.
QString JsonText(std::string_view text);
// A device or network name as the wizard shows it (UTF-8, or else the ini's code page), for the table and
// for JSON; `field` is the record field it was cut to, 0 for none.
std::string PrintableName(std::string_view bytes, std::size_t field = 0);
QString JsonName(std::string_view bytes, std::size_t field = 0);

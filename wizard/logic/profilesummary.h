// The summary of the settings about to be sent, as the confirmation page saves and prints it.
#pragma once

#include <string>
#include <vector>

class QPrinter;
class QString;

struct TSummaryRow {
    std::string Label;
    std::string Value;
};
// A heading and the rows beneath it.
struct TSummaryBlock {
    std::string Heading;
    std::vector<TSummaryRow> Rows;
};
using TSummary = std::vector<TSummaryBlock>;

// The text file: each heading on a line of its own, each row as TAB, label, one space, value; every line
// ended by CR LF.
std::string SummaryText(const TSummary& summary);

// The name offered for the saved summary: the product's short name and the date, "QVN-514WBR settings
// 2026-12-12.txt"; characters a file name cannot hold become "_".
std::string SummaryFileName(const std::string& product, int year, int month, int day);

// Writes the text file at `path` whole or not at all: when anything fails, a file already there stays as it
// was and no partial file is left. The file is readable by its owner only: it holds the wireless key in
// clear. False with the reason in `error`.
bool SaveSummary(const std::string& path, const TSummary& summary, std::string& error);

// Prints on one page in printer device units: for each block 100 units further down, its heading at x 100,
// then its rows ("label value") at x 200, each line advancing by its own height, in `fontFamily` at 10
// points. False when the printer could not be started.
bool PrintSummary(QPrinter& printer, const TSummary& summary, const QString& fontFamily);

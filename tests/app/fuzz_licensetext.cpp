// libFuzzer target: any bytes as a plain-text licence file: the decoding (UTF-16 or UTF-8 with their mark,
// UTF-8, otherwise Big5) and the document it fills, as the licence page shows it.
#include "app/licensetext.h"
#include "app/rtfreader.h"
#include "support/fuzzguiapp.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (IsRtfData(bytes)) return 0; // the rich-text reader has a target of its own
    const QString text = DecodePlainText(bytes);
    // Every byte gives at most one character (a UTF-16 pair counts two bytes for its two units).
    if (text.size() > bytes.size()) __builtin_trap();
    QTextDocument document;
    document.setPlainText(text);
    return 0;
}

// libFuzzer target: any bytes as a rich-text licence file, read into a document.
#include "app/rtfreader.h"
#include "support/fuzzguiapp.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // One document emptied before each file, as the licence page reloads its document.
    static QTextDocument document;
    document.clear();
    IsRtfData(bytes);
    ReadRtf(bytes, document);
    document.toPlainText();
    return 0;
}

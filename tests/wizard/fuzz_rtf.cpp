// libFuzzer target: any bytes as a rich-text licence file, read into a document.
#include "wizard/rtfreader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // A document lays its text out with fonts, which need the GUI application (offscreen).
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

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

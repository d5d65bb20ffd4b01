// The start of a libFuzzer target whose reader lays text out with fonts: the GUI application, offscreen, with
// the readers' complaints about damaged input silenced (millions of such lines say nothing). Included once,
// by the target's source.
#pragma once

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

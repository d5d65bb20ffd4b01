// libFuzzer target: any bytes as a skin picture file, through the program's own loader and its bounds. The
// first byte picks the file's extension; the rest is the file.
#include "app/jpegimage.h"
#include "app/picturefile.h"
#include "platform/application.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {
const char* const kExtensions[] = {"jpg", "jpeg", "bmp", "ico", "png", "gif"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The ico and gif readers are plug-ins, found through the application object.
    static QCoreApplication app(*argc, *argv);
    // The readers complain about every damaged picture; millions of such lines say nothing.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QString extension = QString::fromLatin1(kExtensions[data[0] % std::size(kExtensions)]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        const QImage image = DecodePicture(bytes, extension, "fuzz");
        if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
            __builtin_trap();
    } catch (const EAppError&) {
        // refused: the program reports it in its exception box
    }
    return 0;
}

/*
 * Decodes a JPEG held in memory into a QImage of Format_RGB32 with libjpeg and turns every failure
 * into an EAppError naming the file. A fatal library error calls onError, which formats the
 * library's message and longjmps back to the setjmp in decode; that branch destroys the
 * decompressor and copies the message out. DecodeJpeg refuses empty input before the library is
 * involved.
 */
#include "app/jpegimage.h"

#include "platform/application.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
// pub must stay the first member: onError casts the library's jpeg_error_mgr pointer back to the
// whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    // error_exit must not return to the library, so control goes back to decode's setjmp with
    // value 1.
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {} // warnings are not the user's business

// Plain C state only between setjmp and longjmp: nothing here has a destructor to skip.
bool decode(const unsigned char* data, size_t size, QImage* out, char* message, size_t messageSize) {
    jpeg_decompress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    err.message[0] = '\0';
    // Returns 0 on the first pass; returns again with 1 when onError jumps here from inside any
    // later library call.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, messageSize, "%s", err.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Straight into the layout of QImage::Format_RGB32 (the padding byte comes as 0xFF): no second pass.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info.out_color_space = JCS_EXT_BGRX;
#else
    info.out_color_space = JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(&info);
    // The output size is known only after jpeg_start_decompress; a header claiming 8193 pixels
    // wide is refused before any QImage memory is allocated.
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxPictureSide ||
        info.output_height > kMaxPictureSide) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, messageSize, "picture size out of range");
        return false;
    }
    *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                  QImage::Format_RGB32);
    // Each call writes one row directly into the QImage's own row, 4 bytes per pixel as both
    // chosen colour spaces produce.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

QImage DecodeJpeg(const unsigned char* data, size_t size, const std::string& nameForErrors) {
    QImage image;
    // JMSG_LENGTH_MAX holds the library's message; the extra room leaves space for decode's own
    // size message.
    char message[JMSG_LENGTH_MAX + 32] = {};
    if (!data || size == 0) throw EAppError("JPEG error in " + nameForErrors + ": empty file");
    if (!decode(data, size, &image, message, sizeof message))
        throw EAppError("JPEG error in " + nameForErrors + ": " + message);
    return image;
}

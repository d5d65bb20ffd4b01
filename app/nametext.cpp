#include "app/nametext.h"

#include "app/debug.h"

#include <QStringDecoder>

namespace {

// Stateful, as every decoder here: an incomplete last character is kept back rather than shown, which is
// right for a name cut at its field; a name that was not cut gets its end marked by the caller.
QStringDecoder CodePageDecoder(const std::string& codePage) {
    QStringDecoder decoder(codePage.c_str());
    if (decoder.isValid()) return decoder;
    decoder = QStringDecoder(DEFAULT_NAME_CODE_PAGE);
    if (decoder.isValid()) return decoder;
    // A Qt without the named code pages still shows every byte as some character.
    return QStringDecoder(QStringConverter::Latin1);
}

QByteArrayView View(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

std::string CheckedCodePage(const std::string& name) {
    // The default needs no check (a decoder falls back to it, and past it, by itself); checking loads the
    // code page tables, which the program would otherwise read at start-up, before any name is shown.
    if (name == DEFAULT_NAME_CODE_PAGE || QStringDecoder(name.c_str()).isValid()) return name;
    Log("CheckedCodePage() unknown code page \"%s\" for names, %s used", name.c_str(),
        DEFAULT_NAME_CODE_PAGE);
    return DEFAULT_NAME_CODE_PAGE;
}

TShownName ShowName(std::string_view bytes, const std::string& codePage, std::size_t field) {
    TShownName shown{std::string(bytes), {}};
    QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    shown.Text = utf8.decode(View(bytes));
    if (!utf8.hasError()) return shown;
    const bool cut = field > 0 && bytes.size() >= field;
    if (cut) {
        // UTF-8 up to a character cut at the field's end - taken as UTF-8 only when it holds other characters
        // beyond ASCII, since one last high byte after plain ASCII is as likely a code page's letter.
        QStringDecoder cutUtf8(QStringConverter::Utf8);
        const QString text = cutUtf8.decode(View(bytes));
        bool wide = false;
        for (QChar c : text)
            wide = wide || c.unicode() > 0x7F;
        if (!cutUtf8.hasError() && wide) {
            shown.Text = text;
            return shown;
        }
    }
    QStringDecoder decoder = CodePageDecoder(codePage);
    if (cut) {
        shown.Text = decoder.decode(View(bytes));
        return shown;
    }
    // A double-byte code page drops a lone first byte at the very end without a sign; a line feed after the
    // name (never the second byte of a character) makes it show as the replacement sign, as it should.
    shown.Text = decoder.decode(View(std::string(bytes) + '\n'));
    shown.Text.chop(1);
    return shown;
}

std::string ShownNameUtf8(std::string_view bytes, const std::string& codePage, std::size_t field) {
    return ShowName(bytes, codePage, field).Text.toStdString();
}

std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut lands before a whole character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string NameBytes(const TShownName& name, const QString& text) {
    if (text == name.Text) return name.Bytes;
    return text.toStdString();
}

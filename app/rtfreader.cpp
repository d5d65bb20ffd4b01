/*
 * Reads RTF bytes onto the end of a QTextDocument. Run scans byte by byte: braces push or pop a
 * copy of GroupState, backslashes start control words and symbols, and other bytes are text. Text
 * bytes gather in m_bytes, are decoded with the code page of the current font into m_run, and
 * m_run is inserted in the group's character format by FlushRun whenever the format, the code page
 * or the group changes. Font-table and colour-table groups fill m_fontCodePages and m_colors
 * instead of the page, and skipped destinations swallow everything until their group closes.
 */
#include "app/rtfreader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <vector>

namespace {
// Beyond this, OpenGroup only counts the extra braces in m_overflow and CloseGroup takes them off
// that count first, so the group stack never grows past it.
constexpr int kMaxDepth = 256;     // deeper groups share the state of the deepest one
constexpr int kMaxWordLength = 32; // longer control words are read but never match
// Bounds both the font code-page map and the colour table, however many entries a file holds.
constexpr int kMaxTableEntries = 1024;
constexpr int kDefaultCodePage = 1252;

enum class Dest { Text, Skip, FontTable, ColorTable };

struct CharState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 0; // 0: the document's own size
    int Color = 0;      // index into the colour table; 0 is the automatic colour
    int Font = -1;      // -1: the default font
};

struct GroupState {
    CharState Char;
    Qt::Alignment Align = Qt::AlignLeft;
    int UcSkip = 1;
    // Nested groups inherit it because OpenGroup copies the whole outer state.
    Dest Destination = Dest::Text;
};

struct TableColor {
    int Red = -1, Green = -1, Blue = -1; // -1: not given (an empty entry is the automatic colour)
};

// Groups whose content is never text on the page.
bool isSkippedDestination(const QByteArray& w) {
    static const QByteArray kSkipped =
        " stylesheet info pict object header headerl headerr headerf footer footerl footerr footerf footnote"
        " fldinst xe tc nonshppict themedata colorschememapping datastore latentstyles listtable"
        " listoverridetable rsidtbl generator filetbl revtbl pgdsctbl objdata annotation atnid atnauthor"
        " bkmkstart bkmkend template userprops docvar xmlnstbl mmathPr falt ";
    // Whole-word match: "pic" becomes " pic ", which is not found even though "pict" is listed.
    return !w.isEmpty() && kSkipped.contains(" " + w + " ");
}

// Maps an \fcharset number to a code page number. 0 gives the font no code page of its own:
// EndFontEntry stores only positive values, so such a font falls back to the document's code page.
int charsetCodePage(int charset) {
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0; // ANSI, default or symbol: the document's code page
    }
}

class CRtfReader {
public:
    // The cursor starts at the document's end, so the text is appended after any existing content.
    CRtfReader(const QByteArray& data, QTextDocument& doc) : m_data(data), m_cursor(&doc) {
        m_cursor.movePosition(QTextCursor::End);
        m_groups.push_back(GroupState{});
        // m_codePage starts at 0 and the decoder is not yet valid, so this call always builds the
        // first decoder.
        SetCodePage(kDefaultCodePage);
    }

    void Run() {
        // Blanks and a byte-order mark in front of the document are not part of it.
        if (m_data.startsWith("\xEF\xBB\xBF")) m_pos = 3;
        // Only leading blanks are skipped; later blanks are text.
        while (m_pos < m_data.size() && IsBlank(m_data.at(m_pos)))
            ++m_pos;
        while (m_pos < m_data.size()) {
            const char c = m_data.at(m_pos++);
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ControlSequence();
                break;
            // Bare line ends in RTF are not text; a paragraph comes only from \par and the like or
            // from a backslash before the line end.
            case '\r':
            case '\n':
                break;
            default:
                Text(static_cast<unsigned char>(c));
                break;
            }
        }
        // The last paragraph never reaches Paragraph, so its text and alignment are applied here.
        FlushRun();
        ApplyParagraph();
    }

private:
    GroupState& State() { return m_groups.back(); }
    bool Skipping() const { return m_groups.back().Destination != Dest::Text; }

    void OpenGroup() {
        FlushRun();
        m_ucPending = 0;
        if (static_cast<int>(m_groups.size()) >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        m_groups.push_back(m_groups.back());
    }

    void CloseGroup() {
        FlushRun();
        m_ucPending = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // Keeps the root group, so State() always has a group to return.
        if (m_groups.size() <= 1) return; // a stray closing brace
        const Dest closed = m_groups.back().Destination;
        m_groups.pop_back();
        // The destination is checked on the group that closed, so a font entry ended by its brace
        // rather than a semicolon is still recorded.
        if (closed == Dest::FontTable) EndFontEntry(); // an entry without its closing semicolon
        SetCodePage(CurrentCodePage());                // the outer group's font, or the font table just read
    }

    // One character of the document: text bytes, \'hh and control symbols count towards the \uN skip.
    bool ConsumedByUnicodeSkip() {
        if (m_ucPending <= 0) return false;
        --m_ucPending;
        return true;
    }

    void Text(unsigned char b) {
        if (ConsumedByUnicodeSkip()) return;
        switch (State().Destination) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (b == ';') EndFontEntry();
            return;
        case Dest::ColorTable:
            if (b == ';') EndColorEntry();
            return;
        case Dest::Text:
            break;
        }
        if (b < 0x20 && b != '\t') return;
        m_bytes.append(static_cast<char>(b));
    }

    void Unicode(int value) {
        m_ucPending = State().UcSkip;
        if (Skipping()) return;
        if (value < 0) value += 65536;
        if (value < 0 || value > 0xFFFF) value = QChar::ReplacementCharacter;
        if (value < 0x20 && value != '\t') return;
        // Bytes gathered before this character are decoded first, which keeps the text in order.
        DecodeBytes();
        m_run.append(QChar(static_cast<char16_t>(value)));
    }

    void ControlSequence() {
        if (m_pos >= m_data.size()) return; // a lone backslash at the end
        const char c = m_data.at(m_pos);
        if (!IsLetter(c)) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        QByteArray word;
        while (m_pos < m_data.size() && IsLetter(m_data.at(m_pos))) {
            if (word.size() < kMaxWordLength) word.append(m_data.at(m_pos));
            ++m_pos;
        }
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        // A minus sign counts only when a digit follows it; otherwise it stays in the input as
        // text.
        if (m_pos < m_data.size() && m_data.at(m_pos) == '-' && m_pos + 1 < m_data.size() &&
            IsDigit(m_data.at(m_pos + 1))) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_data.size() && IsDigit(m_data.at(m_pos))) {
            hasParam = true;
            // Accumulation stops once the value reaches 100000000000, so a long digit run cannot
            // overflow. The clamp below then gives 2147483647: \fs99999999999999 reaches TextWord
            // as 2147483647 and is clamped there to 400.
            if (param < 100000000000LL) param = param * 10 + (m_data.at(m_pos) - '0');
            ++m_pos;
        }
        // Only the one blank that ends the control word is eaten; a second blank is text.
        if (m_pos < m_data.size() && m_data.at(m_pos) == ' ') ++m_pos; // the delimiting blank
        if (negative) param = -param;
        param = std::clamp<long long>(param, -2147483647LL, 2147483647LL);
        ControlWord(word, hasParam, static_cast<int>(param));
    }

    void ControlSymbol(char c) {
        switch (c) {
        case '\'': {
            int value = -1;
            if (m_pos + 1 < m_data.size()) value = HexPair(m_data.at(m_pos), m_data.at(m_pos + 1));
            // m_pos is not advanced, so the two characters after \' are read as ordinary text.
            if (value < 0) return; // truncated or not hexadecimal: dropped
            m_pos += 2;
            Text(static_cast<unsigned char>(value));
            return;
        }
        case '*':
            MarkSkippedUnlessKnown();
            return;
        case '\\':
        case '{':
        case '}':
            Text(static_cast<unsigned char>(c));
            return;
        case '~':
            Literal(QChar(0x00A0));
            return;
        case '_':
            Literal(QChar(0x2011));
            return;
        case '-':
            // An optional hyphen shows nothing but still counts as one fallback character.
            ConsumedByUnicodeSkip();
            return; // optional hyphen
        case '\r':
        case '\n':
            if (!ConsumedByUnicodeSkip()) Paragraph();
            return;
        case '\t':
            Text('\t');
            return;
        default:
            ConsumedByUnicodeSkip();
            return;
        }
    }

    // {\*\word ...}: a group the reader may ignore when it does not know the word.
    void MarkSkippedUnlessKnown() {
        // The group is skipped as soon as \* is read, whatever word follows. Colour-table groups
        // and groups already skipped keep their destination.
        if (State().Destination == Dest::Text || State().Destination == Dest::FontTable)
            State().Destination = Dest::Skip;
    }

    void Literal(QChar ch) {
        if (ConsumedByUnicodeSkip() || Skipping()) return;
        DecodeBytes();
        m_run.append(ch);
    }

    void ControlWord(const QByteArray& w, bool hasParam, int param) {
        // Handled before the skip check so the binary bytes are always stepped over, counted as
        // one fallback character; n is clamped to the data's end.
        if (w == "bin") {
            // Binary data: its bytes are not RTF and may hold braces.
            const qsizetype n = hasParam && param > 0 ? param : 0;
            m_pos = std::min(m_data.size(), m_pos + n);
            ConsumedByUnicodeSkip();
            return;
        }
        if (w == "u") {
            if (hasParam) Unicode(param);
            return;
        }
        // Any other control word inside a fallback counts as one skipped character and does
        // nothing else.
        if (ConsumedByUnicodeSkip()) return;
        const Dest dest = State().Destination;
        if (dest == Dest::Skip) return;
        if (dest == Dest::FontTable) return FontTableWord(w, hasParam, param);
        if (dest == Dest::ColorTable) return ColorTableWord(w, param);
        // Checked before fonttbl and colortbl. FlushRun first, so text gathered before the group
        // is inserted before everything else is dropped.
        if (isSkippedDestination(w)) {
            FlushRun();
            State().Destination = Dest::Skip;
            return;
        }
        if (w == "fonttbl") {
            FlushRun();
            State().Destination = Dest::FontTable;
            // A new table starts with no pending entry.
            m_fontNumber = -1;
            m_fontCharset = -1;
            return;
        }
        if (w == "colortbl") {
            FlushRun();
            State().Destination = Dest::ColorTable;
            m_color = TableColor{};
            return;
        }
        TextWord(w, hasParam, param);
    }

    void FontTableWord(const QByteArray& w, bool hasParam, int param) {
        // \f starts an entry and forgets the previous charset; \fcharset maps to a code page; \cpg
        // gives the code page number directly.
        if (w == "f" && hasParam) {
            m_fontNumber = param;
            m_fontCharset = -1;
        } else if (w == "fcharset" && hasParam) {
            m_fontCharset = charsetCodePage(param);
        } else if (w == "cpg" && hasParam) {
            m_fontCharset = param;
        } else if (isSkippedDestination(w)) {
            State().Destination = Dest::Skip;
        }
    }

    void EndFontEntry() {
        // Both the number and a positive code page are needed. Once 1024 fonts are stored, new
        // font numbers are dropped but existing ones can still be updated.
        if (m_fontNumber >= 0 && m_fontCharset > 0 &&
            (m_fontCodePages.size() < kMaxTableEntries || m_fontCodePages.count(m_fontNumber)))
            m_fontCodePages[m_fontNumber] = m_fontCharset;
        m_fontNumber = -1;
        m_fontCharset = -1;
    }

    void ColorTableWord(const QByteArray& w, int param) {
        // A word without a parameter gives 0; \red300 gives 255.
        const int v = std::clamp(param, 0, 255);
        if (w == "red")
            m_color.Red = v;
        else if (w == "green")
            m_color.Green = v;
        else if (w == "blue")
            m_color.Blue = v;
    }

    void EndColorEntry() {
        // The usual empty first entry ";" stays all -1 at index 0, which Format treats as the
        // automatic colour.
        if (static_cast<int>(m_colors.size()) < kMaxTableEntries) m_colors.push_back(m_color);
        m_color = TableColor{};
    }

    void TextWord(const QByteArray& w, bool hasParam, int param) {
        CharState& ch = State().Char;
        // \b and \b1 switch on; \b0 switches off.
        const bool on = !hasParam || param != 0;
        if (w == "par" || w == "row" || w == "page" || w == "sect") return Paragraph();
        if (w == "line") return Literal(QChar(QChar::LineSeparator));
        if (w == "tab" || w == "cell") return Literal(QChar('\t'));
        if (w == "emdash") return Literal(QChar(0x2014));
        if (w == "endash") return Literal(QChar(0x2013));
        if (w == "bullet") return Literal(QChar(0x2022));
        if (w == "lquote") return Literal(QChar(0x2018));
        if (w == "rquote") return Literal(QChar(0x2019));
        if (w == "ldblquote") return Literal(QChar(0x201C));
        if (w == "rdblquote") return Literal(QChar(0x201D));
        if (w == "uc") {
            State().UcSkip = std::clamp(hasParam ? param : 1, 0, 16);
            return;
        }
        if (w == "ansicpg") {
            // Returns early, so the code page is recomputed here: the current font may have no
            // code page of its own.
            if (hasParam) m_docCodePage = param;
            return SetCodePage(CurrentCodePage());
        }
        // These fall through to the SetCodePage call at the end, which applies the new document
        // code page.
        if (w == "mac")
            m_docCodePage = 10000;
        else if (w == "pc")
            m_docCodePage = 437;
        else if (w == "pca")
            m_docCodePage = 850;
        else if (w == "deff" && hasParam)
            m_defaultFont = param;
        // Everything below changes the format of the text that follows.
        FlushRun();
        if (w == "b")
            ch.Bold = on;
        else if (w == "i")
            ch.Italic = on;
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth")
            ch.Underline = on;
        else if (w == "ulnone")
            ch.Underline = false;
        else if (w == "fs")
            ch.HalfPoints = hasParam && param > 0 ? std::clamp(param, 2, 400) : 0;
        else if (w == "cf")
            ch.Color = hasParam ? std::max(param, 0) : 0;
        else if (w == "f")
            ch.Font = hasParam ? param : -1;
        else if (w == "plain")
            ch = CharState{};
        else if (w == "pard")
            State().Align = Qt::AlignLeft;
        else if (w == "ql")
            State().Align = Qt::AlignLeft;
        else if (w == "qr")
            State().Align = Qt::AlignRight;
        else if (w == "qc")
            State().Align = Qt::AlignHCenter;
        else if (w == "qj")
            State().Align = Qt::AlignJustify;
        // Recomputed after every word, including \f and \plain; SetCodePage returns at once when
        // nothing changed.
        SetCodePage(CurrentCodePage());
    }

    int CurrentCodePage() const {
        // The group's \f font, or the \deff font when the group names none; a font without a table
        // code page uses the document's.
        const int font = m_groups.back().Char.Font >= 0 ? m_groups.back().Char.Font : m_defaultFont;
        const auto it = m_fontCodePages.find(font);
        if (it != m_fontCodePages.end()) return it->second;
        return m_docCodePage;
    }

    void SetCodePage(int codePage) {
        if (codePage == m_codePage && m_decoder.isValid()) return;
        // Bytes gathered so far are decoded with the old decoder, so text before a font change
        // keeps its code page.
        DecodeBytes();
        QString name = CodePageName(codePage);
        // An unknown code page uses the 1252 name, and if even that has no decoder, Latin-1 below.
        if (name.isEmpty()) name = CodePageName(kDefaultCodePage);
        // Stateless: each DecodeBytes batch is decoded on its own. Both bytes of a double-byte
        // character reach the same batch unless something flushes between them.
        m_decoder = QStringDecoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
        if (!m_decoder.isValid()) m_decoder = QStringDecoder(QStringConverter::Latin1);
        m_codePage = codePage;
    }

    void DecodeBytes() {
        if (m_bytes.isEmpty()) return;
        m_run.append(QString(m_decoder.decode(m_bytes)));
        m_bytes.clear();
    }

    QTextCharFormat Format() const {
        const CharState& ch = m_groups.back().Char;
        QTextCharFormat f;
        if (ch.Bold) f.setFontWeight(QFont::Bold);
        if (ch.Italic) f.setFontItalic(true);
        if (ch.Underline) f.setFontUnderline(true);
        // RTF sizes are in half points: \fs24 gives 12 points.
        if (ch.HalfPoints > 0) f.setFontPointSize(ch.HalfPoints / 2.0);
        // Index 0 and indices past the table keep the default colour; missing components count as
        // 0, so \red255; gives pure red.
        if (ch.Color > 0 && ch.Color < static_cast<int>(m_colors.size())) {
            const TableColor& c = m_colors[static_cast<size_t>(ch.Color)];
            if (c.Red >= 0 || c.Green >= 0 || c.Blue >= 0)
                f.setForeground(QColor(std::max(c.Red, 0), std::max(c.Green, 0), std::max(c.Blue, 0)));
        }
        return f;
    }

    void FlushRun() {
        DecodeBytes();
        if (m_run.isEmpty()) return;
        m_cursor.insertText(m_run, Format());
        m_run.clear();
    }

    void ApplyParagraph() {
        QTextBlockFormat block = m_cursor.blockFormat();
        // Uses the alignment in force when the paragraph ends, so a \qc anywhere inside the
        // paragraph centres all of it.
        block.setAlignment(State().Align);
        m_cursor.setBlockFormat(block);
    }

    void Paragraph() {
        // Paragraph marks inside skipped and table groups are dropped.
        if (Skipping()) return;
        FlushRun();
        ApplyParagraph();
        m_cursor.insertBlock();
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    static int HexPair(char hi, char lo) {
        const int h = HexDigit(hi), l = HexDigit(lo);
        return h < 0 || l < 0 ? -1 : h * 16 + l;
    }

    // Only a reference: the caller's bytes must outlive the reader, which ReadRtf's temporary
    // does.
    const QByteArray& m_data;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<GroupState> m_groups;
    int m_overflow = 0;
    int m_ucPending = 0;

    int m_docCodePage = kDefaultCodePage;
    // 0 matches no real code page, so the constructor's SetCodePage always builds a decoder.
    int m_codePage = 0;
    QStringDecoder m_decoder;
    QByteArray m_bytes; // text bytes not yet decoded
    QString m_run;      // decoded text not yet inserted, all in the current format

    // Font 0 until the document gives \deff.
    int m_defaultFont = 0;
    std::map<int, int> m_fontCodePages;
    int m_fontNumber = -1;
    int m_fontCharset = -1;
    std::vector<TableColor> m_colors;
    TableColor m_color;
};
} // namespace

bool IsRtfData(const QByteArray& data) {
    // The same byte-order mark and blank skipping as Run, so a file this accepts is read from the
    // same place.
    qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < data.size() &&
           (data.at(i) == ' ' || data.at(i) == '\t' || data.at(i) == '\r' || data.at(i) == '\n'))
        ++i;
    // mid past the end returns fewer than five bytes, so short data compares unequal.
    return data.mid(i, 5) == "{\\rtf";
}

void ReadRtf(const QByteArray& data, QTextDocument& document) {
    CRtfReader(data, document).Run();
}

QString CodePageName(int codePage) {
    // Tries the windows-N name first, then cpN, and returns the first one a decoder exists for;
    // empty when there is none or the number is not positive.
    if (codePage <= 0) return {};
    for (const QString& name :
         {QStringLiteral("windows-%1").arg(codePage), QStringLiteral("cp%1").arg(codePage)}) {
        if (QStringDecoder(name.toLatin1().constData()).isValid()) return name;
    }
    return {};
}

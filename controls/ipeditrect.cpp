#include "controls/ipeditrect.h"

#include "controls/centeredit.h"
#include "controls/stateimage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>

namespace {

constexpr int kFieldLeft = 6;
constexpr int kFieldStep = 28;
constexpr int kFieldTop = 4;
constexpr int kFieldWidth = 22;
constexpr int kFieldHeight = 14;
constexpr int kMaxLength = 3;
// The fields' colours are exactly the insides of the two box pictures, so no seam shows around them.
const QColor kEnabledColour(0xff, 0xff, 0xff);
const QColor kDisabledColour(0xc0, 0xc0, 0xc0);
// Grey text on the silver fields, the colour of the box's dots: the style's own disabled text colour can be
// nearly silver itself, which would hide the address.
const QColor kDisabledText(0x80, 0x80, 0x80);

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The change rule's text: the digits before the first other character; 256 or more becomes 255, no
// digits at all becomes empty. Only SetIP can bring more than three digits (leading zeros, as in 0009):
// those become the plain value, so a field never holds more than its length limit.
QString OctetRuleText(const QString& text) {
    qsizetype digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    if (digits == 0) return {};
    const int value = IPFieldValue(text.left(digits).toStdString());
    if (value == 255) return QStringLiteral("255");
    if (digits > kMaxLength) return QString::number(value);
    return text.left(digits);
}

} // namespace

TFrameIPEditRect::TFrameIPEditRect(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    // The pictures belong to the control's own look and ship with it: they are loaded from the built-in
    // skin directly. They are not among the skin holder's pictures, so the ini cannot replace them, and
    // a control made before the skin holder still looks right. They are plain picture controls: a label
    // would draw its picture faded while the control is disabled.
    ImgDisableBG = new TStateImage(this);
    ImgDisableBG->setObjectName(QStringLiteral("ImgDisableBG"));
    ImgDisableBG->setGeometry(0, 0, kWidth, kHeight);
    ImgDisableBG->SetPicture(QPixmap(QStringLiteral(":/skin/IPEditDisableBG.bmp")));
    ImgDisableBG->hide();
    ImgEnableBG = new TStateImage(this);
    ImgEnableBG->setObjectName(QStringLiteral("ImgEnableBG"));
    ImgEnableBG->setGeometry(0, 0, kWidth, kHeight);
    ImgEnableBG->SetPicture(QPixmap(QStringLiteral(":/skin/IPEditEnableBG.bmp")));

    // Created left to right, so Tab walks the four fields in that order before it leaves the control.
    for (int i = 0; i < kOctets; ++i) {
        auto* field = new TCenterEdit(this);
        field->setObjectName(QStringLiteral("OctetEdit%1").arg(i + 1));
        field->setGeometry(kFieldLeft + i * kFieldStep, kFieldTop, kFieldWidth, kFieldHeight);
        field->setFrame(false);
        // A field is just wide enough for three digits of the window font; the edit box's own 2-pixel inner
        // margins would leave too little room, and the number would lose its centring and scroll.
        field->setTextMargins(-2, 0, -2, 0);
        field->setMaxLength(kMaxLength);
        field->setFocusPolicy(Qt::StrongFocus);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, field] { OctetChange(field); });
        OctetEdits[static_cast<std::size_t>(i)] = field;
    }
    // The control is one tab stop of its page: tabbing into it lands in the leftmost field (and
    // Shift+Tab in the rightmost one).
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(OctetEdits[0]);
    ShowEnabledLook(true);
    connect(qApp, &QApplication::focusChanged, this, &TFrameIPEditRect::FocusChanged);
}

void TFrameIPEditRect::SetIP(const QString& text) {
    const TIPFields parts = SplitDotted(text.toStdString());
    for (std::size_t i = 0; i < parts.size(); ++i)
        OctetEdits[i]->setText(OctetRuleText(QString::fromStdString(parts[i])));
}

QString TFrameIPEditRect::GetIP() const {
    return QString::fromStdString(IPFieldsText(OctetFields()));
}

QString TFrameIPEditRect::GetOctetText(int n) const {
    if (n < 1 || n > kOctets) return {};
    return OctetEdits[static_cast<std::size_t>(n - 1)]->text();
}

TIPFields TFrameIPEditRect::OctetFields() const {
    TIPFields fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = OctetEdits[i]->text().toStdString();
    return fields;
}

void TFrameIPEditRect::SetEnabled(bool enabled) {
    ShowEnabledLook(enabled);
    setEnabled(enabled);
}

void TFrameIPEditRect::FrameExit() {
    bool allEmpty = true;
    for (const TCenterEdit* field : OctetEdits)
        allEmpty = allEmpty && field->text().isEmpty();
    // An address the user never touched stays empty instead of turning into 0.0.0.0.
    if (allEmpty) return;
    for (TCenterEdit* field : OctetEdits) {
        const QString plain = QString::number(IPFieldValue(field->text().toStdString()));
        if (field->text() != plain) field->setText(plain);
    }
}

bool TFrameIPEditRect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int index = IndexOf(watched);
    // A disabled field drops keys itself, after its filters; the rules must not act for it either.
    if (index < 0 || !OctetEdits[static_cast<std::size_t>(index)]->isEnabled()) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    OctetKeyDown(index, key);
    return OctetKeyPress(index, key);
}

void TFrameIPEditRect::changeEvent(QEvent* event) {
    // A plain setEnabled keeps the look in step too; a disabled page leaves the control's own look alone.
    if (event->type() == QEvent::EnabledChange) ShowEnabledLook(!testAttribute(Qt::WA_ForceDisabled));
    QWidget::changeEvent(event);
}

int TFrameIPEditRect::IndexOf(const QObject* field) const {
    for (int i = 0; i < kOctets; ++i)
        if (OctetEdits[static_cast<std::size_t>(i)] == field) return i;
    return -1;
}

void TFrameIPEditRect::OctetKeyDown(int index, const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    const TCenterEdit* field = OctetEdits[static_cast<std::size_t>(index)];
    if (field->hasSelectedText()) return;
    // The arrow still acts in its own field afterwards, where at the end of the text it changes nothing.
    if (key.key() == Qt::Key_Left && field->cursorPosition() == 0) {
        FocusWithCaret(index - 1, true);
    } else if (key.key() == Qt::Key_Right && field->cursorPosition() == field->text().size()) {
        FocusWithCaret(index + 1, false);
    }
}

bool TFrameIPEditRect::OctetKeyPress(int index, const QKeyEvent& key) {
    const TCenterEdit* field = OctetEdits[static_cast<std::size_t>(index)];
    const bool noSelection = !field->hasSelectedText();
    const int caret = field->cursorPosition();
    // Characters typed with Ctrl or Alt are commands (Ctrl+V pastes), not typing.
    const bool command = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const QString text = key.text();

    if (key.key() == Qt::Key_Backspace && !command) {
        // In an empty field the key has nothing to delete, so it goes on to the end of the previous one.
        if (field->text().isEmpty()) FocusWithCaret(index - 1, true);
        return false;
    }
    if (command || text.isEmpty()) return false;
    if (text == QLatin1String(".")) {
        if (noSelection && caret != 0) FocusNextSelected(index);
        return true;
    }
    if (text.size() == 1 && IsDigit(text[0])) {
        // The digit still lands in this field (or is refused by its length limit) after the focus moved.
        if (noSelection && field->text().size() >= 2 && caret == field->text().size())
            FocusNextSelected(index);
        return false;
    }
    // Digits only when typed; pasted text is left to the change rule.
    for (QChar c : text)
        if (c.isPrint() && !IsDigit(c)) return true;
    return false;
}

void TFrameIPEditRect::OctetChange(TCenterEdit* field) {
    const QString text = field->text();
    if (text.isEmpty()) return;
    const QString cleaned = OctetRuleText(text);
    if (cleaned == text) return;
    // setText leaves the caret at the end with no selection, and runs this rule once more to no effect.
    field->setText(cleaned);
    // The field keeps to 255, but the user is told what became of the number typed.
    qsizetype digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    qsizetype zeros = 0;
    while (zeros + 1 < digits && text[zeros] == u'0')
        ++zeros;
    const QString typed = text.mid(zeros, digits - zeros);
    if (cleaned == QStringLiteral("255") && typed != cleaned) emit OctetClamped(typed);
}

void TFrameIPEditRect::FocusNextSelected(int index) {
    if (index + 1 >= kOctets) return;
    // Entered as from the keyboard: the field selects all its text, so typing replaces it.
    OctetEdits[static_cast<std::size_t>(index + 1)]->setFocus(Qt::TabFocusReason);
}

void TFrameIPEditRect::FocusWithCaret(int index, bool atEnd) {
    if (index < 0 || index >= kOctets) return;
    TCenterEdit* field = OctetEdits[static_cast<std::size_t>(index)];
    field->setFocus(Qt::OtherFocusReason);
    field->deselect();
    field->setCursorPosition(atEnd ? static_cast<int>(field->text().size()) : 0);
}

void TFrameIPEditRect::FocusChanged(QWidget* /*old*/, QWidget* now) {
    // Focus in another window (a message box) or the program losing activation moves nothing inside this
    // window: coming back to the same field is no new entry. Focus cleared inside the active window (a
    // field hidden with its page) is a leave.
    if (now ? now->window() != window() : QApplication::activeWindow() != window()) return;
    const bool inside = now && isAncestorOf(now);
    if (inside == m_focusInside) return;
    m_focusInside = inside;
    if (inside)
        emit OnEnter();
    else
        FrameExit();
}

void TFrameIPEditRect::ShowEnabledLook(bool enabled) {
    ImgEnableBG->setVisible(enabled);
    ImgDisableBG->setVisible(!enabled);
    for (TCenterEdit* field : OctetEdits) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, enabled ? kEnabledColour : kDisabledColour);
        palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
        field->setPalette(palette);
    }
}

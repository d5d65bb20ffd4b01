#include "controls/byteedit.h"

#include "app/messages.h"

#include <QLabel>
#include <QValidator>

namespace {

// Sees every change of the box's text (typed, pasted or set) before it is shown. A change that makes the text
// longer than the limit keeps only as much of what it put in as fits, by whole characters.
class TByteLimit : public QValidator {
public:
    explicit TByteLimit(TByteEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override {
        // The text as last taken, asked again (the box puts in a text cut here and checks it once more).
        if (input == m_last) return Acceptable;
        const int max = m_edit->maxLength();
        const int bytes = m_edit->ByteCount(input);
        // Shortening a text that is over the limit (a name whose bytes grew as UTF-8) is always taken.
        if (bytes <= max || bytes <= m_edit->ByteCount(m_last)) {
            m_last = input;
            m_edit->ShowLimitHint(false);
            return Acceptable;
        }
        qsizetype head = 0;
        while (head < input.size() && head < m_last.size() && input[head] == m_last[head])
            ++head;
        qsizetype tail = 0;
        while (tail < input.size() - head && tail < m_last.size() - head &&
               input[input.size() - 1 - tail] == m_last[m_last.size() - 1 - tail])
            ++tail;
        const QString before = input.left(head);
        const QString added = input.mid(head, input.size() - head - tail);
        const QString after = input.right(tail);
        qsizetype taken = 0;
        while (taken < added.size()) {
            const qsizetype next =
                taken + (added[taken].isHighSurrogate() && taken + 1 < added.size() ? 2 : 1);
            if (m_edit->ByteCount(before + added.left(next) + after) > max) break;
            taken = next;
        }
        input = before + added.left(taken) + after;
        pos = static_cast<int>(head + taken);
        m_last = input;
        m_edit->ShowLimitHint(true);
        return Acceptable;
    }

private:
    TByteEdit* m_edit;
    mutable QString m_last;
};

} // namespace

TByteEdit::TByteEdit(QWidget* parent, int maxBytes) : QLineEdit(parent), m_hint(new QLabel(parent)) {
    setMaxLength(maxBytes);
    setValidator(new TByteLimit(this));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hint->hide();
}

void TByteEdit::SetName(const TShownName& name) {
    m_name = name;
    setText(name.Text);
}

std::string TByteEdit::Bytes() const {
    return NameBytes(m_name, text());
}

int TByteEdit::ByteCount(const QString& text) const {
    if (text == m_name.Text) return static_cast<int>(m_name.Bytes.size());
    return static_cast<int>(text.toUtf8().size());
}

bool TByteEdit::CheckFits() {
    const bool fits = ByteCount(text()) <= maxLength();
    ShowLimitHint(!fits);
    return fits;
}

void TByteEdit::ShowLimitHint(bool show) {
    if (show)
        m_hint->setText(
            QString::fromStdString(MessageTextWith("MSG_ByteLimit", {std::to_string(maxLength())})));
    m_hint->setVisible(show);
}

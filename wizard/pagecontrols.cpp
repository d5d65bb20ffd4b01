/*
 * Builds the page controls so that each one is named, placed at fixed bounds and captioned from
 * UTF-8, and reads codes and texts back from them. AddTaggedItem stores each item's code as its
 * item data. SelectedTag therefore returns that code whatever the display string says.
 */
#include "wizard/pagecontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
template <class T> T* placed(T* control, const char* name, const QRect& bounds) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(bounds);
    return control;
}
} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const QRect& bounds,
                  bool wordWrap) {
    auto* label = placed(new QLabel(QString::fromUtf8(caption), parent), name, bounds);
    // Plain text, so a caption holding markup characters shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wordWrap);
    // Wrapped labels start at the top, so extra lines grow downward; single-line labels are
    // centred in their row.
    label->setAlignment(wordWrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, const QRect& bounds) {
    return placed(new QRadioButton(QString::fromUtf8(caption), parent), name, bounds);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& bounds, int maxLength) {
    auto* edit = placed(new QLineEdit(parent), name, bounds);
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& bounds) {
    auto* combo = placed(new QComboBox(parent), name, bounds);
    combo->setEditable(false);
    return combo;
}

void AddTaggedItem(QComboBox* combo, const std::string& text, int tag) {
    combo->addItem(QString::fromUtf8(text), tag);
}

int SelectedTag(const QComboBox* combo, int none) {
    if (!combo || combo->currentIndex() < 0) return none;
    const QVariant tag = combo->currentData();
    // An item added without data gives an invalid variant, and so `none` as well.
    return tag.isValid() ? tag.toInt() : none;
}

std::string EditText(const QLineEdit* edit, std::size_t maxBytes) {
    const std::string text = edit->text().toStdString();
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut lands before a whole character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

/*
 * Factories for the page controls: each names its control, sets its geometry and applies the
 * shared settings. MakeEdit makes a TByteEdit with a byte limit and places its limit-hint label.
 * EditText, SetEditName and EditFits treat such boxes by their bytes and any other QLineEdit by
 * its text. Combo items carry an integer tag that SelectedTag reads back.
 */
#include "wizard/base/pagecontrols.h"

#include "controls/byteedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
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
    // Captions are plain text, so markup-like characters show as typed.
    auto* label = placed(new QLabel(QString::fromUtf8(caption), parent), name, bounds);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wordWrap);
    label->setAlignment(wordWrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* MakeNote(QWidget* parent, const char* name, const char* caption, const QRect& bounds) {
    QLabel* label = MakeLabel(parent, name, caption, bounds, true);
    // Replaces the top alignment MakeLabel gives a wrapped label; wrapping stays on.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* MakeClickNext(QWidget* box, const QRect& bounds) {
    QLabel* label = MakeLabel(box, "LbClickNext", "Click Next to continue", bounds);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, const QRect& bounds) {
    return placed(new QRadioButton(QString::fromUtf8(caption), parent), name, bounds);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& bounds, int maxBytes, int hintTop) {
    auto* edit = placed(new TByteEdit(parent, maxBytes), name, bounds);
    // The hint reaches to 10 pixels short of the parent's right edge, but is never narrower than
    // the edit. For example, a parent 550 wide and an edit at x 120 that is 200 wide give 550 -
    // 120 - 10 = 420.
    const int width = parent->width() - bounds.x() - 10;
    // The hint is named after the edit with Limit appended. With no hintTop it sits 5 pixels under
    // the edit's bottom row: an edit at y 40 and 21 high has bottom 60, so the hint top is 65.
    placed(edit->LimitHint(), (std::string(name) + "Limit").c_str(),
           QRect(bounds.x(), hintTop >= 0 ? hintTop : bounds.bottom() + 5,
                 width > bounds.width() ? width : bounds.width(), 30));
    return edit;
}

QLineEdit* MakeCharEdit(QWidget* parent, const char* name, const QRect& bounds, int maxLength) {
    auto* edit = placed(new QLineEdit(parent), name, bounds);
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& bounds) {
    auto* combo = placed(new QComboBox(parent), name, bounds);
    combo->setEditable(false);
    return combo;
}

void SetBold(QWidget* control) {
    QFont bold = control->font();
    bold.setBold(true);
    control->setFont(bold);
}

void SetValueGrey(QWidget* control) {
    QPalette grey = control->palette();
    grey.setColor(QPalette::WindowText, QColor(0x4F, 0x4F, 0x4F));
    control->setPalette(grey);
}

void AddTaggedItem(QComboBox* combo, const std::string& text, int tag) {
    combo->addItem(QString::fromUtf8(text), tag);
}

int SelectedTag(const QComboBox* combo, int none) {
    // A null combo or no current item (index -1) gives `none`, and so does an item with no data
    // attached.
    if (!combo || combo->currentIndex() < 0) return none;
    const QVariant tag = combo->currentData();
    return tag.isValid() ? tag.toInt() : none;
}

std::string EditText(const QLineEdit* edit, std::size_t maxBytes) {
    const auto* bytes = qobject_cast<const TByteEdit*>(edit);
    // A TByteEdit gives its byte form and a plain QLineEdit its text as UTF-8; both are then cut
    // by CutUtf8.
    const std::string text = bytes ? bytes->Bytes() : edit->text().toStdString();
    return std::string(CutUtf8(text, maxBytes));
}

void SetEditName(QLineEdit* edit, const TShownName& name) {
    if (auto* bytes = qobject_cast<TByteEdit*>(edit))
        bytes->SetName(name);
    else
        edit->setText(name.Text);
}

bool EditFits(QLineEdit* edit) {
    auto* bytes = qobject_cast<TByteEdit*>(edit);
    // A plain QLineEdit has no byte limit, so it always counts as fitting.
    return !bytes || bytes->CheckFits();
}

// The standard controls of the pages, made the one way: named, placed, captioned with their built-in text.
#pragma once

#include <QRect>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const QRect& bounds,
                  bool wordWrap = false);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, const QRect& bounds);
// An edit box taking at most `maxLength` characters.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& bounds, int maxLength);
// A drop-down list of fixed items (no typing).
QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& bounds);

// One item of a drop-down list of the wireless pages: a display string and the code it stands for.
void AddTaggedItem(QComboBox* combo, const std::string& text, int tag);
// The code of the selected item, or `none` when nothing is selected.
int SelectedTag(const QComboBox* combo, int none);

// An edit box's text as UTF-8, cut to at most `maxBytes` bytes without splitting a character.
std::string EditText(const QLineEdit* edit, std::size_t maxBytes);

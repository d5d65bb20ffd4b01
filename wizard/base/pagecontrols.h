// The standard controls of the pages, made the one way: named, placed, captioned with their built-in text.
#pragma once

#include "app/nametext.h"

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
// An edit box taking at most `maxBytes` bytes as sent (TByteEdit); its limit hint is placed below it, or at
// `hintTop` where the row below is taken.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& bounds, int maxBytes, int hintTop = -1);
// A drop-down list of fixed items (no typing).
QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& bounds);

// One item of a drop-down list of the wireless pages: a display string and the code it stands for.
void AddTaggedItem(QComboBox* combo, const std::string& text, int tag);
// The code of the selected item, or `none` when nothing is selected.
int SelectedTag(const QComboBox* combo, int none);

// The bytes an edit box sends: a name shown by SetEditName and left unchanged as it came, any other text as
// UTF-8; cut to at most `maxBytes` bytes without splitting a character.
std::string EditText(const QLineEdit* edit, std::size_t maxBytes);
// Shows a name read from the device (or the ini file) in an edit box made by MakeEdit, keeping its bytes.
void SetEditName(QLineEdit* edit, const TShownName& name);
// Whether the bytes an edit box made by MakeEdit sends fit its limit; when not, its hint shows why.
bool EditFits(QLineEdit* edit);

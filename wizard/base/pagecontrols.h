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

// A label of one line, centred on its height; with `wordWrap` a paragraph from its top.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const QRect& bounds,
                  bool wordWrap = false);
// A paragraph centred on its height: the notes of the device pages.
QLabel* MakeNote(QWidget* parent, const char* name, const char* caption, const QRect& bounds);
// "Click Next to continue" at the foot of a content box, to the right (the page's ini text may name its own
// button).
QLabel* MakeClickNext(QWidget* box, const QRect& bounds = QRect(300, 246, 230, 16));
QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, const QRect& bounds);
// An edit box taking at most `maxBytes` bytes as sent (TByteEdit); its limit hint is placed below it, or at
// `hintTop` where the row below is taken.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& bounds, int maxBytes, int hintTop = -1);
// An edit box taking at most `maxLength` characters: for texts that are not names (a PIN, the password).
QLineEdit* MakeCharEdit(QWidget* parent, const char* name, const QRect& bounds, int maxLength);
// A drop-down list of fixed items (no typing).
QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& bounds);

// The page styles: bold for headings and the names of the values shown, grey for the values read from the
// device and the notes beside them.
void SetBold(QWidget* control);
void SetValueGrey(QWidget* control);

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

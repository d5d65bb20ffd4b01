// TFrameIPEditRect: one IPv4 address typed into four centred number fields that sit in a single box, the
// dots between them drawn on the box, so that it reads as one text box holding a dotted address. Every
// field keeps to a number from 0 to 255 and the caret moves between fields the way an address is typed.
// Subnet rules are the page's business, not the control's.
#pragma once

#include "link/inputcheck.h"

#include <QString>
#include <QWidget>
#include <array>

class QKeyEvent;
class TCenterEdit;
class TStateImage;

class TFrameIPEditRect : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 116;
    static constexpr int kHeight = 21;
    static constexpr int kOctets = 4;

    explicit TFrameIPEditRect(QWidget* parent = nullptr);

    // Background while disabled (silver), and above it the one while enabled (white).
    TStateImage* ImgDisableBG = nullptr;
    TStateImage* ImgEnableBG = nullptr;
    // The number fields, leftmost first; children of the control named OctetEdit1 to OctetEdit4.
    std::array<TCenterEdit*, kOctets> OctetEdits{};

    // Part n of the text split at "." goes into field n; missing parts empty a field, parts beyond the
    // fourth are dropped. Each part is cleaned like typed text, so 192.168.1.300 shows 192, 168, 1, 255.
    void SetIP(const QString& text);
    // Empty when all four fields are empty; otherwise the four values joined by ".", an empty field as 0.
    QString GetIP() const;
    // The raw text of field n, 1 being the leftmost; "" for any other n.
    QString GetOctetText(int n) const;
    // The raw texts of the four fields, for the page's address checks.
    TIPFields OctetFields() const;
    // Shows the white or the silver box, colours the fields to match, then enables or disables the
    // control, which takes the fields out of keyboard and mouse input.
    void SetEnabled(bool enabled);
    // Runs when the focus leaves the control as a whole: unless all fields are empty, every field is
    // rewritten to its plain value (empty becomes 0, 007 becomes 7).
    void FrameExit();

signals:
    // The focus arrived in one of the fields from outside the control (not when moving between them).
    void OnEnter();
    // A number of 256 or more typed or pasted into a field became 255; `typed` is the number as it was.
    void OctetClamped(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int IndexOf(const QObject* field) const;
    // The rules of a key pressed in field `index`; true when the key is used up and never reaches it.
    void OctetKeyDown(int index, const QKeyEvent& key);
    bool OctetKeyPress(int index, const QKeyEvent& key);
    // After every change of a field's text, typed, pasted or assigned.
    void OctetChange(TCenterEdit* field);
    // Focus moves that keep the caret where a user typing an address expects it.
    void FocusNextSelected(int index);
    void FocusWithCaret(int index, bool atEnd);
    void FocusChanged(QWidget* old, QWidget* now);
    void ShowEnabledLook(bool enabled);

    bool m_focusInside = false;
};

// TByteEdit: an edit box whose maximum length counts the bytes its text will be sent as, checked while
// typing: what would pass the limit is not taken, and a hint beside the box says why. Given a name read from
// the device, it gives that name's own bytes back for as long as its text is unchanged.
#pragma once

#include "app/nametext.h"

#include <QLineEdit>

#include <string>

class QLabel;

class TByteEdit : public QLineEdit {
    Q_OBJECT
public:
    // `maxBytes` is the box's maximum length; its hint is made beside it, in the same parent, hidden.
    TByteEdit(QWidget* parent, int maxBytes);

    // Shows a name read from the device (or the ini file) and keeps its bytes.
    void SetName(const TShownName& name);
    // The bytes to send: the kept name's while the text is the one shown for it, else the text as UTF-8.
    std::string Bytes() const;
    // How many bytes `text` would be sent as.
    int ByteCount(const QString& text) const;
    // Whether the bytes to send fit the limit; when they do not (a long name shortened by hand, still too
    // long), the hint shows.
    bool CheckFits();

    // "At most N bytes ..." from the ini file; shown after a refused character until the next change that
    // fits.
    QLabel* LimitHint() const { return m_hint; }
    void ShowLimitHint(bool show);

private:
    TShownName m_name;
    QLabel* m_hint;
};

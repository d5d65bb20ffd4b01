/*
 * Centres the text both ways once, when the box is built.
 */
#include "controls/centeredit.h"

TCenterEdit::TCenterEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

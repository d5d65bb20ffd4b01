/*
 * Paints one plain-text line itself, eliding a copy at paint time, so text() always keeps the
 * whole string.
 */
#include "controls/ellipsislabel.h"

#include <QPainter>
#include <QStyle>

TEllipsisLabel::TEllipsisLabel(QWidget* parent) : QLabel(parent) {
    // Plain text without wrapping, so the elision measures one unformatted line.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString TEllipsisLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TEllipsisLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

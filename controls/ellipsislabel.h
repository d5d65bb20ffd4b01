// TEllipsisLabel: a one-line label that shows a text too long for it cut with an ellipsis at its end, while
// its text stays whole for anyone who reads it.
#pragma once

#include <QLabel>

class TEllipsisLabel : public QLabel {
    Q_OBJECT
public:
    explicit TEllipsisLabel(QWidget* parent = nullptr);

    // The text as drawn: the whole text when it fits, otherwise its start followed by an ellipsis.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

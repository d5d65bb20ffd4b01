// TCenterEdit: a single-line edit box whose text is centred; otherwise an ordinary edit box.
#pragma once

#include <QLineEdit>

class TCenterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCenterEdit(QWidget* parent = nullptr);
};

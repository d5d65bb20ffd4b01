/*
 * Builds a named, captioned group box at fixed bounds on a page, painted white.
 */
#include "wizard/base/whitegroupbox.h"

#include <QGroupBox>
#include <QPalette>

QGroupBox* MakeWhiteGroupBox(QWidget* page, const char* name, const char* caption, const QRect& bounds) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), page);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(bounds);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Qt::white);
    box->setPalette(pal);
    // Without auto-fill, the palette's white Window colour is not painted.
    box->setAutoFillBackground(true);
    return box;
}

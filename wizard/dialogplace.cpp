/*
 * Centres a dialog over a control's top-level window, or over the main form when there is none.
 */
#include "wizard/dialogplace.h"

#include "platform/application.h"

#include <QWidget>

void PlaceCentredOver(QWidget* dialog, QWidget* control) {
    QWidget* host = control ? control->window() : nullptr;
    if (!host) host = qobject_cast<QWidget*>(TApplication::Instance().MainForm());
    // With no host, or the dialog as its own host, it stays put.
    if (!host || host == dialog) return;
    const QRect h = host->frameGeometry();
    dialog->move(h.left() + (h.width() - dialog->width()) / 2, h.top() + (h.height() - dialog->height()) / 2);
}

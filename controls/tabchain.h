// Keyboard order by position: Tab moves through a window's or page's controls the way they are seen.
#pragma once

#include <QList>

class QWidget;

// The controls of `container` that Tab reaches, each once: a control made of parts (the IP address control,
// an editable drop-down list) counts as one, its parts keep their own order.
QList<QWidget*> TabStops(QWidget* container);
// Orders the tab stops of `container` top row first, left to right within a row (controls whose tops lie
// within half the first one's height form a row). Call it after the layout from the ini file is applied.
void SetVisualTabOrder(QWidget* container);

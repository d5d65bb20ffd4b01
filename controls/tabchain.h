// Keyboard order by position: Tab moves through a window's or page's controls the way they are seen.
#pragma once

#include <QList>

class QWidget;

// The controls of `container` that Tab reaches, each once: a control made of parts (the IP address control,
// an editable drop-down list) counts as one, its parts keep their own order.
QList<QWidget*> TabStops(QWidget* container);
// The tab stops of `container` in the order they are seen: top row first, left to right within a row
// (controls whose tops lie within half the first one's height form a row).
QList<QWidget*> VisualTabOrder(QWidget* container);
// Makes Tab follow VisualTabOrder. Call it after the layout from the ini file is applied.
void SetVisualTabOrder(QWidget* container);

/*
 * Gives Tab a position-based order: TabStops collects the tab-focusable descendants that are not
 * windows and have no tab-focusable ancestor below the container, VisualTabOrder sorts them by
 * top, cuts rows and sorts each row by left, and SetVisualTabOrder chains the result with
 * QWidget::setTabOrder.
 */
#include "controls/tabchain.h"

#include <QWidget>

#include <algorithm>
#include <vector>

QList<QWidget*> TabStops(QWidget* container) {
    QList<QWidget*> stops;
    for (QWidget* w : container->findChildren<QWidget*>()) {
        if (w->isWindow() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        bool part = false;
        // The walk stops at the container, so the container's own focus policy never hides its
        // children.
        for (QWidget* p = w->parentWidget(); p && p != container; p = p->parentWidget())
            if (p->focusPolicy() & Qt::TabFocus) {
                part = true;
                break;
            }
        if (!part) stops.append(w);
    }
    return stops;
}

QList<QWidget*> VisualTabOrder(QWidget* container) {
    struct Stop {
        QWidget* Widget;
        QRect Place; // in the container's coordinates
    };
    std::vector<Stop> stops;
    for (QWidget* w : TabStops(container))
        stops.push_back({w, QRect(w->mapTo(container, QPoint(0, 0)), w->size())});
    // Stable sorting keeps the findChildren order among stops with equal tops, and later among
    // equal lefts.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.Place.top() < b.Place.top(); });
    // Rows, then each row left to right.
    for (std::size_t rowStart = 0; rowStart < stops.size();) {
        const QRect& first = stops[rowStart].Place;
        // The row is measured from its first stop only: top 94 with height 32 gives limit 110, so
        // tops 94 to 109 join it. The minimum of 1 keeps equal tops in one row even for a stop 0
        // or 1 pixel high.
        const int rowLimit = first.top() + std::max(first.height() / 2, 1);
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < stops.size() && stops[rowEnd].Place.top() < rowLimit)
            ++rowEnd;
        std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         stops.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Stop& a, const Stop& b) { return a.Place.left() < b.Place.left(); });
        rowStart = rowEnd;
    }
    QList<QWidget*> order;
    for (const Stop& s : stops)
        order.append(s.Widget);
    return order;
}

void SetVisualTabOrder(QWidget* container) {
    const QList<QWidget*> order = VisualTabOrder(container);
    // With fewer than two stops the loop does nothing; each pair links the next stop after the
    // previous one.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

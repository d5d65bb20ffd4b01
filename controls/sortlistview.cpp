/*
 * A flat, single-selection list whose owner decides the row order. A header click updates the sort
 * column or direction and then emits OnColumnClick. AlphaSort reorders the rows with the owner's
 * compare callback. The header's viewport is repainted after each change of sort state or sort
 * pictures. The owner may also paint the viewport background and whole rows through callbacks,
 * with optional grid lines over them.
 */
#include "controls/sortlistview.h"

#include "controls/sortheaderview.h"
#include "platform/fonts.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

TSortListView::TSortListView(QWidget* parent) : QTreeWidget(parent), m_header(new TSortHeaderView(this)) {
    QFont appFont(AppFontFamily());
    appFont.setPointSize(8);
    setFont(appFont);
    setHeader(m_header);
    // The list starts with no columns; AddColumn appends them one at a time.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // The owner sorts; switching Qt's own sorting off also made the header unclickable, so undo that.
    setSortingEnabled(false);
    m_header->setSectionsClickable(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_header, &QHeaderView::sectionClicked, this, &TSortListView::HeaderClicked);
}

void TSortListView::SetIncrease(bool on) {
    if (on == m_increase) return;
    m_increase = on;
    RepaintHeader();
}

void TSortListView::SetSortColunm(int column) {
    if (column == m_sortColunm) return;
    m_sortColunm = column;
    RepaintHeader();
}

// The skipped column can never be the sort column: skipping 0 while sorting on 0 moves the sort to
// column 1. The result is not checked against the column count.
void TSortListView::SetSkipSort1(int column) {
    if (column == m_skipSort1) return;
    m_skipSort1 = column;
    if (m_skipSort1 == m_sortColunm) SetSortColunm(m_skipSort1 + 1);
}

void TSortListView::SetIncBMP(const QPixmap& picture) {
    // This compares pixmap identity through the cache key, so a different pixmap with equal pixels
    // still repaints.
    if (picture.cacheKey() == m_incBmp.cacheKey()) return;
    m_incBmp = picture;
    RepaintHeader();
}

void TSortListView::SetDecBMP(const QPixmap& picture) {
    if (picture.cacheKey() == m_decBmp.cacheKey()) return;
    m_decBmp = picture;
    RepaintHeader();
}

int TSortListView::AddColumn(const QString& caption, int width, Qt::Alignment alignment) {
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    // Only the horizontal part of the alignment is kept; the text is always centred vertically.
    headerItem()->setTextAlignment(column, (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    setColumnWidth(column, width);
    return column;
}

Qt::Alignment TSortListView::ColumnAlignment(int column) const {
    // Left is the fallback for a column out of range, a column with no stored alignment, or a
    // column with no horizontal bit.
    if (column < 0 || column >= columnCount()) return Qt::AlignLeft;
    const QVariant value = headerItem()->data(column, Qt::TextAlignmentRole);
    if (!value.isValid()) return Qt::AlignLeft;
    const Qt::Alignment horizontal = Qt::Alignment(value.toInt()) & Qt::AlignHorizontal_Mask;
    return horizontal ? horizontal : Qt::AlignLeft;
}

QTreeWidgetItem* TSortListView::AddItem() {
    return new QTreeWidgetItem(this);
}

void TSortListView::SetItemData(QTreeWidgetItem* item, const QVariant& data) {
    // The data sits in column 0's user role; a null item is ignored.
    if (item) item->setData(0, Qt::UserRole, data);
}

QVariant TSortListView::ItemData(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

void TSortListView::AlphaSort() {
    // Without a compare callback the order stays as it is.
    if (!m_onCompare) return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        rows.append(topLevelItem(i));
    QList<QTreeWidgetItem*> sorted = rows;
    // The callback returns a negative number when a goes before b; the stable sort keeps rows that
    // compare equal in their current order.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return m_onCompare(a, b) < 0; });
    // When the order is unchanged, nothing is taken out, and there is no repaint.
    if (sorted == rows) return;

    // Reordering takes the rows out and back in; the owner sees no selection change from it.
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* current = currentItem();
    {
        const QSignalBlocker blockList(this);
        const QSignalBlocker blockSelection(selectionModel());
        // Rows are taken from the end so the remaining indices stay valid.
        for (int i = topLevelItemCount() - 1; i >= 0; --i)
            takeTopLevelItem(i);
        insertTopLevelItems(0, sorted);
        // NoUpdate restores the current row without touching the selection.
        if (current) selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
        for (QTreeWidgetItem* item : selected)
            item->setSelected(true);
    }
    // The blocked signals would not trigger a repaint, so the viewport is updated here.
    viewport()->update();
}

void TSortListView::SetOwnerDraw(bool on) {
    if (on == m_ownerDraw) return;
    m_ownerDraw = on;
    viewport()->update();
}

void TSortListView::SetGridLines(bool on) {
    if (on == m_gridLines) return;
    m_gridLines = on;
    viewport()->update();
}

void TSortListView::paintEvent(QPaintEvent* event) {
    // The owner's background goes down before the rows. Its painter is closed at the end of this
    // block, before the base class opens its own painter on the viewport.
    if (m_onCustomDraw) {
        QPainter painter(viewport());
        m_onCustomDraw(painter);
    }
    QTreeWidget::paintEvent(event);
}

void TSortListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The row spans the whole header length, shifted by the horizontal scroll, so owner drawing
    // covers every column even when scrolled.
    const QRect row(-header()->offset(), option.rect.y(), header()->length(), option.rect.height());
    if (!m_ownerDraw || !m_onDrawItem) {
        QTreeWidget::drawRow(painter, option, index);
    } else {
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        // The painter is saved and restored around the callback, so its pen or brush changes do
        // not reach the grid lines or later rows.
        painter->save();
        m_onDrawItem(*painter, itemFromIndex(index), row, selected);
        painter->restore();
    }
    if (!m_gridLines) return;
    painter->save();
    painter->setPen(palette().color(QPalette::Midlight));
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    for (int column = 0; column < columnCount(); ++column) {
        // Each vertical line falls on the last pixel of its section, in viewport coordinates.
        const int right = header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
        painter->drawLine(right, row.top(), right, row.bottom());
    }
    painter->restore();
}

// A click on the sort column flips the direction; a click on another column makes it the sort
// column and keeps the direction. A click on the skipped column only emits the signal.
void TSortListView::HeaderClicked(int column) {
    // The state changes before the owner hears of the click, so its re-sort already uses the new state.
    if (column == m_skipSort1) {
        // The skipped column never sorts.
    } else if (column == m_sortColunm) {
        m_increase = !m_increase;
    } else {
        m_sortColunm = column;
    }
    emit OnColumnClick(column);
    RepaintHeader();
}

void TSortListView::RepaintHeader() {
    m_header->viewport()->update();
}

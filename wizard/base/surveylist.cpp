/*
 * A sortable list of site-survey access points, drawn by hand. FillList adds one TSurveyItem per
 * entry, holding the entry, its cell texts and its icon indices, and then sorts. The compare
 * callback orders the entries themselves through CompareSurveyEntries, using the current column
 * and direction. With owner drawing on, SurveyListCustomDraw paints alternating bands and grid
 * lines, and SurveyListDrawItem paints each row's highlight, icons and elided texts. A tooltip
 * shows a cell's whole text only when that text was cut.
 */
#include "wizard/base/surveylist.h"

#include "app/formres.h"
#include "app/globalvar.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

// A row of the list: the entry it stands for, and its icons.
class TSurveyItem : public QTreeWidgetItem {
public:
    TSurveyItem(const tag_AP_ROFIILE& entry, const TSurveyKind& kind) : Entry(entry) {
        const TSurveyCells cells = SurveyCellTexts(entry, kind, g_Var.NameCodePage);
        // Texts come from SurveyCellTexts using the program's name code page; columns before SSID
        // get no text.
        for (int column = SURVEY_COL_SSID; column < SURVEY_COLUMNS; ++column)
            setText(column, QString::fromUtf8(cells[static_cast<std::size_t>(column)]));
        // A zero-wide size hint on the icon column makes the row kRowHeight high.
        setSizeHint(SURVEY_COL_ICON, QSize(0, TSurveyList::kRowHeight));
        RowIcon = SurveyRowIcon(entry);
        SignalIcon = SurveySignalIcon(entry.Signal);
    }
    tag_AP_ROFIILE Entry;
    int RowIcon;
    int SignalIcon;
};

const QColor kPaleYellow(255, 255, 225);
const QColor kGridLine(0xd8, 0xd8, 0xd8);

struct TColumnDesign {
    const char* Caption;
    int Width;
    Qt::Alignment Alignment;
};
// Added in array order, so entry i becomes column i with that caption, starting width in pixels
// and text alignment.
constexpr TColumnDesign kColumns[SURVEY_COLUMNS] = {
    {"", 30, Qt::AlignLeft},
    {"SSID", 115, Qt::AlignLeft},
    {"Channel", 50, Qt::AlignHCenter},
    {"Signal", 60, Qt::AlignLeft},
    {"Encryption", 70, Qt::AlignHCenter},
    {"Authentication", 80, Qt::AlignHCenter},
    {"BSSID", 110, Qt::AlignLeft},
};

} // namespace

TSurveyList::TSurveyList(QWidget* parent, const TSurveyKind& kind) : TSortListView(parent), m_kind(kind) {
    setObjectName(QStringLiteral("SurveyList"));
    for (const TColumnDesign& c : kColumns)
        AddColumn(QString::fromLatin1(c.Caption), c.Width, c.Alignment);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    // Without the skin resources m_images stays empty, so no bands or images are drawn and cells
    // show text only.
    if (FormRes) {
        m_images = FormRes->ImgsType();
        SetIncBMP(QPixmap::fromImage(FormRes->SortArrow(true)));
        SetDecBMP(QPixmap::fromImage(FormRes->SortArrow(false)));
    }
    // Strongest signal first; the icon column never sorts.
    SetIncrease(false);
    SetSortColunm(SURVEY_COL_SIGNAL);
    SetSkipSort1(SURVEY_COL_ICON);
    // A row that is not a TSurveyItem compares equal to any other (0).
    SetOnCompare([this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const tag_AP_ROFIILE* ea = EntryOf(a);
        const tag_AP_ROFIILE* eb = EntryOf(b);
        return ea && eb ? CompareSurveyEntries(*ea, *eb, SortColunm(), Increase(), m_kind) : 0;
    });
    SetOwnerDraw(true);
    SetOnCustomDraw([this](QPainter& painter) { SurveyListCustomDraw(painter); });
    SetOnDrawItem([this](QPainter& painter, QTreeWidgetItem* row, const QRect& rect, bool selected) {
        SurveyListDrawItem(painter, row, rect, selected);
    });
    // The header click has already moved the sort state; the icon column changes nothing.
    connect(this, &TSortListView::OnColumnClick, this, [this](int column) {
        if (column > SURVEY_COL_ICON) Sort();
    });
}

void TSurveyList::ClearList() {
    clear();
}

void TSurveyList::FillList(const std::vector<tag_AP_ROFIILE>& entries) {
    // Updates are off while rows go in, so the list repaints once, after the sort.
    setUpdatesEnabled(false);
    for (const tag_AP_ROFIILE& entry : entries)
        addTopLevelItem(new TSurveyItem(entry, m_kind));
    Sort();
    setUpdatesEnabled(true);
}

const tag_AP_ROFIILE* TSurveyList::EntryOf(const QTreeWidgetItem* row) {
    const auto* item = dynamic_cast<const TSurveyItem*>(row);
    return item ? &item->Entry : nullptr;
}

const tag_AP_ROFIILE* TSurveyList::SelectedEntry() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Only the first selected row counts; with none selected the result is null.
    return selected.isEmpty() ? nullptr : EntryOf(selected.front());
}

// Gives an index into m_images, or -1 for a row of another type or a column with no icon.
int TSurveyList::CellImage(const QTreeWidgetItem* row, int column) {
    const auto* item = dynamic_cast<const TSurveyItem*>(row);
    if (!item) return -1;
    if (column == SURVEY_COL_ICON) return item->RowIcon;
    if (column == SURVEY_COL_SIGNAL) return item->SignalIcon;
    return -1;
}

QColor TSurveyList::BandColor(int row) {
    // Row 0 is white, row 1 pale yellow, row 2 white, and so on.
    return row % 2 != 0 ? kPaleYellow : QColor(Qt::white);
}

void TSurveyList::SurveyListCustomDraw(QPainter& painter) {
    if (m_images.empty()) return;
    // Bands are numbered from the list's first row, so their colours scroll with the rows.
    int top = 2;
    int number = 0;
    // For an empty list the bands start at y 2 and are as tall as the first image plus 1; a
    // 16-pixel image gives 17.
    int height = m_images.front().height() + 1;
    if (topLevelItemCount() > 0) {
        // The row at the viewport's top edge sets both the first band's position and its number;
        // when no row is there, the first row's rect is used.
        QModelIndex first = indexAt(QPoint(0, 0));
        if (!first.isValid()) first = indexFromItem(topLevelItem(0));
        const QRect r = visualRect(first);
        top = r.top();
        number = first.row();
        // An empty row rect falls back to kRowHeight, so the band height is never taken from it.
        height = r.height() > 0 ? r.height() : kRowHeight;
    }
    const int width = viewport()->width();
    const int bottom = viewport()->height();
    for (int y = top; y < bottom; y += height, ++number) {
        painter.fillRect(QRect(0, y, width, height), BandColor(number));
        painter.fillRect(QRect(0, y + height - 1, width, 1), kGridLine);
    }
    // The grid's column lines run down the whole area.
    painter.setPen(kGridLine);
    // Starts at minus the header offset so the lines follow horizontal scrolling; each line sits
    // on the last pixel of its column.
    int x = -header()->offset();
    for (int column = 0; column < columnCount(); ++column) {
        x += columnWidth(column);
        painter.drawLine(x - 1, 0, x - 1, bottom);
    }
}

void TSurveyList::SurveyListDrawItem(QPainter& painter, QTreeWidgetItem* row, const QRect& rect,
                                     bool selected) {
    const tag_AP_ROFIILE* entry = EntryOf(row);
    if (!entry) return;
    // The chosen row is marked as the device list marks it, focused or not.
    if (selected)
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), rect.height() - 1),
                         palette().color(QPalette::Active, QPalette::Highlight));
    painter.setPen(selected          ? palette().color(QPalette::Active, QPalette::HighlightedText)
                   : entry->HeadFlag ? QColor(Qt::blue)
                                     : QColor(Qt::black));
    // Cells are 1 pixel narrower and shorter than their column and row, which leaves the grid
    // lines from SurveyListCustomDraw showing.
    int x = rect.left() + 1;
    for (int column = 0; column < columnCount(); ++column) {
        const QRect cell(x, rect.top(), columnWidth(column) - 1, rect.height() - 1);
        x += columnWidth(column);
        // The icon column draws only its image, never text.
        const QString text = column == SURVEY_COL_ICON ? QString() : row->text(column);
        const int image = CellImage(row, column);
        const bool hasImage = image >= 0 && image < static_cast<int>(m_images.size());
        if (text.isEmpty() && !hasImage) continue;
        if (hasImage)
            painter.drawImage(cell.left() + 1, cell.top() + 1, m_images[static_cast<std::size_t>(image)]);
        SubItemTextOut(painter, text, CellTextArea(row, column, cell), ColumnAlignment(column));
    }
}

QRect TSurveyList::CellTextArea(const QTreeWidgetItem* row, int column, const QRect& cell) const {
    const int image = CellImage(row, column);
    // With an image the text area starts after the image's width plus 1; a 16-pixel icon shifts it
    // by 17.
    if (image < 0 || image >= static_cast<int>(m_images.size())) return cell;
    return cell.adjusted(m_images[static_cast<std::size_t>(image)].width() + 1, 0, 0, 0);
}

QString TSurveyList::CutCellText(const QTreeWidgetItem* row, int column) const {
    // No row, the icon column, or a column past the last gives no tooltip.
    if (!row || column <= SURVEY_COL_ICON || column >= columnCount()) return {};
    const QString text = row->text(column);
    const QRect cell(0, 0, columnWidth(column) - 1, kRowHeight - 1);
    const TCellText shown =
        LayoutCellText(text, CellTextArea(row, column, cell), ColumnAlignment(column), QFontMetrics(font()));
    // The text is laid out in a cell one row high; if elision left it unchanged it fits, and the
    // empty result hides the tooltip.
    return shown.Text == text ? QString() : text;
}

bool TSurveyList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return TSortListView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString whole = CutCellText(itemAt(help->pos()), columnAt(help->pos().x()));
    if (whole.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), whole, viewport());
    // Every tooltip event is taken here, so the base view never shows a tooltip of its own.
    return true;
}

TSurveyList::TCellText TSurveyList::LayoutCellText(const QString& text, const QRect& cell,
                                                   Qt::Alignment alignment, const QFontMetrics& metrics) {
    TCellText out;
    if (text.isEmpty()) return out;
    // Leaves 5 pixels of padding on each side, then moves down to centre one line: a cell 16 high
    // with a font 13 high gives an offset of 1 by integer halving.
    QRect r = cell.adjusted(5, 0, -5, 0);
    r.translate(0, (cell.height() - metrics.height()) / 2);
    out.Rect = r;
    // Only the horizontal part of the column alignment is kept; the vertical place comes from the
    // move above, hence AlignTop.
    out.Flags = static_cast<int>(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine |
                Qt::TextExpandTabs;
    out.Text =
        r.width() > 0 ? metrics.elidedText(text, Qt::ElideRight, r.width(), Qt::TextExpandTabs) : QString();
    return out;
}

void TSurveyList::SubItemTextOut(QPainter& painter, const QString& text, const QRect& cell,
                                 Qt::Alignment alignment) {
    const TCellText t = LayoutCellText(text, cell, alignment, QFontMetrics(font()));
    // An empty text, or a cell with no room, draws nothing.
    if (t.Text.isEmpty()) return;
    // Drawn over the bands; no mnemonic flag, so an ampersand shows as itself.
    painter.drawText(t.Rect, t.Flags, t.Text);
}

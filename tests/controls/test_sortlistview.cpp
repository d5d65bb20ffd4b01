// Sortable list: the header-click state machine seen by the owner, the setters' rules, header drawing.
#include "controls/sortheaderlayout.h"
#include "controls/sortheaderview.h"
#include "controls/sortlistview.h"

#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

// Two plain colours that nothing else in the header uses, so counting pixels tells which arrow was
// drawn and where.
const QColor kUpArrow(0, 200, 0);
const QColor kDownArrow(200, 0, 200);

QPixmap ArrowPicture(const QColor& colour) {
    QPixmap picture(10, 10);
    picture.fill(colour);
    return picture;
}

// The survey list: seven columns, strongest signal first, the icon column never sorts.
std::unique_ptr<TSortListView> SurveyList() {
    // The list starts descending (SetIncrease(false)) on column 3, Signal; skipping column 0
    // leaves the sort column at 3 because the two differ.
    auto list = std::make_unique<TSortListView>();
    const std::tuple<const char*, int, Qt::Alignment> columns[] = {{"", 30, Qt::AlignLeft},
                                                                   {"SSID", 115, Qt::AlignLeft},
                                                                   {"Channel", 50, Qt::AlignHCenter},
                                                                   {"Signal", 60, Qt::AlignLeft},
                                                                   {"Encryption", 70, Qt::AlignHCenter},
                                                                   {"Authentication", 80, Qt::AlignHCenter},
                                                                   {"BSSID", 110, Qt::AlignLeft}};
    for (const auto& [caption, width, alignment] : columns)
        list->AddColumn(caption, width, alignment);
    list->SetIncrease(false);
    list->SetSortColunm(3);
    list->SetSkipSort1(0);
    list->SetIncBMP(ArrowPicture(kUpArrow));
    list->SetDecBMP(ArrowPicture(kDownArrow));
    list->resize(560, 200);
    return list;
}

// The ASSERT returns only from this helper, so a test calling it continues after a failure.
void ShowList(TSortListView& list) {
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
}

void ClickHeader(TSortListView& list, int column) {
    QHeaderView* header = list.header();
    // The click goes to the middle of the section in viewport coordinates; sectionViewportPosition
    // takes any horizontal scroll into account.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The item rectangle of a column in header coordinates.
QRect SectionRect(TSortListView& list, int column) {
    QHeaderView* header = list.header();
    return QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
}

struct ClickCase {
    const char* name;
    std::vector<int> clicks;
    int sortColumn;
    bool increase;
};

class HeaderClicks : public ::testing::TestWithParam<ClickCase> {};

// The handler reads SortColunm and Increase when the signal fires, so the test proves the new
// state is set before OnColumnClick is emitted.
TEST_P(HeaderClicks, OwnerSeesTheNewStateInItsHandler) {
    const ClickCase& c = GetParam();
    auto list = SurveyList();
    ShowList(*list);
    struct Seen {
        int column, sortColumn;
        bool increase;
    };
    std::vector<Seen> seen;
    QObject::connect(list.get(), &TSortListView::OnColumnClick, [&](int column) {
        seen.push_back({column, list->SortColunm(), list->Increase()});
    });
    for (int column : c.clicks)
        ClickHeader(*list, column);

    EXPECT_EQ(list->SortColunm(), c.sortColumn) << c.name;
    EXPECT_EQ(list->Increase(), c.increase) << c.name;
    // Column 0 is skipped for sorting, yet a click on it still emits OnColumnClick.
    ASSERT_EQ(seen.size(), c.clicks.size())
        << c.name << ": every click reaches the owner, the icon column too";
    EXPECT_EQ(seen.back().column, c.clicks.back()) << c.name;
    EXPECT_EQ(seen.back().sortColumn, c.sortColumn) << c.name;
    EXPECT_EQ(seen.back().increase, c.increase) << c.name;
}

// Start: sort column 3, descending, column 0 skipped.
INSTANTIATE_TEST_SUITE_P(Survey, HeaderClicks,
                         ::testing::Values(ClickCase{"sort column flips direction", {3}, 3, true},
                                           ClickCase{"other column keeps direction", {2}, 2, false},
                                           ClickCase{"the new column clicked again flips", {2, 2}, 2, true},
                                           ClickCase{"icon column changes nothing", {0}, 3, false},
                                           ClickCase{"icon column after a change", {2, 0}, 2, false},
                                           ClickCase{"signal reversed, then channel", {3, 2}, 2, true},
                                           ClickCase{"back to signal keeps direction", {2, 3}, 3, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Row i stores i as its data, which indexes the arrays. The compare works in ascending order and
// negates the result when descending. The first descending sort by signal gives 90, 40, 10.
TEST(SortListView, OwnerResortsOnHeaderClick) {
    auto list = SurveyList();
    ShowList(*list);
    const int strengths[] = {40, 90, 10};
    const int channels[] = {6, 1, 11};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* row = list->AddItem();
        row->setText(2, QString::number(channels[i]));
        row->setText(3, QString("%1%").arg(strengths[i]));
        TSortListView::SetItemData(row, i);
    }
    // The page's compare: by the sort column's number, reversed when descending.
    list->SetOnCompare([&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int ia = TSortListView::ItemData(a).toInt(), ib = TSortListView::ItemData(b).toInt();
        const int* values = list->SortColunm() == 2 ? channels : strengths;
        const int result = values[ia] - values[ib];
        return list->Increase() ? result : -result;
    });
    QObject::connect(list.get(), &TSortListView::OnColumnClick, [&](int column) {
        // Column 0 does not sort, so the owner resorts only for the other columns.
        if (column > 0) list->AlphaSort();
    });
    auto order = [&] {
        std::vector<QString> texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.push_back(list->topLevelItem(i)->text(3));
        return texts;
    };
    list->AlphaSort();
    EXPECT_EQ(order(), (std::vector<QString>{"90%", "40%", "10%"}));

    // Selection stays with its row and the owner hears no selection change from the reordering.
    list->topLevelItem(1)->setSelected(true);
    // The spy starts after the selection, so it counts only changes caused by reordering.
    QSignalSpy selectionChanges(list.get(), &QTreeWidget::itemSelectionChanged);
    ClickHeader(*list, 3);
    EXPECT_EQ(order(), (std::vector<QString>{"10%", "40%", "90%"}));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first()->text(3), "40%");
    EXPECT_EQ(selectionChanges.count(), 0);

    // Ascending by channel: channels 1, 6 and 11 belong to 90%, 40% and 10%, so the order goes
    // back to 90, 40, 10.
    ClickHeader(*list, 2); // channel, still ascending
    EXPECT_EQ(order(), (std::vector<QString>{"90%", "40%", "10%"}));
    ClickHeader(*list, 0);
    EXPECT_EQ(order(), (std::vector<QString>{"90%", "40%", "10%"}));
}

TEST(SortListView, SkipColumnMeetingTheSortColumnMovesItRight) {
    struct Case {
        int sortColumn, skip, expectedSort;
    };
    // When the skipped column equals the sort column, the sort column moves one to the right (0 to
    // 1, 3 to 4); otherwise it stays.
    for (const Case& c : {Case{0, 0, 1}, Case{3, 3, 4}, Case{3, 0, 3}, Case{1, 2, 1}}) {
        TSortListView list;
        list.SetSortColunm(c.sortColumn);
        list.SetSkipSort1(c.skip);
        EXPECT_EQ(list.SortColunm(), c.expectedSort) << c.sortColumn << " skip " << c.skip;
        EXPECT_EQ(list.SkipSort1(), c.skip);
    }
}

TEST(SortListView, DefaultsMatchThePlainList) {
    TSortListView list;
    EXPECT_TRUE(list.Increase());
    EXPECT_EQ(list.SortColunm(), 0);
    EXPECT_EQ(list.SkipSort1(), -1);
    EXPECT_TRUE(list.IncBMP().isNull());
    EXPECT_TRUE(list.DecBMP().isNull());
    EXPECT_EQ(list.columnCount(), 0);
}

// Counts exact colour matches only, so antialiased or blended pixels are not counted.
int CountPixels(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

TEST(SortHeader, ArrowSitsAtTheRightOfTheSortColumnCentredVertically) {
    auto list = SurveyList();
    ShowList(*list);
    const QRect item = SectionRect(*list, 3);
    // The arrow is 10 by 10, ends 5 pixels from the item's right edge and is centred vertically as
    // (height - 10) / 2.
    const QRect arrow(item.x() + item.width() - 10 - 5, (item.height() - 10) / 2, 10, 10);
    for (const auto& [increase, shown, hidden] :
         {std::tuple{false, kDownArrow, kUpArrow}, std::tuple{true, kUpArrow, kDownArrow}}) {
        list->SetIncrease(increase);
        const QImage header = list->header()->grab().toImage();
        for (int y = arrow.top(); y <= arrow.bottom(); ++y)
            for (int x = arrow.left(); x <= arrow.right(); ++x)
                ASSERT_EQ(header.pixelColor(x, y), shown) << x << "," << y;
        // Exactly 100 pixels means the arrow appears once in the whole header, and the other
        // arrow's colour does not appear at all.
        EXPECT_EQ(CountPixels(header, shown), 100) << "no arrow outside the sort column";
        EXPECT_EQ(CountPixels(header, hidden), 0);
    }
}

// The column is 8 wide, narrower than the 10-wide picture; the list is descending, so DecBMP is
// the picture drawn.
TEST(SortHeader, NarrowColumnCutsTheArrowToTheItem) {
    auto list = SurveyList();
    list->setColumnWidth(2, 8);
    list->SetSortColunm(2);
    // A tall picture with a different colour per pixel, so the part shown can be checked pixel by pixel.
    QImage tall(10, 40, QImage::Format_RGB32);
    for (int y = 0; y < tall.height(); ++y)
        for (int x = 0; x < tall.width(); ++x)
            tall.setPixelColor(x, y, QColor(10 + 20 * x, 5 + 5 * y, 77));
    list->SetDecBMP(QPixmap::fromImage(tall));
    ShowList(*list);
    const QRect item = SectionRect(*list, 2);
    // The header must be shorter than the picture, so the cut in height is tested as well as the
    // cut in width.
    ASSERT_LT(item.height(), 40);
    const QImage header = list->header()->grab().toImage();
    // The visible part is the picture's top-left corner placed at the item's own top-left, cut to
    // 8 columns and the item's height.
    for (int y = 0; y < item.height(); ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(header.pixelColor(item.x() + x, y), tall.pixelColor(x, y)) << x << "," << y;
    // Nothing of the picture beyond the item.
    QSet<QRgb> arrowColours;
    for (int y = 0; y < tall.height(); ++y)
        for (int x = 0; x < tall.width(); ++x)
            arrowColours.insert(tall.pixel(x, y));
    const QRect next = SectionRect(*list, 3);
    for (int y = 0; y < next.height(); ++y)
        for (int x = next.left(); x <= next.right(); ++x)
            ASSERT_FALSE(arrowColours.contains(header.pixel(x, y))) << x << "," << y;
}

// The columns of the caption's ink: the header drawn with and without the caption, compared.
std::pair<int, int> CaptionInk(TSortListView& list, int column, const QString& caption) {
    list.headerItem()->setText(column, caption);
    const QImage with = list.header()->grab().toImage();
    list.headerItem()->setText(column, QString());
    const QImage without = list.header()->grab().toImage();
    list.headerItem()->setText(column, caption);
    int first = INT_MAX, last = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(SortHeader, RightAlignedCaptionWithoutArrowsEndsTwoPixelsFromTheEdge) {
    TSortListView list;
    list.AddColumn("Name", 100);
    list.AddColumn("Signal", 100, Qt::AlignRight);
    list.resize(300, 100);
    ShowList(list);
    const QRect item = SectionRect(list, 1);
    const auto [first, last] = CaptionInk(list, 1, "Signal");
    ASSERT_GE(first, item.x());
    // The caption rectangle ends at width - 3, leaving 2 pixels clear at the right edge, so the
    // last ink is at most x + width - 3.
    EXPECT_LE(last, item.x() + item.width() - 3);
    EXPECT_GE(last, item.x() + item.width() - 5) << "further right than the 5-pixel text margin allows";
}

TEST(SortHeader, CaptionStaysClearOfTheArrow) {
    auto list = SurveyList();
    list->setColumnWidth(3, 60);
    ShowList(*list);
    const QRect item = SectionRect(*list, 3);
    // The arrow's left edge is 10 for the arrow plus 5 for the margin in from the item's right
    // end.
    const int arrowLeft = item.x() + item.width() - 15;
    const auto [first, last] = CaptionInk(*list, 3, "Authentication and more");
    EXPECT_GE(first, item.x() + 5);
    // Long text is cut to end 3 pixels before the arrow and starts after the 5-pixel left margin.
    EXPECT_LE(last, arrowLeft - 3);
}

TEST(SortHeaderLayout, ArrowRect) {
    struct Case {
        QRect item;
        QSize arrow;
        bool shown;
        QRect expected;
    };
    // 60 - 10 - 5 gives x = 145, and (20 - 10) / 2 gives y = 5; a height of 21 also gives 5
    // through integer division. A hidden or empty arrow becomes a zero-width rectangle at the
    // item's right end, and an oversized one is cut to the item.
    const Case cases[] = {
        {{100, 0, 60, 20}, {10, 10}, true, {145, 5, 10, 10}},
        {{0, 0, 50, 21}, {10, 10}, true, {35, 5, 10, 10}},
        {{100, 0, 60, 20}, {10, 10}, false, {160, 0, 0, 20}},
        {{100, 0, 60, 20}, {0, 0}, true, {160, 0, 0, 20}},
        {{100, 0, 8, 20}, {10, 40}, true, {100, 0, 8, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortArrowRect(c.item, c.arrow, c.shown), c.expected) << c.item.x();
}

TEST(SortHeaderLayout, CaptionRect) {
    const QRect item(0, 0, 100, 20);
    const QRect noArrow(100, 0, 0, 20);
    const QRect arrow(85, 5, 10, 10);
    struct Case {
        const char* name;
        QRect arrowRect;
        int textWidth;
        Qt::Alignment alignment;
        QRect expected;
    };
    // Text 13 high: moved down by (20 - 13) / 2 = 3.
    const Case cases[] = {
        {"left, no arrow", noArrow, 30, Qt::AlignLeft, {5, 3, 90, 20}},
        {"left, short text beside arrow", arrow, 30, Qt::AlignLeft, {5, 3, 90, 20}},
        {"left, long text stops before arrow", arrow, 90, Qt::AlignLeft, {5, 3, 78, 20}},
        {"right, no arrow: 2 pixels from the edge", noArrow, 30, Qt::AlignRight, {5, 3, 93, 20}},
        {"right, arrow", arrow, 30, Qt::AlignRight, {5, 3, 78, 20}},
        {"centre, short text", arrow, 30, Qt::AlignHCenter, {5, 3, 90, 20}},
        {"centre, long text", arrow, 80, Qt::AlignHCenter, {5, 3, 78, 20}},
        {"centre, long text, no arrow", noArrow, 80, Qt::AlignHCenter, {5, 3, 90, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeaderCaptionRect(item, c.arrowRect, QSize(c.textWidth, 13), c.alignment), c.expected)
            << c.name;
}

TEST(SortListView, OwnerDrawsBackgroundAndRows) {
    TSortListView list;
    list.AddColumn("A", 100);
    list.AddColumn("B", 100);
    list.resize(300, 200);
    for (int i = 0; i < 3; ++i)
        list.AddItem()->setText(1, QString::number(i));
    const QColor band(255, 255, 225), selectedRow(229, 236, 248);
    std::vector<QRect> rows;
    list.SetOwnerDraw(true);
    // SetOnCustomDraw paints the whole viewport, and SetOnDrawItem paints only selected rows, so
    // unselected rows and the empty area below them show the band.
    list.SetOnCustomDraw([&](QPainter& painter) { painter.fillRect(list.viewport()->rect(), band); });
    list.SetOnDrawItem([&](QPainter& painter, QTreeWidgetItem*, const QRect& rect, bool selected) {
        rows.push_back(rect);
        if (selected) painter.fillRect(rect, selectedRow);
    });
    list.topLevelItem(1)->setSelected(true);
    ShowList(list);
    const QImage view = list.viewport()->grab().toImage();
    // A row may be painted in more than one pass, so the count is only checked to be a multiple of
    // 3, and rows[0] and rows[1] come from the first pass.
    ASSERT_EQ(rows.size() % 3, 0u);
    const QRect second = rows[1];
    // 200 is the two 100-wide columns together.
    EXPECT_EQ(second.width(), 200) << "a row spans every column";
    EXPECT_EQ(view.pixelColor(150, second.center().y()), selectedRow);
    EXPECT_EQ(view.pixelColor(150, rows[0].center().y()), band);
    EXPECT_EQ(view.pixelColor(150, view.height() - 2), band);
}

} // namespace

// With grid lines every row ends in a line, and so does every column, under the row's own drawing.
TEST(SortListView, GridLinesUnderRowsAndBetweenColumns) {
    TSortListView list;
    list.resize(300, 120);
    list.AddColumn(QStringLiteral("Name"), 120);
    list.AddColumn(QStringLiteral("Address"), 100);
    QPalette pal = list.palette();
    // A Midlight colour used nowhere else, so a matching pixel can only be a grid line.
    pal.setColor(QPalette::Midlight, QColor(1, 2, 3));
    list.setPalette(pal);
    for (const char* name : {"one", "two"})
        list.AddItem()->setText(0, QString::fromLatin1(name));
    const auto lines = [&list] {
        const QImage image = list.viewport()->grab().toImage();
        const QRect first = list.visualItemRect(list.topLevelItem(0));
        // The first pixel is on the bottom line of the first row and the second on x = 119, the
        // last pixel of the 120-wide first column.
        return std::make_pair(image.pixelColor(60, first.bottom()),
                              image.pixelColor(119, first.center().y()));
    };
    // Before SetGridLines the row's bottom pixel is not the grid colour.
    EXPECT_NE(lines().first, QColor(1, 2, 3));
    list.SetGridLines(true);
    EXPECT_TRUE(list.GridLines());
    EXPECT_EQ(lines().first, QColor(1, 2, 3));  // under the row
    EXPECT_EQ(lines().second, QColor(1, 2, 3)); // at the right edge of the first column
}

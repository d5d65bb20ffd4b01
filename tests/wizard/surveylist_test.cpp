// The survey list as the user sees it: header clicks re-sort, rows keep their entries, and the owner drawing
// puts bands, blue rows, the selection frame and the skin's icons where they belong.
#include "app/formres.h"
#include "support/surveyentry.h"
#include "wizard/base/surveylist.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A list with the skin's pictures, shown at the page's size.
struct ListFixture {
    ListFixture() {
        FormRes = new TFormRes(nullptr);
        List = std::make_unique<TSurveyList>(nullptr, SURVEY_PAGE_KIND);
        List->resize(536, 210);
        List->show();
        QApplication::processEvents();
    }
    ~ListFixture() {
        List.reset();
        delete FormRes;
        FormRes = nullptr;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (int i = 0; i < List->topLevelItemCount(); ++i)
            names.push_back(TSurveyList::EntryOf(List->Row(i))->SSID);
        return names;
    }
    void ClickHeader(int column) {
        QHeaderView* h = List->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 4, 4));
    }
    QImage Shot() const { return List->viewport()->grab().toImage(); }
    // The viewport rectangle of a row and a column.
    QRect Cell(int row, int column) const {
        const QRect r = List->visualItemRect(List->Row(row));
        return QRect(List->header()->sectionViewportPosition(column), r.top(), List->columnWidth(column),
                     r.height());
    }
    std::unique_ptr<TSurveyList> List;
};

using Names = std::vector<std::string>;

TEST(SurveyList, StrongestFirstThenHeaderClicksResort) {
    ListFixture f;
    f.List->FillList({SurveyEntry("forty", 40, 6), SurveyEntry("ninety", 90, 1), SurveyEntry("ten", 10, 11)});
    EXPECT_EQ(f.Order(), (Names{"ninety", "forty", "ten"}));
    f.ClickHeader(SURVEY_COL_SIGNAL); // the sort column again: the direction turns
    EXPECT_TRUE(f.List->Increase());
    EXPECT_EQ(f.Order(), (Names{"ten", "forty", "ninety"}));
    f.ClickHeader(SURVEY_COL_CHANNEL); // another column: it sorts, the direction stays
    EXPECT_EQ(f.List->SortColunm(), SURVEY_COL_CHANNEL);
    EXPECT_TRUE(f.List->Increase());
    EXPECT_EQ(f.Order(), (Names{"ninety", "forty", "ten"}));
    f.ClickHeader(SURVEY_COL_CHANNEL);
    EXPECT_EQ(f.Order(), (Names{"ten", "forty", "ninety"}));
    f.ClickHeader(SURVEY_COL_ICON); // the icon column changes nothing
    EXPECT_EQ(f.List->SortColunm(), SURVEY_COL_CHANNEL);
    EXPECT_FALSE(f.List->Increase());
    EXPECT_EQ(f.Order(), (Names{"ten", "forty", "ninety"}));
}

TEST(SurveyList, TheSelectionStaysWithItsEntryAcrossSorts) {
    ListFixture f;
    f.List->FillList({SurveyEntry("a", 40), SurveyEntry("b", 90), SurveyEntry("c", 10)});
    f.List->Row(2)->setSelected(true);
    ASSERT_EQ(f.List->SelectedEntry()->SSID, "c");
    f.ClickHeader(SURVEY_COL_SIGNAL);
    EXPECT_EQ(f.List->SelectedEntry()->SSID, "c");
    EXPECT_EQ(f.Order().front(), "c");
    f.List->ClearList();
    EXPECT_EQ(f.List->SelectedEntry(), nullptr);
    EXPECT_EQ(f.List->topLevelItemCount(), 0);
}

const QColor kPale(255, 255, 225);
const QColor kWhite(255, 255, 255);

TEST(SurveyList, BandsFollowTheRowsAndStartBelowTheHeaderWhenEmpty) {
    ListFixture f;
    // Empty: bands one icon height plus one high, from 2 pixels down.
    QImage shot = f.Shot();
    EXPECT_EQ(shot.pixelColor(200, 2 + 5), kWhite);
    EXPECT_EQ(shot.pixelColor(200, 2 + 17 + 5), kPale);
    EXPECT_EQ(shot.pixelColor(200, 2 + 34 + 5), kWhite);

    std::vector<tag_AP_ROFIILE> many;
    for (int i = 0; i < 30; ++i)
        many.push_back(SurveyEntry("ap" + std::to_string(i), 100 - i, 1, 3, 1)); // authentication cell empty
    f.List->FillList(many);
    QApplication::processEvents();
    const int x = f.Cell(0, SURVEY_COL_AUTH).center().x();
    shot = f.Shot();
    EXPECT_EQ(shot.pixelColor(x, f.Cell(0, SURVEY_COL_AUTH).center().y()), kWhite);
    EXPECT_EQ(shot.pixelColor(x, f.Cell(1, SURVEY_COL_AUTH).center().y()), kPale);
    // Below the last visible row the bands go on to the bottom of the area.
    EXPECT_EQ(shot.pixelColor(x, shot.height() - 2).red(), 255);

    // Scrolled by one row, the top row is row 1: pale yellow.
    f.List->verticalScrollBar()->setValue(1);
    QApplication::processEvents();
    shot = f.Shot();
    ASSERT_EQ(f.List->indexAt(QPoint(0, 0)).row(), 1);
    EXPECT_EQ(shot.pixelColor(x, f.Cell(1, SURVEY_COL_AUTH).center().y()), kPale);
    EXPECT_EQ(shot.pixelColor(x, f.Cell(2, SURVEY_COL_AUTH).center().y()), kWhite);
}

// Pixels of a cell that are clearly blue (text of a head row) or clearly dark (text of a plain row).
int CountPixels(const QImage& shot, const QRect& cell, bool blue) {
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (blue ? (c.blue() > 180 && c.red() < 100 && c.green() < 100)
                     : (c.red() < 100 && c.green() < 100 && c.blue() < 100))
                ++n;
        }
    return n;
}

// Pixels of a cell near `colour` (text is smoothed at its edges, so a margin is allowed).
int CountColour(const QImage& shot, const QRect& cell, const QColor& colour) {
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <
                 60;
        }
    return n;
}

// Head rows are blue; the selected row is filled in the highlight the device list uses, its text in the
// highlight's text colour, with or without the focus.
TEST(SurveyList, HeadRowsInBlueAndTheSelectedRowHighlighted) {
    ListFixture f;
    f.List->FillList({SurveyEntry("Head Station", 90, 1, 3, 3, 0, 0, 1),
                      SurveyEntry("Plain Station", 50, 6, 3, 1), SurveyEntry("Other Station", 40, 6, 3, 1)});
    f.List->Row(1)->setSelected(true);
    QApplication::processEvents();
    const QImage shot = f.Shot();
    EXPECT_GT(CountPixels(shot, f.Cell(0, SURVEY_COL_SSID), true), 10);
    EXPECT_EQ(CountPixels(shot, f.Cell(0, SURVEY_COL_SSID), false), 0);
    EXPECT_GT(CountPixels(shot, f.Cell(2, SURVEY_COL_SSID), false), 10);

    const QColor fill = f.List->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor text = f.List->palette().color(QPalette::Active, QPalette::HighlightedText);
    ASSERT_NE(fill.rgb(), text.rgb());
    const QRect row = f.List->visualItemRect(f.List->Row(1));
    const int x = f.Cell(1, SURVEY_COL_AUTH).center().x(); // empty cell of the selected row
    for (int y : {row.top(), row.center().y(), row.bottom() - 1})
        EXPECT_EQ(shot.pixelColor(x, y).rgb(), fill.rgb()) << y;
    EXPECT_GT(CountColour(shot, f.Cell(1, SURVEY_COL_SSID), text), 10);
    EXPECT_EQ(CountColour(shot, f.Cell(2, SURVEY_COL_AUTH), fill), 0);
}

// A cell cut short gives its whole text as a tooltip; a cell that fits gives none.
TEST(SurveyList, ACutCellShowsItsWholeTextAsATooltip) {
    ListFixture f;
    tag_AP_ROFIILE mixed = SurveyEntry("A network name far too long for its column", 60, 11, 3, 4);
    mixed.Cipher = 4;
    f.List->FillList({mixed});
    const QTreeWidgetItem* row = f.List->Row(0);
    EXPECT_EQ(f.List->CutCellText(row, SURVEY_COL_AUTH), QStringLiteral("WPA-PSK/WPA2-PSK"));
    EXPECT_EQ(f.List->CutCellText(row, SURVEY_COL_SSID), row->text(SURVEY_COL_SSID));
    EXPECT_EQ(f.List->CutCellText(row, SURVEY_COL_CHANNEL), QString());
    EXPECT_EQ(f.List->CutCellText(row, SURVEY_COL_SIGNAL), QString());
    EXPECT_EQ(f.List->CutCellText(row, SURVEY_COL_ICON), QString());

    // Hovering shows it.
    const QPoint at = f.Cell(0, SURVEY_COL_AUTH).center();
    QHelpEvent help(QEvent::ToolTip, at, f.List->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.List->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("WPA-PSK/WPA2-PSK"));
    QToolTip::hideText();
}

TEST(SurveyList, RowAndSignalIconsFromTheSkin) {
    ListFixture f;
    // Secured with IconFlag clear: padlock icon 2; 100 percent: full icon 8. AuthType 1: padlock, empty text.
    tag_AP_ROFIILE full = SurveyEntry("full", 100, 1, 3, 1);
    tag_AP_ROFIILE weak = SurveyEntry("weak", 19, 1, 3, 0);
    weak.IconFlag = 1;
    f.List->FillList({full, weak});
    QApplication::processEvents();
    const QImage shot = f.Shot();
    struct Case {
        int Row, Column, Icon;
    };
    for (const Case& c : {Case{0, SURVEY_COL_ICON, 2}, Case{0, SURVEY_COL_SIGNAL, 8},
                          Case{1, SURVEY_COL_ICON, 1}, Case{1, SURVEY_COL_SIGNAL, 4}}) {
        EXPECT_EQ(TSurveyList::CellImage(f.List->Row(c.Row), c.Column), c.Icon);
        const QImage icon =
            FormRes->ImgsType()[static_cast<std::size_t>(c.Icon)].convertToFormat(QImage::Format_ARGB32);
        // Drawn one pixel in from the cell, which starts one pixel in from the row.
        const QPoint at = f.Cell(c.Row, c.Column).topLeft() + QPoint(2, 1);
        int compared = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QColor want = icon.pixelColor(x, y);
                if (want.alpha() != 255) continue;
                EXPECT_EQ(shot.pixelColor(at + QPoint(x, y)).rgb(), want.rgb()) << c.Row << "," << c.Column;
                ++compared;
            }
        EXPECT_GT(compared, 10);
    }
    EXPECT_EQ(f.List->Row(0)->text(SURVEY_COL_AUTH), "");
    EXPECT_EQ(f.List->Row(0)->text(SURVEY_COL_SIGNAL), "100%");
    EXPECT_EQ(f.List->Row(1)->text(SURVEY_COL_SIGNAL), "19%");
}

TEST(SurveyList, CellTextInsetCentredAndCutWithAnEllipsis) {
    QFont font;
    font.setPointSize(8);
    const QFontMetrics fm(font);
    const QRect cell(100, 20, 110, 16);
    const auto fits = TSurveyList::LayoutCellText(QStringLiteral("R&D"), cell, Qt::AlignLeft, fm);
    EXPECT_EQ(fits.Text, QStringLiteral("R&D")); // the ampersand is shown, not taken as a mnemonic
    EXPECT_EQ(fits.Rect.left(), 105);
    EXPECT_EQ(fits.Rect.right(), cell.right() - 5);
    EXPECT_EQ(fits.Rect.top(), 20 + (16 - fm.height()) / 2);
    EXPECT_FALSE(fits.Flags & Qt::TextShowMnemonic);
    EXPECT_TRUE(fits.Flags & Qt::AlignLeft);

    const QString longName = QStringLiteral("A network name far too long for its column");
    const auto cut = TSurveyList::LayoutCellText(longName, cell, Qt::AlignHCenter, fm);
    EXPECT_TRUE(cut.Text.endsWith(QChar(0x2026)));
    EXPECT_LE(fm.horizontalAdvance(cut.Text), cell.width() - 10);
    EXPECT_TRUE(cut.Flags & Qt::AlignHCenter);

    EXPECT_TRUE(TSurveyList::LayoutCellText(QString(), cell, Qt::AlignLeft, fm).Text.isEmpty());
    EXPECT_TRUE(TSurveyList::LayoutCellText(longName, QRect(0, 0, 8, 16), Qt::AlignLeft, fm).Text.isEmpty());
}

} // namespace

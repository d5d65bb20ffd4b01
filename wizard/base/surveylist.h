// TSurveyList: the owner-drawn list of access points of the survey page and the WPS survey dialog - the
// pale bands that follow the rows, the blue rows, the selection frame, the type and signal icons, and the
// sort by header click. Each row owns a copy of its survey entry.
#pragma once

#include "controls/sortlistview.h"
#include "wizard/logic/surveyrows.h"

#include <QImage>
#include <QString>
#include <vector>

class QFontMetrics;

class TSurveyList : public TSortListView {
    Q_OBJECT
public:
    TSurveyList(QWidget* parent, const TSurveyKind& kind);

    // Empties the list; the rows' entries go with them.
    void ClearList();
    // Adds a row per entry in the given order, then sorts.
    void FillList(const std::vector<tag_AP_ROFIILE>& entries);
    // Puts the rows in the order of the sort column and direction.
    void Sort() { AlphaSort(); }
    // The entry of the selected row, or null.
    const tag_AP_ROFIILE* SelectedEntry() const;
    static const tag_AP_ROFIILE* EntryOf(const QTreeWidgetItem* row);
    // The type icon of a row's cell (the row icon in column 0, the signal icon in column 3), or -1.
    static int CellImage(const QTreeWidgetItem* row, int column);
    // A row of the list in the order shown.
    QTreeWidgetItem* Row(int index) const { return topLevelItem(index); }

    // Where and how a cell's text is drawn: 5 pixels in from the cell's sides, centred vertically (rounded
    // towards zero), cut with an ellipsis when it does not fit; ampersands stay as they are.
    struct TCellText {
        QRect Rect;
        QString Text;
        int Flags = 0;
    };
    static TCellText LayoutCellText(const QString& text, const QRect& cell, Qt::Alignment alignment,
                                    const QFontMetrics& metrics);

    // The whole text of a cell whose text is shown cut short (its tooltip); empty when it fits.
    QString CutCellText(const QTreeWidgetItem* row, int column) const;

    // Band colours: odd rows pale yellow, even rows white.
    static QColor BandColor(int row);
    static constexpr int kRowHeight = 17; // the icon height plus one

protected:
    // A cell cut short shows its whole text as a tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    // The cell of a row's column at the row's left edge, less the icon drawn in it.
    QRect CellTextArea(const QTreeWidgetItem* row, int column, const QRect& cell) const;
    void SurveyListCustomDraw(QPainter& painter);
    void SurveyListDrawItem(QPainter& painter, QTreeWidgetItem* row, const QRect& rect, bool selected);
    void SubItemTextOut(QPainter& painter, const QString& text, const QRect& cell, Qt::Alignment alignment);

    TSurveyKind m_kind;
    std::vector<QImage> m_images;
};

#pragma once

#include "widgets/analysis_chart/analysis_chart_overlay_item.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QStringList>

class QAbstractSeries;

// The bar chart's bars with round corners at their value end, and its category labels beside
// them: the chart component keeps the axes, the scale and the clicks on the bars, it paints no
// bar of its own. In a right-to-left chart the bars grow leftwards from the right edge and the
// labels stand to the right of it. A label's index is its entry's.
class AnalysisBarsItem final : public AnalysisChartOverlayItem {
public:
    struct Entry {
        QString title;
        double value = 0;
        // The entry's position on the category axis.
        int category = 0;
        QColor color;
    };
    struct Style {
        QFont font;
        QColor textColor;
        double cornerRadius = 0;
        // Between a label and the bars' base line.
        double labelGap = 0;
    };
    struct Bar {
        QRectF rect;
        QPainterPath path;
    };
    struct Label {
        QRectF rect;
        QString text;
        Qt::Alignment alignment;
    };

    AnalysisBarsItem(QChart *chart, QAbstractSeries *series, QList<Entry> entries, double barWidth, Style style,
                     bool rightToLeft, std::function<void(int)> onLabelTap);

    // The width the labels need, at most `limit`.
    [[nodiscard]] static double labelColumnWidth(const QStringList &titles, const QFont &font, double limit);
    [[nodiscard]] const QFont &labelFont() const { return m_style.font; }
    // The room the labels get beside the bars; a longer title is cut short with "…".
    void setLabelColumnWidth(double width);

    // In the entries' order, in the chart's coordinates.
    [[nodiscard]] QList<Bar> bars() const;
    [[nodiscard]] QList<Label> labels() const;
    [[nodiscard]] QList<LabelHit> labelHits() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QAbstractSeries *m_series;
    QList<Entry> m_entries;
    double m_barWidth;
    Style m_style;
    bool m_rightToLeft;
    double m_labelColumnWidth = 0;
};

#pragma once

#include "widgets/analysis_chart/analysis_chart_overlay_item.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>

class QPieSeries;

// The ring's slice labels: outside the ring at the end of a curved arm a quarter of the radius
// long, moved apart on each side so that none covers another. A label's index is its slice's.
class AnalysisPieLabelsItem final : public AnalysisChartOverlayItem {
public:
    struct Placed {
        QPainterPath arm;
        QRectF textRect;
        Qt::Alignment alignment;
        int index = 0;
    };

    AnalysisPieLabelsItem(QChart *chart, QPieSeries *series, QFont font, QColor color,
                          std::function<void(int)> onLabelTap);

    [[nodiscard]] QList<Placed> placed() const;
    [[nodiscard]] QList<LabelHit> labelHits() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPieSeries *m_series;
    QFont m_font;
    QColor m_color;
};

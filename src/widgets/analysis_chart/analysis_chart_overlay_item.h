#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QRectF>

#include <functional>

class QChart;

// What the chart component lacks, drawn by us on top of a chart: repainted whenever the plot
// area moves, with clickable labels (the pointing hand over them, a click hands the label's index
// on at once). Presses anywhere else go on to the chart's own items underneath.
class AnalysisChartOverlayItem : public QGraphicsObject {
public:
    // A label as placed, in the chart's coordinates, and the index a click on it hands on.
    struct LabelHit {
        QRectF rect;
        int index = 0;
    };

    // No onLabelTap: the labels are drawn but not clickable.
    AnalysisChartOverlayItem(QChart *chart, std::function<void(int)> onLabelTap);

    [[nodiscard]] QRectF boundingRect() const override;
    [[nodiscard]] virtual QList<LabelHit> labelHits() const = 0;
    // The label rectangles in the scene's coordinates, in the order of labelHits().
    [[nodiscard]] QList<QRectF> labelSceneRects() const;
    // What a click on the label `index` does (nothing without onLabelTap).
    void tapLabel(int index) const;

protected:
    [[nodiscard]] QChart *chart() const { return m_chart; }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    [[nodiscard]] const LabelHit *hitAt(const QPointF &position, QList<LabelHit> &hits) const;

    QChart *m_chart;
    std::function<void(int)> m_onLabelTap;
};

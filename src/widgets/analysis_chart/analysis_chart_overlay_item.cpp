/*
 * Gives chart overlays their stacking, repainting and label clicks. A subclass supplies the
 * current label rectangles through labelHits(), and the mouse and hover handlers look the
 * pointer's position up in them afresh for each event.
 */
#include "analysis_chart_overlay_item.h"

#include <QChart>
#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

namespace {
// Above the series, the axes and their labels.
constexpr qreal kAnalysisOverlayZ = 100;
} // namespace

AnalysisChartOverlayItem::AnalysisChartOverlayItem(QChart *chart, std::function<void(int)> onLabelTap)
    : QGraphicsObject(chart), m_chart(chart), m_onLabelTap(std::move(onLabelTap))
{
    setZValue(kAnalysisOverlayZ);
    // Without a callback the item takes neither buttons nor hover, so the chart's items underneath
    // receive them.
    setAcceptedMouseButtons(m_onLabelTap ? Qt::LeftButton : Qt::NoButton);
    setAcceptHoverEvents(static_cast<bool>(m_onLabelTap));
    const auto relayout = [this] {
        prepareGeometryChange();
        update();
    };
    connect(chart, &QChart::plotAreaChanged, this, relayout);
    connect(chart, &QGraphicsWidget::geometryChanged, this, relayout);
}

QRectF AnalysisChartOverlayItem::boundingRect() const
{
    return m_chart->rect();
}

QList<QRectF> AnalysisChartOverlayItem::labelSceneRects() const
{
    QList<QRectF> rects;
    for (const LabelHit &hit : labelHits())
        rects.append(mapToScene(hit.rect).boundingRect());
    return rects;
}

void AnalysisChartOverlayItem::tapLabel(int index) const
{
    if (m_onLabelTap)
        m_onLabelTap(index);
}

// The result points into `hits`, which the caller must therefore keep alive while using it. Where
// labels overlap, the first in the list wins.
const AnalysisChartOverlayItem::LabelHit *AnalysisChartOverlayItem::hitAt(const QPointF &position,
                                                                          QList<LabelHit> &hits) const
{
    hits = labelHits();
    for (const LabelHit &hit : hits)
        if (hit.rect.contains(position))
            return &hit;
    return nullptr;
}

// Acts on the press, not the release. Ignoring the event elsewhere is what lets a bar or slice
// below get the click.
void AnalysisChartOverlayItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QList<LabelHit> hits;
    if (const LabelHit *hit = hitAt(event->pos(), hits)) {
        event->accept();
        tapLabel(hit->index);
        return;
    }
    event->ignore();
}

void AnalysisChartOverlayItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QList<LabelHit> hits;
    if (hitAt(event->pos(), hits))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void AnalysisChartOverlayItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    unsetCursor();
}

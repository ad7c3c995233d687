#include "analysis_pie_labels_item.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
// The arm runs a quarter of the radius beyond the ring, then this far sideways.
constexpr double kPieArmReach = 1.25;
constexpr double kPieArmBend = 4;
constexpr double kPieArmRun = 12;
constexpr double kPieLabelGap = 4;
constexpr double kPieLabelLeading = 2;
constexpr double kPieArmWidth = 2.25;
} // namespace

AnalysisPieLabelsItem::AnalysisPieLabelsItem(QChart *chart, QPieSeries *series, QFont font, QColor color,
                                             std::function<void(int)> onLabelTap)
    : AnalysisChartOverlayItem(chart, std::move(onLabelTap)), m_series(series), m_font(std::move(font)),
      m_color(std::move(color))
{
}

QList<AnalysisPieLabelsItem::Placed> AnalysisPieLabelsItem::placed() const
{
    const QRectF area = chart()->plotArea();
    const QPointF centre(area.left() + area.width() * m_series->horizontalPosition(),
                         area.top() + area.height() * m_series->verticalPosition());
    const double radius = std::min(area.width(), area.height()) / 2 * m_series->pieSize();
    const QFontMetricsF metrics(m_font);
    const double lineHeight = metrics.height() + kPieLabelLeading;
    struct Pending {
        int index;
        QPointF anchor;
        QPointF elbow;
        double y;
        bool right;
    };
    QList<Pending> sides[2];
    const QList<QPieSlice *> slices = m_series->slices();
    for (int i = 0; i < slices.size(); ++i) {
        const double angle = qDegreesToRadians(slices[i]->startAngle() + slices[i]->angleSpan() / 2);
        const QPointF direction(std::sin(angle), -std::cos(angle));
        const QPointF anchor = centre + direction * radius;
        const QPointF elbow = centre + direction * radius * kPieArmReach;
        const bool right = direction.x() >= 0;
        sides[right ? 1 : 0].append({i, anchor, elbow, elbow.y(), right});
    }
    const QRectF bounds = chart()->rect();
    const double top = bounds.top() + lineHeight / 2;
    const double bottom = std::max(top, bounds.bottom() - lineHeight / 2);
    const int perColumn = std::max(1, int((bottom - top) / lineHeight) + 1);
    // A side with more labels than it holds gives the ones nearest the top of the ring (small
    // slices crowd there) to the other side while that has room: their arms run over the top.
    for (int from = 0; from < 2; ++from) {
        QList<Pending> &crowded = sides[from];
        QList<Pending> &other = sides[1 - from];
        while (crowded.size() > perColumn && other.size() < perColumn) {
            const auto nearest = std::min_element(crowded.begin(), crowded.end(),
                                                  [](const Pending &a, const Pending &b) { return a.y < b.y; });
            Pending moved = *nearest;
            crowded.erase(nearest);
            moved.right = !moved.right;
            other.append(moved);
        }
    }
    // The labels keep outside the circle the arms' elbows lie on.
    const double reach = radius * kPieArmReach;
    const auto clearOfRing = [&centre, reach](double x, double y, bool right) {
        const double dy = y - centre.y();
        const double half = dy * dy < reach * reach ? std::sqrt(reach * reach - dy * dy) : 0;
        return right ? std::max(x, centre.x() + half) : std::min(x, centre.x() - half);
    };
    QList<Placed> result;
    for (QList<Pending> &side : sides) {
        if (side.isEmpty())
            continue;
        std::sort(side.begin(), side.end(), [](const Pending &a, const Pending &b) { return a.y < b.y; });
        // More labels than one column holds go into further columns, each one further out: the
        // labels of one column stay a line apart, neighbours in height alternate columns.
        const int columns = int((side.size() + perColumn - 1) / perColumn);
        const double step = lineHeight / columns;
        // Down from the top, back up from the bottom where the last ones ran out of room, and
        // down once more from the top where that pushed the first ones above it.
        side.first().y = std::max(side.first().y, top);
        for (int i = 1; i < side.size(); ++i)
            side[i].y = std::max(side[i].y, side[i - 1].y + step);
        side.last().y = std::min(side.last().y, bottom);
        for (int i = side.size() - 2; i >= 0; --i)
            side[i].y = std::min(side[i].y, side[i + 1].y - step);
        side.first().y = std::max(side.first().y, top);
        for (int i = 1; i < side.size(); ++i)
            side[i].y = std::max(side[i].y, side[i - 1].y + step);
        double columnWidth = 0;
        for (const Pending &label : side)
            columnWidth = std::max(columnWidth, metrics.horizontalAdvance(slices[label.index]->label()) + 2);
        for (int n = 0; n < side.size(); ++n) {
            const Pending &label = side[n];
            const double y = label.y;
            const double outward = label.right ? 1 : -1;
            const double run = kPieArmRun + (n % columns) * (columnWidth + kPieLabelGap);
            const double endX = clearOfRing(label.elbow.x(), y, label.right) + outward * run;
            QPainterPath arm(label.anchor);
            arm.quadTo(label.elbow, QPointF(label.elbow.x() + outward * kPieArmBend, y));
            arm.lineTo(endX, y);
            const QString text = slices[label.index]->label();
            const double width = metrics.horizontalAdvance(text) + 2;
            double left = label.right ? endX + kPieLabelGap : endX - kPieLabelGap - width;
            left = std::clamp(left, bounds.left(), std::max(bounds.left(), bounds.right() - width));
            result.append({arm, QRectF(left, y - lineHeight / 2, width, lineHeight),
                           label.right ? Qt::AlignLeft : Qt::AlignRight, label.index});
        }
    }
    return result;
}

QList<AnalysisChartOverlayItem::LabelHit> AnalysisPieLabelsItem::labelHits() const
{
    QList<LabelHit> hits;
    for (const Placed &label : placed())
        hits.append({label.textRect, label.index});
    return hits;
}

void AnalysisPieLabelsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QList<QPieSlice *> slices = m_series->slices();
    QPen pen(m_color);
    pen.setWidthF(kPieArmWidth);
    painter->setFont(m_font);
    for (const Placed &label : placed()) {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(label.arm);
        painter->drawText(label.textRect, label.alignment | Qt::AlignVCenter | Qt::AlignAbsolute,
                          slices[label.index]->label());
    }
    painter->restore();
}

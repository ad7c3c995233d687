#include "analysis_pie_labels_item.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// The arm runs a quarter of the radius beyond the ring, then this far sideways.
constexpr double kPieArmReach = 1.25;
constexpr double kPieArmBend = 4;
constexpr double kPieArmRun = 12;
constexpr double kPieLabelGap = 4;
constexpr double kPieLabelLeading = 2;
constexpr double kPieArmWidth = 2.25;
// A label moved away from its slice reaches it round the ring on an arc of its own, this far
// out from the next one.
constexpr double kPieArmLane = 4;

// Degrees counterclockwise from the right, as QPainterPath::arcTo takes them.
double pieArcAngle(const QPointF &centre, const QPointF &point)
{
    return qRadiansToDegrees(std::atan2(centre.y() - point.y(), point.x() - centre.x()));
}
struct PiePending {
    int index;
    QPointF anchor;
    QPointF elbow;
    double y;
    bool right;
    double degrees; // clockwise from the top
    // Down the side from the top, round the ring: labels gone over the top come first.
    [[nodiscard]] double along() const
    {
        if (right)
            return degrees <= 180 ? degrees : degrees - 360;
        return degrees >= 180 ? 360 - degrees : -degrees;
    }
};

// Hands the labels nearest the top of the ring from `crowded` to `other` while `more` holds.
void handOverPieLabels(QList<PiePending> &crowded, QList<PiePending> &other,
                       const std::function<bool(const PiePending &nearest)> &more)
{
    while (!crowded.isEmpty()) {
        const auto nearest = std::min_element(crowded.begin(), crowded.end(),
                                              [](const PiePending &a, const PiePending &b) { return a.y < b.y; });
        if (!more(*nearest))
            break;
        PiePending moved = *nearest;
        crowded.erase(nearest);
        moved.right = !moved.right;
        other.append(moved);
    }
}

// Down from the top, back up from the bottom where the last ones ran out of room, and down once
// more from the top where that pushed the first ones above it.
void spreadPieLabels(QList<PiePending> &side, double top, double bottom, double step)
{
    side.first().y = std::max(side.first().y, top);
    for (int i = 1; i < side.size(); ++i)
        side[i].y = std::max(side[i].y, side[i - 1].y + step);
    side.last().y = std::min(side.last().y, bottom);
    for (int i = int(side.size()) - 2; i >= 0; --i)
        side[i].y = std::min(side[i].y, side[i + 1].y - step);
    side.first().y = std::max(side.first().y, top);
    for (int i = 1; i < side.size(); ++i)
        side[i].y = std::max(side[i].y, side[i - 1].y + step);
}

// A label moved up or down beyond a bend would reach its slice across the ring: its arm goes
// round it instead, on an arc of its own (lane 1 the innermost, 0 for none). Below the last label
// moved down, the arms above it take arcs the further out the higher they end (above the first
// one moved up, those below it the further out the lower they end), so that no arm crosses
// another. `most` is the most lanes of one kind.
QList<int> pieArmLanes(const QList<PiePending> &side, int &most)
{
    const auto movedDown = [](const PiePending &label) { return label.y - label.elbow.y() > kPieArmBend; };
    const auto movedUp = [](const PiePending &label) { return label.elbow.y() - label.y > kPieArmBend; };
    QList<int> lanes(side.size(), 0);
    const auto lastDown = std::find_if(side.crbegin(), side.crend(), movedDown);
    int down = 0;
    for (auto it = lastDown; it != side.crend(); ++it)
        if (!movedUp(*it))
            lanes[side.crend() - it - 1] = ++down;
    const auto firstUp = std::find_if(side.cbegin(), side.cend(), movedUp);
    int up = 0;
    for (auto it = firstUp; it != side.cend(); ++it)
        if (!movedDown(*it) && lanes[it - side.cbegin()] == 0)
            lanes[it - side.cbegin()] = ++up;
    most = std::max(down, up);
    return lanes;
}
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
    QList<PiePending> sides[2];
    const QList<QPieSlice *> slices = m_series->slices();
    for (int i = 0; i < slices.size(); ++i) {
        const double degrees = slices[i]->startAngle() + slices[i]->angleSpan() / 2;
        const double angle = qDegreesToRadians(degrees);
        const QPointF direction(std::sin(angle), -std::cos(angle));
        const QPointF anchor = centre + direction * radius;
        const QPointF elbow = centre + direction * radius * kPieArmReach;
        const bool right = direction.x() >= 0;
        sides[right ? 1 : 0].append({i, anchor, elbow, elbow.y(), right, degrees});
    }
    const QRectF bounds = chart()->rect();
    const double top = bounds.top() + lineHeight / 2;
    const double bottom = std::max(top, bounds.bottom() - lineHeight / 2);
    const int perColumn = std::max(1, int((bottom - top) / lineHeight) + 1);
    // A side with more labels than it holds gives the ones nearest the top of the ring (small
    // slices crowd there) to the other side while that has room: their arms run over the top.
    // Then small slices side by side at the top share their labels between the two sides, so
    // that neither side's labels run far from their slices.
    const double reach = radius * kPieArmReach;
    for (int from = 0; from < 2; ++from)
        handOverPieLabels(sides[from], sides[1 - from], [&](const PiePending &) {
            return sides[from].size() > perColumn && sides[1 - from].size() < perColumn;
        });
    for (int from = 0; from < 2; ++from)
        handOverPieLabels(sides[from], sides[1 - from], [&](const PiePending &nearest) {
            return sides[from].size() > sides[1 - from].size() + 1 && sides[1 - from].size() < perColumn
                   && std::abs(nearest.elbow.x() - centre.x()) <= reach / 2;
        });
    // The labels keep outside the circle the arms' elbows lie on.
    const auto clearOfRing = [&centre, reach](double x, double y, bool right) {
        const double dy = y - centre.y();
        const double half = dy * dy < reach * reach ? std::sqrt(reach * reach - dy * dy) : 0;
        return right ? std::max(x, centre.x() + half) : std::min(x, centre.x() - half);
    };
    QList<Placed> result;
    for (QList<PiePending> &side : sides) {
        if (side.isEmpty())
            continue;
        // In the order of their slices round the ring, so that their arms need not cross.
        std::sort(side.begin(), side.end(),
                  [](const PiePending &a, const PiePending &b) { return a.along() < b.along(); });
        // More labels than one column holds go into further columns, each one further out: the
        // labels of one column stay a line apart, neighbours in height alternate columns.
        const int columns = int((side.size() + perColumn - 1) / perColumn);
        const double step = lineHeight / columns;
        spreadPieLabels(side, top, bottom, step);
        double columnWidth = 0;
        for (const PiePending &label : side)
            columnWidth = std::max(columnWidth, metrics.horizontalAdvance(slices[label.index]->label()) + 2);
        int most = 0;
        const QList<int> lanes = pieArmLanes(side, most);
        // The outermost arc stays within the chart: many arcs lie closer together.
        const double room = std::min(centre.y() - bounds.top(), bounds.bottom() - centre.y()) - reach;
        const double laneGap = std::clamp(room / std::max(1, most), kPieArmWidth, kPieArmLane);
        for (int n = 0; n < side.size(); ++n) {
            const PiePending &label = side[n];
            const double y = label.y;
            const double outward = label.right ? 1 : -1;
            const double run = kPieArmRun + (n % columns) * (columnWidth + kPieLabelGap);
            QPainterPath arm(label.anchor);
            double endX = 0;
            if (lanes[n] == 0) {
                endX = clearOfRing(label.elbow.x(), y, label.right) + outward * run;
                arm.quadTo(label.elbow, QPointF(label.elbow.x() + outward * kPieArmBend, y));
            } else {
                const double arc = reach + lanes[n] * laneGap;
                const QPointF out = centre + (label.elbow - centre) * (arc / reach);
                const double dy = y - centre.y();
                const double half = dy * dy < arc * arc ? std::sqrt(arc * arc - dy * dy) : 0;
                const QPointF onLane(centre.x() + outward * half, y);
                const double start = pieArcAngle(centre, out);
                const double sweep = std::remainder(pieArcAngle(centre, onLane) - start, 360.0);
                arm.lineTo(label.elbow);
                arm.lineTo(out);
                arm.arcTo(QRectF(centre.x() - arc, centre.y() - arc, 2 * arc, 2 * arc), start, sweep);
                endX = onLane.x() + outward * run;
            }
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

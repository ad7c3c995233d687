/*
 * Draws the bars and category labels over a chart whose own bars are unpainted. Positions are
 * worked out from the chart's current mapping on each call, so painting and hit testing use the
 * same geometry and nothing has to be refreshed after a resize. The owner measures the titles with
 * labelColumnWidth and hands the granted room back through setLabelColumnWidth.
 */
#include "analysis_bars_item.h"

#include <QAbstractSeries>
#include <QChart>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {
constexpr double kBarsLabelLeading = 2;

// The bar's outline: square at its base, the two corners at its value end rounded.
QPainterPath analysisBarPath(const QRectF &rect, bool valueEndRight, double radius)
{
    QPainterPath path;
    // The radius shrinks to fit: 6 on a bar 8 high and 3 wide becomes min(6, 4, 3) = 3, so the two
    // corners never overlap or reach behind the base.
    const double r = std::min({radius, rect.height() / 2, rect.width()});
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    const double d = 2 * r;
    if (valueEndRight) {
        path.moveTo(rect.topLeft());
        path.lineTo(rect.right() - r, rect.top());
        // Angles count counterclockwise from three o'clock, so 90 with a sweep of -90 runs
        // clockwise from the top to the right. The other branch mirrors this with positive sweeps.
        path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
        path.lineTo(rect.right(), rect.bottom() - r);
        path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
        path.lineTo(rect.bottomLeft());
    } else {
        path.moveTo(rect.topRight());
        path.lineTo(rect.left() + r, rect.top());
        path.arcTo(QRectF(rect.left(), rect.top(), d, d), 90, 90);
        path.lineTo(rect.left(), rect.bottom() - r);
        path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 180, 90);
        path.lineTo(rect.bottomRight());
    }
    path.closeSubpath();
    return path;
}
} // namespace

AnalysisBarsItem::AnalysisBarsItem(QChart *chart, QAbstractSeries *series, QList<Entry> entries, double barWidth,
                                   Style style, bool rightToLeft, std::function<void(int)> onLabelTap)
    : AnalysisChartOverlayItem(chart, std::move(onLabelTap)), m_series(series), m_entries(std::move(entries)),
      m_barWidth(barWidth), m_style(std::move(style)), m_rightToLeft(rightToLeft)
{
}

// The 2 added here is taken off again in labels() before cutting: a widest title of 80 gets a
// column of 82 and is fitted into 80, so it stays whole. A negative limit counts as 0.
double AnalysisBarsItem::labelColumnWidth(const QStringList &titles, const QFont &font, double limit)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &title : titles)
        widest = std::max(widest, metrics.horizontalAdvance(title) + 2);
    return std::min(widest, std::max(0.0, limit));
}

void AnalysisBarsItem::setLabelColumnWidth(double width)
{
    // Both sides are shifted by 1 because qFuzzyCompare does not work against 0, which is the
    // starting width.
    if (qFuzzyCompare(width + 1, m_labelColumnWidth + 1))
        return;
    prepareGeometryChange();
    m_labelColumnWidth = width;
    update();
}

QList<AnalysisBarsItem::Bar> AnalysisBarsItem::bars() const
{
    QList<Bar> result;
    for (const Entry &entry : m_entries) {
        // The same band the chart component gives the entry's bar, from 0 to the value.
        const QPointF base = chart()->mapToPosition(QPointF(0, entry.category - m_barWidth / 2), m_series);
        const QPointF end = chart()->mapToPosition(QPointF(entry.value, entry.category + m_barWidth / 2), m_series);
        // The two mapped corners can come in either order, depending on the axes' directions; the
        // unnormalized x values still tell below which end is the value end.
        const QRectF rect = QRectF(base, end).normalized();
        result.append({rect, analysisBarPath(rect, end.x() >= base.x(), m_style.cornerRadius)});
    }
    return result;
}

// Gives one label per entry, even when its text is empty, so that a label's place in the list is
// its entry's index.
QList<AnalysisBarsItem::Label> AnalysisBarsItem::labels() const
{
    const QRectF area = chart()->plotArea();
    const QFontMetricsF metrics(m_style.font);
    const double lineHeight = metrics.height() + kBarsLabelLeading;
    QList<Label> result;
    for (const Entry &entry : m_entries) {
        const double y = chart()->mapToPosition(QPointF(0, entry.category), m_series).y();
        const QString text = metrics.elidedText(entry.title, Qt::ElideRight, std::max(0.0, m_labelColumnWidth - 2));
        const double width = text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 2;
        // Left to right, the text ends one gap before the plot: with the plot at 100, a gap of 10
        // and a width of 40, the label spans 50 to 90. Right to left, it starts one gap after the
        // plot.
        const double left = m_rightToLeft ? area.right() + m_style.labelGap : area.left() - m_style.labelGap - width;
        result.append({QRectF(left, y - lineHeight / 2, width, lineHeight), text,
                       m_rightToLeft ? Qt::AlignLeft : Qt::AlignRight});
    }
    return result;
}

// Empty labels are left out, but the others keep their entry's index, so a hit's position in this
// list may differ from its index.
QList<AnalysisChartOverlayItem::LabelHit> AnalysisBarsItem::labelHits() const
{
    QList<LabelHit> hits;
    const QList<Label> placed = labels();
    for (int i = 0; i < placed.size(); ++i)
        if (!placed[i].rect.isEmpty())
            hits.append({placed[i].rect, i});
    return hits;
}

void AnalysisBarsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QList<Bar> shapes = bars();
    for (int i = 0; i < shapes.size(); ++i)
        if (shapes[i].rect.width() > 0)
            painter->fillPath(shapes[i].path, m_entries[i].color);
    painter->setFont(m_style.font);
    painter->setPen(m_style.textColor);
    // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout; labels() has
    // already chosen the side.
    for (const Label &label : labels())
        painter->drawText(label.rect, label.alignment | Qt::AlignVCenter | Qt::AlignAbsolute, label.text);
    painter->restore();
}

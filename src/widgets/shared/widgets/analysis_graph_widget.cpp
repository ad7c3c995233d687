/*
 * Draws the entries as a ring or as horizontal bars, with a box naming the quantity laid over the
 * view. The constructor turns the inputs into points, builds the series from them, then the view,
 * then the box, which is placed again whenever the plot area or the widget changes size. The
 * ring's labels come from an item of its own that works out their positions afresh for each paint
 * and mouse event. Slices, labels and taps share one index into `m_normalizedData`, so its order
 * must stay fixed once the series is built. A click on a slice or bar shows a tooltip and reports
 * the entry after a delay; a click on a label reports it at once.
 */
#include "analysis_graph_widget.h"

#include "constants/app_styles.h"
#include "controllers/analysis/analysis_controller.h"
#include "functions/analysis/analysis_figures.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QApplication>
#include <QCursor>
#include <QGraphicsDropShadowEffect>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kAnalysisChartHeight = 380;
constexpr int kAnalysisTooltipMs = 2000;
constexpr int kAnalysisTapDelayMs = 300;

// Gives the part of the option's caption before the first space; a caption without a space comes
// back whole.
QString analysisOptionWord(AnalysisGraphDataOptionTypeEnum option)
{
    const QString caption = AnalysisController::getGraphOptions().value(static_cast<int>(option));
    return caption.section(QLatin1Char(' '), 0, 0);
}
// The ring's slice labels, drawn by us: outside the ring at the end of a curved arm a quarter of
// the radius long, moved apart on each side so that none covers another, and clickable.
class AnalysisPieLabelsItem final : public QGraphicsObject {
public:
    struct Placed {
        QPainterPath arm;
        QRectF textRect;
        Qt::Alignment alignment;
        // The slice's place in the series. The list itself is ordered by side and height, so a
        // position in it says nothing about the slice.
        int index = 0;
    };

    AnalysisPieLabelsItem(QChart *chart, QPieSeries *series, QFont font, QColor color,
                          std::function<void(int)> onLabelTap)
        : QGraphicsObject(chart), m_chart(chart), m_series(series), m_font(std::move(font)), m_color(std::move(color)),
          m_onLabelTap(std::move(onLabelTap))
    {
        setZValue(100);
        // The item covers the whole chart, so without a handler it takes no buttons and leaves
        // every press to the slices beneath.
        setAcceptedMouseButtons(m_onLabelTap ? Qt::LeftButton : Qt::NoButton);
        setAcceptHoverEvents(static_cast<bool>(m_onLabelTap));
        // The labels and the bounding rectangle follow the chart's size, so the scene has to hear
        // of the change before the repaint.
        connect(chart, &QChart::plotAreaChanged, this, [this] {
            prepareGeometryChange();
            update();
        });
    }

    // The whole chart, since arms and texts reach beyond the plot area and must not be cut off
    // when painted.
    [[nodiscard]] QRectF boundingRect() const override { return m_chart->rect(); }

    // Lays out the labels in the chart's coordinates, keeping nothing between calls, so painting,
    // hit tests and `pieLabelRects` agree. Each side is spread on its own: with a line height of
    // 20, labels wanted at 100, 105 and 108 go down to 100, 120 and 140; if the last may be at 135
    // at most, the way back gives 135, 115 and 95.
    [[nodiscard]] QList<Placed> placed() const
    {
        const QRectF area = m_chart->plotArea();
        const QPointF centre(area.left() + area.width() * m_series->horizontalPosition(),
                             area.top() + area.height() * m_series->verticalPosition());
        // The outer radius as the series draws it: a plot area of 500 by 300 and a pie size of
        // 0.75 give 300 / 2 * 0.75 = 112.5.
        const double radius = std::min(area.width(), area.height()) / 2 * m_series->pieSize();
        const QFontMetricsF metrics(m_font);
        const double lineHeight = metrics.height() + 2;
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
            // Pie angles run clockwise in degrees from twelve o'clock, hence sine for x and minus
            // cosine for y. A slice from 0 to 90 has its middle at 45, which points up and to the
            // right.
            const double angle = qDegreesToRadians(slices[i]->startAngle() + slices[i]->angleSpan() / 2);
            const QPointF direction(std::sin(angle), -std::cos(angle));
            const QPointF anchor = centre + direction * radius;
            const QPointF elbow = centre + direction * radius * 1.25;
            // A slice pointing straight up or down counts as right, so a single slice filling the
            // ring has its label on the right.
            const bool right = direction.x() >= 0;
            sides[right ? 1 : 0].append({i, anchor, elbow, elbow.y(), right});
        }
        const QRectF bounds = m_chart->rect();
        QList<Placed> result;
        for (QList<Pending> &side : sides) {
            // Both passes below compare neighbours only, so the labels must be in order of height
            // first.
            std::sort(side.begin(), side.end(), [](const Pending &a, const Pending &b) { return a.y < b.y; });
            // Down from the top, then back up from the bottom where the last ones ran out of room.
            for (int i = 1; i < side.size(); ++i)
                side[i].y = std::max(side[i].y, side[i - 1].y + lineHeight);
            if (!side.isEmpty())
                side.last().y = std::min(side.last().y, bounds.bottom() - lineHeight / 2);
            // Starts at the last but one; with fewer than two labels the index is negative and the
            // loop does nothing.
            for (int i = side.size() - 2; i >= 0; --i)
                side[i].y = std::min(side[i].y, side[i + 1].y - lineHeight);
            for (const Pending &label : side) {
                // The way back up can push labels past the top edge; they are held half a line
                // inside it.
                const double y = std::max(label.y, bounds.top() + lineHeight / 2);
                const double endX = label.elbow.x() + (label.right ? 12 : -12);
                QPainterPath arm(label.anchor);
                // The elbow is the curve's control point, not a point on it. The curve ends 4
                // pixels beyond it at the label's final height, a straight piece runs on to 12,
                // and the text starts at 16.
                arm.quadTo(label.elbow, QPointF(label.elbow.x() + (label.right ? 4 : -4), y));
                arm.lineTo(endX, y);
                const QString text = slices[label.index]->label();
                const double width = metrics.horizontalAdvance(text) + 2;
                double left = label.right ? endX + 4 : endX - 4 - width;
                // The inner maximum keeps the upper limit from falling below the lower one, which
                // `std::clamp` doesn't allow. A text wider than the chart starts at its left edge.
                left = std::clamp(left, bounds.left(), std::max(bounds.left(), bounds.right() - width));
                result.append({arm, QRectF(left, y - lineHeight / 2, width, lineHeight),
                               label.right ? Qt::AlignLeft : Qt::AlignRight, label.index});
            }
        }
        return result;
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QList<QPieSlice *> slices = m_series->slices();
        for (const Placed &label : placed()) {
            QPen pen(m_color);
            pen.setWidthF(2.25);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(label.arm);
            painter->setFont(m_font);
            // `AlignAbsolute` stops Qt from swapping left and right in a right-to-left layout,
            // which would pull the text away from its arm.
            painter->drawText(label.textRect, label.alignment | Qt::AlignVCenter | Qt::AlignAbsolute, slices[label.index]->label());
        }
        painter->restore();
    }

protected:
    // Reached only with a handler set, because the item accepts no buttons otherwise. Ignoring a
    // press that hits no label passes it on to the slice below.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        for (const Placed &label : placed())
            if (label.textRect.contains(event->pos())) {
                event->accept();
                m_onLabelTap(label.index);
                return;
            }
        event->ignore();
    }
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override
    {
        bool over = false;
        for (const Placed &label : placed())
            over = over || label.textRect.contains(event->pos());
        // The cursor belongs to the item as a whole, so it has to go back to the arrow once the
        // pointer leaves a text.
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

private:
    // Neither the chart nor the series is owned here; the item is a child of the chart, which also
    // owns the series.
    QChart *m_chart;
    QPieSeries *m_series;
    QFont m_font;
    QColor m_color;
    std::function<void(int)> m_onLabelTap;
};

} // namespace

AnalysisGraphWidget::AnalysisGraphWidget(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    const QList<AnalysisGraphDataEntity> points = AnalysisFigures::chartPoints(m_inputs.entries, m_inputs.option);
    m_total = AnalysisFigures::chartTotal(m_inputs.entries, m_inputs.option);
    // Despite its name this holds the plain points for bars; only the ring's points are
    // normalized.
    m_normalizedData = m_inputs.type == GraphTypeEnum::pieChart
                           ? AnalysisFigures::normalizeChartData(points, m_inputs.option)
                           : points;

    auto *chart = new QChart();
    chart->setBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(10, 10, 10, 10));
    chart->setAnimationOptions(QChart::NoAnimation);
    // Must come before the box is set up: `buildBars` sets margins of its own, and the constructor
    // then changes just their top.
    if (m_inputs.type == GraphTypeEnum::pieChart)
        buildPie(chart);
    else
        buildBars(chart);

    // The view takes ownership of the chart.
    m_view = new QChartView(chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFixedHeight(kAnalysisChartHeight);

    const AppColors &colors = styles().colors();
    // On the chart view, so that a capture of the chart (the PDF) carries it.
    m_totalBox = new QLabel(m_view);
    m_totalBox->setAlignment(Qt::AlignCenter);
    m_totalBox->setTextFormat(Qt::RichText);
    const bool pie = m_inputs.type == GraphTypeEnum::pieChart;
    const int wordSize = pie ? (m_inputs.presentation ? 16 : 14) : 15;
    const int totalSize = pie ? 15 : 16;
    // The label reads its text as HTML, so both the word and the total are escaped. In
    // presentation mode the total is left out.
    QString html = QStringLiteral("<div style='font-size:%1px'>%2</div>").arg(wordSize).arg(analysisOptionWord(m_inputs.option).toHtmlEscaped());
    if (!m_inputs.presentation)
        html += QStringLiteral("<div style='font-size:%1px; font-weight:500'>%2</div>")
                    .arg(totalSize)
                    .arg(AnalysisFigures::totalText(m_total, m_inputs.option).toHtmlEscaped());
    m_totalBox->setText(html);
    QPalette palette = m_totalBox->palette();
    palette.setColor(QPalette::WindowText, colors.textColor);
    m_totalBox->setPalette(palette);
    if (!pie) {
        m_totalBox->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, colors.backgroundColor);
        m_totalBox->setPalette(palette);
        m_totalBox->setContentsMargins(10, 10, 10, 10);
        auto *shadow = new QGraphicsDropShadowEffect(m_totalBox);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 0);
        shadow->setColor(AppColors::withOpacity(colors.textColor, 0.25));
        m_totalBox->setGraphicsEffect(shadow);
    } else {
        // The box lies over the ring's hole and lets clicks through to the chart.
        m_totalBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_totalBox->adjustSize();
    if (!pie) {
        // The bars start below the corner box, so it never covers the end of the longest one.
        QMargins margins = chart->margins();
        // 12 is the box's distance from the top in `placeTotalBox`. A box 50 high makes the top
        // margin 62, while the other three stay as `buildBars` set them.
        margins.setTop(12 + m_totalBox->sizeHint().height());
        chart->setMargins(margins);
    }
    connect(chart, &QChart::plotAreaChanged, this, [this] { placeTotalBox(); });
}

AnalysisGraphWidget::~AnalysisGraphWidget()
{
    // The tooltip is shared by the whole application and would otherwise stay up for the rest of
    // its time after the chart is gone.
    QToolTip::hideText();
}

// The same content as the box, as plain text with a line break in place of the HTML.
QString AnalysisGraphWidget::totalCaption() const
{
    const QString word = analysisOptionWord(m_inputs.option);
    return m_inputs.presentation ? word : word + QLatin1Char('\n') + AnalysisFigures::totalText(m_total, m_inputs.option);
}

// Appends one slice per point in the order of `m_normalizedData`, so that a slice's index is also
// its entry's index.
void AnalysisGraphWidget::buildPie(QChart *chart)
{
    const AppColors &colors = styles().colors();
    m_pie = new QPieSeries();
    m_pie->setPieSize(0.75);
    m_pie->setHoleSize(0.5);
    m_pie->setPieStartAngle(0);
    m_pie->setPieEndAngle(360);
    QFont labelFont = font();
    labelFont.setPixelSize(15);
    for (qsizetype i = 0; i < m_normalizedData.size(); ++i) {
        const AnalysisGraphDataEntity point = m_normalizedData.at(i);
        auto *slice = m_pie->append(point.row.title, point.value);
        // Colours repeat when there are fewer than entries: with four, the sixth entry (index 5)
        // takes the colour at 1. An empty list leaves the chart's own colours.
        if (!m_inputs.colors.isEmpty())
            slice->setColor(m_inputs.colors.at(i % m_inputs.colors.size()));
        slice->setBorderColor(Qt::transparent);
        // Labels and arms are drawn by AnalysisPieLabelsItem.
        slice->setLabelVisible(false);
        connect(slice, &QPieSlice::clicked, this, [this, point] { onPointClicked(point); });
    }
    chart->addSeries(m_pie);
    // Stays empty without `onEntryTap`, and that is what turns off the label item's mouse
    // handling.
    std::function<void(int)> onLabelTap;
    if (m_inputs.onEntryTap)
        onLabelTap = [this](int index) {
            if (index >= 0 && index < m_normalizedData.size())
                m_inputs.onEntryTap(m_normalizedData.at(index));
        };
    m_pieLabels = new AnalysisPieLabelsItem(chart, m_pie, labelFont, colors.textColor, std::move(onLabelTap));
}

// In scene coordinates, in the layout's order (left side, then right) and not by entry. Empty for
// bars, which have no label item.
QList<QRectF> AnalysisGraphWidget::pieLabelRects() const
{
    QList<QRectF> rects;
    if (auto *labels = static_cast<AnalysisPieLabelsItem *>(m_pieLabels.data()))
        for (const auto &label : labels->placed())
            rects.append(labels->mapToScene(label.textRect).boundingRect());
    return rects;
}

// Does what a press on the label does, with neither tooltip nor delay. An index out of range, a
// bar chart or a missing handler makes it do nothing.
void AnalysisGraphWidget::tapPieLabel(int index)
{
    if (!m_pieLabels || !m_inputs.onEntryTap || index < 0 || index >= m_normalizedData.size())
        return;
    m_inputs.onEntryTap(m_normalizedData.at(index));
}

void AnalysisGraphWidget::buildBars(QChart *chart)
{
    const AppColors &colors = styles().colors();
    m_bars = new QHorizontalStackedBarSeries();
    QStringList categories;
    const qsizetype n = m_normalizedData.size();
    // The smallest at the bottom: the largest reads first from the top.
    for (qsizetype i = n - 1; i >= 0; --i)
        categories.append(m_normalizedData.at(i).row.title);
    // One set per entry, so every bar has its own colour.
    for (qsizetype i = 0; i < n; ++i) {
        const AnalysisGraphDataEntity point = m_normalizedData.at(i);
        auto *set = new QBarSet(point.row.title);
        // Every set needs a value for each category, and only its own is filled, so the stack
        // shows one colour per bar. Categories count from the bottom: of three entries, the first
        // gets 0, 0, v and the last v, 0, 0.
        for (qsizetype c = 0; c < n; ++c)
            set->append(c == n - 1 - i ? point.value : 0);
        if (!m_inputs.colors.isEmpty())
            set->setColor(m_inputs.colors.at(i % m_inputs.colors.size()));
        set->setBorderColor(Qt::transparent);
        connect(set, &QBarSet::clicked, this, [this, point](int) { onPointClicked(point); });
        m_bars->append(set);
    }
    const auto [width, gap] = AnalysisFigures::barWidthAndGap(n);
    // The kit's gap between bars is taken out of the band.
    m_bars->setBarWidth(qMax(0.05, width - gap));
    m_bars->setLabelsVisible(false);
    chart->addSeries(m_bars);
    auto *categoryAxis = new QBarCategoryAxis();
    categoryAxis->append(categories);
    categoryAxis->setLabelsColor(colors.textColor);
    categoryAxis->setGridLineVisible(false);
    auto *valueAxis = new QValueAxis();
    valueAxis->setLabelsColor(colors.textColor);
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    // Starting from zero means that a chart with no positive value gets the range 0 to 1 instead
    // of an empty one. Otherwise the range leaves 5% beyond the largest bar: 100 gives 105 before
    // rounding.
    double top = 0;
    for (const auto &point : m_normalizedData)
        top = qMax(top, point.value);
    // Round ticks (0, 25,000, 50,000, ...) rather than fifths of the largest bar.
    valueAxis->setRange(0, top > 0 ? top * 1.05 : 1);
    valueAxis->applyNiceNumbers();
    // Measured after the rounding, which changes both the range and the tick count. Steps of 0.25
    // need decimals, as whole numbers would print the same label twice; the maximum of 1 avoids
    // dividing by zero.
    const double step = (valueAxis->max() - valueAxis->min()) / std::max(1, valueAxis->tickCount() - 1);
    valueAxis->setLabelFormat(step < 1 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
    // The axes have to be in the chart before the series can be attached to them.
    chart->addAxis(categoryAxis, Qt::AlignLeft);
    chart->addAxis(valueAxis, Qt::AlignBottom);
    m_bars->attachAxis(categoryAxis);
    m_bars->attachAxis(valueAxis);
    chart->setMargins(QMargins(14, 10, 70, 10));
}

void AnalysisGraphWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTotalBox();
}

// The box is in no layout, so it is moved by hand. Calls that come before both the box and the
// view exist do nothing.
void AnalysisGraphWidget::placeTotalBox()
{
    if (!m_totalBox || !m_view || !m_view->chart())
        return;
    m_totalBox->adjustSize();
    // In a view of 600 by 380 the centre is (299, 189), so a box of 100 by 40 goes to (249, 169).
    if (m_inputs.type == GraphTypeEnum::pieChart) {
        // The ring sits in the middle of the view: its margins are equal on every side.
        m_totalBox->move(m_view->rect().center() - QPoint(m_totalBox->width() / 2, m_totalBox->height() / 2));
    } else {
        // The corner at the reading direction's end: a box 100 wide in a view of 600 starts at
        // 488, or at 12 from right to left.
        const int x = layoutDirection() == Qt::RightToLeft ? 12 : m_view->width() - 12 - m_totalBox->width();
        m_totalBox->move(x, 12);
    }
    m_totalBox->raise();
}

// The tooltip stays for 2000 ms, but with a handler set it is taken down after 300 ms, just before
// the entry is reported.
void AnalysisGraphWidget::onPointClicked(const AnalysisGraphDataEntity &point)
{
    QToolTip::showText(QCursor::pos(), AnalysisFigures::tooltipText(point.row, m_inputs.option), this, {}, kAnalysisTooltipMs);
    if (!m_inputs.onEntryTap)
        return;
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // The point is captured by value because the caller's reference need not last until the timer
    // fires. If the chart is destroyed meanwhile, the tap is dropped.
    QPointer<AnalysisGraphWidget> self(this);
    QTimer::singleShot(kAnalysisTapDelayMs, this, [self, point] {
        if (!self)
            return;
        QToolTip::hideText();
        self->m_inputs.onEntryTap(point);
    });
}

/*
 * Builds a pie or horizontal bar chart from the entries it is given, with an overlay for the
 * labels and a box for the total. The constructor first works out the total, the rest and the
 * charted points, which the chart builders and the box then read. Clicks on slices and bars go
 * through onPointClicked, which shows a tooltip and then calls the entry callback; label clicks
 * call it directly. Resizing recomputes the bar chart's margins and then places the box.
 */
#include "analysis_graph_widget.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/analysis_controller.h"
#include "functions/analysis/analysis_figures.h"
#include "l10n/text_accessors.h"
#include "widgets/analysis_chart/analysis_bars_item.h"
#include "widgets/analysis_chart/analysis_chart_tooltip.h"
#include "widgets/analysis_chart/analysis_pie_labels_item.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsDropShadowEffect>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <numeric>

namespace {
constexpr int kAnalysisChartHeight = 380;
constexpr int kAnalysisTooltipMs = 2000;
// A click that opens an entry closes its tooltip after this delay, well before the tooltip's own
// 2000 ms are over.
constexpr int kAnalysisTapDelayMs = 300;
constexpr int kAnalysisChartMargin = AppSpacing::controlPadding;
// Room beside the bar chart: at the labels' side and at the bars' value end.
constexpr int kAnalysisBarsLabelSideRoom = AppSpacing::cardPadding;
constexpr int kAnalysisBarsValueEndRoom = 70;
constexpr double kAnalysisBarCornerRadius = 6;
constexpr int kAnalysisBarsLabelGap = AppSpacing::gap;
// A long title is cut short rather than squeezing the bars below this share of the width.
constexpr double kAnalysisBarsLabelShare = 0.3;
// The corner box: its distance from the view's edges, its padding, corners and shadow.
constexpr int kAnalysisTotalBoxInset = AppSpacing::groupGap;
constexpr int kAnalysisTotalBoxPadding = AppSpacing::controlPadding;
constexpr double kAnalysisTotalBoxRadius = 2;
constexpr double kAnalysisTotalBoxShadowBlur = 8;
constexpr double kAnalysisTotalBoxShadowOpacity = 0.25;

// Looks the caption up by the option's numeric value, so the enum's numbering must match the
// controller's options. Keeps what stands before the first space: "Value share" would give
// "Value". An option without a caption gives an empty word.
QString analysisOptionWord(AnalysisGraphDataOptionTypeEnum option)
{
    const QString caption = AnalysisController::getGraphOptions().value(static_cast<int>(option));
    return caption.section(QLatin1Char(' '), 0, 0);
}

// The bar chart's total box: the window's background under slightly rounded corners.
class AnalysisTotalBoxLabel final : public QLabel {
public:
    explicit AnalysisTotalBoxLabel(QWidget *parent) : QLabel(parent) { PlainLabel::keepPlain(this); }
    void setFill(const QColor &fill) { m_fill = fill; }

protected:
    // The fill goes down first and the label's text over it. A box that was given no fill, as with
    // the pie, stays transparent.
    void paintEvent(QPaintEvent *event) override
    {
        if (m_fill.isValid()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            VDKitPainters::fillRoundedRect(painter, QRectF(rect()), kAnalysisTotalBoxRadius, m_fill);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_fill;
};
} // namespace

// The layout direction is read once here; a later change of direction does not mirror an existing
// chart.
AnalysisGraphWidget::AnalysisGraphWidget(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_rightToLeft(layoutDirection() == Qt::RightToLeft)
{
    const QList<AnalysisGraphDataEntity> points = AnalysisFigures::chartPoints(m_inputs.entries, m_inputs.option);
    const std::optional<double> dimensionTotal =
        AnalysisFigures::totalIsMoney(m_inputs.option) ? m_inputs.valueTotal : m_inputs.volumeTotal;
    // The header's total, so that the two never disagree; the charted sum when the reply has none.
    m_total = dimensionTotal.value_or(AnalysisFigures::chartTotal(m_inputs.entries, m_inputs.option));
    m_rest = AnalysisFigures::restFigure(
        m_inputs.entries, m_inputs.option,
        m_inputs.option == AnalysisGraphDataOptionTypeEnum::valueNum ? m_inputs.valueTotal : m_inputs.volumeTotal);
    // The pie needs shares of 100, with room left for the rest, while the bars keep the points as
    // they come. The result's order gives the indexes that colours, labels and taps use.
    m_normalizedData = m_inputs.type == GraphTypeEnum::pieChart
                           ? AnalysisFigures::normalizeChartData(points, m_inputs.option, m_rest)
                           : points;
    const bool pie = m_inputs.type == GraphTypeEnum::pieChart;

    auto *chart = new QChart();
    chart->setBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(kAnalysisChartMargin, kAnalysisChartMargin, kAnalysisChartMargin, kAnalysisChartMargin));
    chart->setAnimationOptions(QChart::NoAnimation);
    // Mirrored, where it is, by the bars' own axes: the chart's layout stays as it is.
    chart->setLayoutDirection(Qt::LeftToRight);
    // Either builder sets m_overlay and reads m_normalizedData and m_rest, so the figures above
    // have to be ready by now.
    if (pie)
        buildPie(chart);
    else
        buildBars(chart);

    // The view takes ownership of the chart, and with it of the series, the axes and the overlay
    // item.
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
    auto *box = new AnalysisTotalBoxLabel(m_view);
    m_totalBox = box;
    m_totalBox->setAlignment(Qt::AlignCenter);
    m_totalBox->setTextFormat(Qt::RichText);
    const int wordSize =
        pie ? (m_inputs.presentation ? AppTypeScale::control : AppTypeScale::body) : AppTypeScale::bodyLarge;
    const int totalSize = pie ? AppTypeScale::bodyLarge : AppTypeScale::control;
    const int totalGap = pie ? AppSpacing::iconGap : AppSpacing::gap;
    // The box is rich text, so the words and figures are escaped before they go into the markup.
    QString html = QStringLiteral("<div style='%1'>%2</div>")
                       .arg(AppTypeScale::fontSizeCss(wordSize))
                       .arg(analysisOptionWord(m_inputs.option).toHtmlEscaped());
    // In a presentation the figure is left out and the option's word stands alone, as in
    // totalCaption().
    if (!m_inputs.presentation)
        html += QStringLiteral("<div style='margin-top:%1px; %2 font-weight:500'>%3</div>")
                    .arg(totalGap)
                    .arg(AppTypeScale::fontSizeCss(totalSize))
                    .arg(AnalysisFigures::totalText(m_total, m_inputs.option).toHtmlEscaped());
    // The bars leave out the entries beyond the charted ones: the box says how much they hold.
    if (!pie && m_rest > 0)
        html += QStringLiteral("<div style='margin-top:%1px; %2'>%3</div>")
                    .arg(AppSpacing::iconGap)
                    .arg(AppTypeScale::fontSizeCss(AppTypeScale::note))
                    .arg(restCaption().toHtmlEscaped());
    m_totalBox->setText(html);
    VDKitPalette::setTextColor(m_totalBox, colors.textColor);
    if (!pie) {
        box->setFill(colors.backgroundColor);
        m_totalBox->setContentsMargins(kAnalysisTotalBoxPadding, kAnalysisTotalBoxPadding, kAnalysisTotalBoxPadding,
                                       kAnalysisTotalBoxPadding);
        auto *shadow = new QGraphicsDropShadowEffect(m_totalBox);
        shadow->setBlurRadius(kAnalysisTotalBoxShadowBlur);
        shadow->setOffset(0, 0);
        shadow->setColor(AppColors::withOpacity(colors.textColor, kAnalysisTotalBoxShadowOpacity));
        m_totalBox->setGraphicsEffect(shadow);
    } else {
        // The pie's box lies over the middle of the ring, and its rectangle must not swallow
        // clicks meant for the chart.
        m_totalBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_totalBox->adjustSize();
    // Comes after the box has its text and padding, because the box's height sets the chart's top
    // margin. The width is not final yet; resizeEvent repeats the calculation.
    if (!pie)
        updateBarMargins();
    // The plot area can change without a resize of this widget, for instance after new margins, so
    // the box is placed again here too.
    connect(chart, &QChart::plotAreaChanged, this, [this] { placeTotalBox(); });
}

AnalysisGraphWidget::~AnalysisGraphWidget() = default;

// The box's first two lines as plain text, parted by a line break; the note about the rest is not
// included.
QString AnalysisGraphWidget::totalCaption() const
{
    const QString word = analysisOptionWord(m_inputs.option);
    return m_inputs.presentation ? word
                                 : word + QLatin1Char('\n') + AnalysisFigures::totalText(m_total, m_inputs.option);
}

// Empty when nothing is left over, so a caller can test the text itself.
QString AnalysisGraphWidget::restCaption() const
{
    if (m_rest <= 0)
        return {};
    return Tr::constantOthers() + QStringLiteral(": ") + restFigureText();
}

// Formats the rest in the unit of the chosen option, for both the box's note and the tooltip of
// the pie's last slice.
QString AnalysisGraphWidget::restFigureText() const
{
    switch (m_inputs.option) {
    case AnalysisGraphDataOptionTypeEnum::valueNum: return AnalysisFigures::valueText(m_rest);
    case AnalysisGraphDataOptionTypeEnum::volumeNum: return AnalysisFigures::volumeText(m_rest);
    case AnalysisGraphDataOptionTypeEnum::valuePer:
    case AnalysisGraphDataOptionTypeEnum::volumePer: return AnalysisFigures::shareText(m_rest);
    }
    return {};
}

// Adds one slice per point, in order, and then the rest as a last slice without a point behind it.
// That order lets a label's index lead back to m_normalizedData.
void AnalysisGraphWidget::buildPie(QChart *chart)
{
    const AppColors &colors = styles().colors();
    m_pie = new QPieSeries();
    // Both sizes are shares of the plot area: in a square of 200 the ring has an outer diameter of
    // 150 and a hole of 100, which leaves the middle free for the total.
    m_pie->setPieSize(0.75);
    m_pie->setHoleSize(0.5);
    m_pie->setPieStartAngle(0);
    m_pie->setPieEndAngle(360);
    QFont labelFont = font();
    labelFont.setPixelSize(AppTypeScale::bodyLarge);
    for (qsizetype i = 0; i < m_normalizedData.size(); ++i) {
        const AnalysisGraphDataEntity point = m_normalizedData.at(i);
        auto *slice = m_pie->append(point.row.title, point.value);
        // Colours repeat when there are more points than colours: with five colours, the sixth
        // point takes the first again. The check also keeps the remainder from dividing by zero.
        if (!m_inputs.colors.isEmpty())
            slice->setColor(m_inputs.colors.at(i % m_inputs.colors.size()));
        slice->setBorderColor(Qt::transparent);
        // Labels and arms are drawn by AnalysisPieLabelsItem.
        slice->setLabelVisible(false);
        // The point is captured by value, so the handler does not depend on the list's storage.
        connect(slice, &QPieSlice::clicked, this, [this, point] { onPointClicked(point); });
    }
    if (m_rest > 0) {
        // The entries beyond the charted ones, last and in the muted colour; it opens nothing.
        const double total =
            std::accumulate(m_normalizedData.cbegin(), m_normalizedData.cend(), 0.0,
                            [](double sum, const AnalysisGraphDataEntity &point) { return sum + point.value; });
        // Shares of 60, 25 and 10 leave 5 for the rest. Should rounding take the sum past 100, the
        // slice gets 0 instead of a negative size.
        auto *slice = m_pie->append(Tr::constantOthers(), std::max(0.0, 100 - total));
        slice->setColor(AppColors::withOpacity(colors.mutedTextColor, 0.4));
        slice->setBorderColor(Qt::transparent);
        slice->setLabelVisible(false);
        connect(slice, &QPieSlice::clicked, this, [this] {
            if (!m_tooltip)
                m_tooltip = new AnalysisChartTooltip(this);
            m_tooltip->showText(QCursor::pos(), restFigureText(), kAnalysisTooltipMs);
        });
    }
    chart->addSeries(m_pie);
    std::function<void(int)> onLabelTap;
    // The callback stays empty when there is nothing to open, and that is passed on to the
    // overlay.
    if (m_inputs.onEntryTap)
        onLabelTap = [this](int index) {
            // The rest's slice comes after the last point, so an index for it fails this test and
            // opens nothing.
            if (index >= 0 && index < m_normalizedData.size())
                m_inputs.onEntryTap(m_normalizedData.at(index));
        };
    m_overlay = new AnalysisPieLabelsItem(chart, m_pie, labelFont, colors.textColor, std::move(onLabelTap));
}

// Sets up the series, its axes and the overlay that paints the visible bars. The series stays in
// the chart for its scale and its clicks, so its values, categories and bar width have to agree
// with what the overlay receives.
void AnalysisGraphWidget::buildBars(QChart *chart)
{
    const AppColors &colors = styles().colors();
    m_bars = new QHorizontalStackedBarSeries();
    const qsizetype n = m_normalizedData.size();
    // The smallest at the bottom: the largest reads first from the top. The categories are
    // positions, not titles: two entries may share a title, and the labels are drawn by
    // AnalysisBarsItem.
    QStringList categories;
    for (qsizetype c = 0; c < n; ++c)
        categories.append(QString::number(c));
    // Turns the order around: with four entries, index 0 goes to category 3, at the top, and index
    // 3 to category 0.
    const auto categoryOf = [n](qsizetype index) { return static_cast<int>(n - 1 - index); };
    // One set per entry, so every bar has its own colour.
    for (qsizetype i = 0; i < n; ++i) {
        const AnalysisGraphDataEntity point = m_normalizedData.at(i);
        auto *set = new QBarSet(point.row.title);
        // A set needs a value for each category. With three entries the first set holds 0, 0 and
        // its value, so stacking the sets leaves one coloured bar in each row.
        for (qsizetype c = 0; c < n; ++c)
            set->append(c == categoryOf(i) ? point.value : 0);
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

    QFont labelFont = font();
    labelFont.setPixelSize(AppTypeScale::note);
    auto *categoryAxis = new QBarCategoryAxis();
    categoryAxis->append(categories);
    categoryAxis->setGridLineVisible(false);
    categoryAxis->setLabelsVisible(false);
    auto *valueAxis = new QValueAxis();
    valueAxis->setLabelsColor(colors.textColor);
    valueAxis->setLabelsFont(labelFont);
    // Right to left the bars grow from the right edge, their labels on its right.
    valueAxis->setReverse(m_rightToLeft);
    // The largest value sets the scale, with 5 percent of headroom; if no value is above 0, the
    // axis runs from 0 to 1 so that its range is not empty.
    double top = 0;
    for (const auto &point : m_normalizedData)
        top = qMax(top, point.value);
    // Round ticks (0, 25,000, 50,000, ...) rather than fifths of the largest bar, grouped as
    // the figures are.
    valueAxis->setRange(0, top > 0 ? top * 1.05 : 1);
    // This may change both the range and the tick count, so the step below has to be read
    // afterwards.
    valueAxis->applyNiceNumbers();
    // A range of 0 to 60 with seven ticks gives 60 / 6 = 10 and whole numbers; 0 to 2 with five
    // ticks gives 0.5 and two decimals, without which neighbouring ticks could read the same. The
    // max avoids a division by zero with a single tick.
    const double step = (valueAxis->max() - valueAxis->min()) / std::max(1, valueAxis->tickCount() - 1);
    // The figures carry their unit, as the tooltips do: "$" before money, "%" after shares.
    const QString number = step < 1 ? QStringLiteral("%.2f") : QStringLiteral("%.0f");
    switch (m_inputs.option) {
    case AnalysisGraphDataOptionTypeEnum::valueNum: valueAxis->setLabelFormat(QLatin1Char('$') + number); break;
    case AnalysisGraphDataOptionTypeEnum::volumeNum: valueAxis->setLabelFormat(number); break;
    case AnalysisGraphDataOptionTypeEnum::valuePer:
    case AnalysisGraphDataOptionTypeEnum::volumePer: valueAxis->setLabelFormat(number + QLatin1Char('%')); break;
    }
    // The fixed locale groups thousands with commas whatever the system's language is.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The axes must belong to the chart before the series can be attached to them. The category
    // axis sits on the side where the overlay puts its labels.
    chart->addAxis(categoryAxis, m_rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    chart->addAxis(valueAxis, Qt::AlignBottom);
    m_bars->attachAxis(categoryAxis);
    m_bars->attachAxis(valueAxis);

    // The chart component keeps each set's colour, the scale and the clicks; the bars with
    // their round ends are drawn by AnalysisBarsItem.
    QList<AnalysisBarsItem::Entry> entries;
    for (qsizetype i = 0; i < n; ++i) {
        QBarSet *set = m_bars->barSets().at(i);
        // Entries go in by index, not by category, so the overlay's label indexes fit
        // m_normalizedData. The colour is read before the next line replaces the brush.
        entries.append({m_normalizedData.at(i).row.title, m_normalizedData.at(i).value, categoryOf(i), set->color()});
        // A brush without a pattern paints nothing but still carries its colour, so the
        // component's square bars do not show behind the rounded ones.
        set->setBrush(QBrush(set->color(), Qt::NoBrush));
    }
    std::function<void(int)> onLabelTap;
    if (m_inputs.onEntryTap)
        onLabelTap = [this](int index) { tapBarLabel(index); };
    // The width is read back from the series, so the painted bars cover the same band as the
    // clickable ones.
    m_overlay = new AnalysisBarsItem(chart, m_bars, std::move(entries), m_bars->barWidth(),
                                     {labelFont, colors.textColor, kAnalysisBarCornerRadius, kAnalysisBarsLabelGap},
                                     m_rightToLeft, std::move(onLabelTap));
}

// Measures the titles, gives the overlay its label column and reserves the same room in the
// chart's margins; the two must change together, or labels would run out of the view or leave a
// hole. For a pie the cast gives null and nothing happens.
void AnalysisGraphWidget::updateBarMargins()
{
    auto *bars = dynamic_cast<AnalysisBarsItem *>(m_overlay.data());
    if (!bars || !m_view || !m_view->chart())
        return;
    QStringList titles;
    for (const auto &point : m_normalizedData)
        titles.append(point.row.title);
    // At a width of 600 the labels may take up to 180; shorter titles take what they need and
    // leave the remainder to the bars.
    const double column =
        AnalysisBarsItem::labelColumnWidth(titles, bars->labelFont(), width() * kAnalysisBarsLabelShare);
    bars->setLabelColumnWidth(column);
    // Rounded up, because margins are whole pixels and a fraction lost here would be missing from
    // the label column.
    const int labelSide = kAnalysisChartMargin + kAnalysisBarsLabelSideRoom + qCeil(column) + kAnalysisBarsLabelGap;
    const int valueSide = kAnalysisChartMargin + kAnalysisBarsValueEndRoom;
    // The bars start below the corner box, so it never covers the end of the longest one.
    const int top = kAnalysisTotalBoxInset + (m_totalBox ? m_totalBox->sizeHint().height() : 0);
    // The margins run left, top, right, bottom. Right to left, the label side and the value side
    // change places.
    m_view->chart()->setMargins(m_rightToLeft ? QMargins(valueSide, top, labelSide, kAnalysisChartMargin)
                                              : QMargins(labelSide, top, valueSide, kAnalysisChartMargin));
}

QList<QRectF> AnalysisGraphWidget::labelRects() const
{
    return m_overlay ? m_overlay->labelSceneRects() : QList<QRectF>();
}

void AnalysisGraphWidget::tapLabel(int index)
{
    if (m_overlay)
        m_overlay->tapLabel(index);
}

// Measures the rounded shapes the overlay paints and converts them to scene coordinates, in the
// entries' order. Empty for a pie, whose overlay is not a bars item.
QList<QRectF> AnalysisGraphWidget::barRects() const
{
    QList<QRectF> rects;
    if (auto *bars = dynamic_cast<AnalysisBarsItem *>(m_overlay.data()))
        for (const auto &bar : bars->bars())
            rects.append(bars->mapToScene(bar.path.boundingRect()).boundingRect());
    return rects;
}

// If entries 1 and 3 share a title, a tap on either label opens entry 1, whereas a click on a bar
// passes that bar's own point. Nothing happens for an index outside the list or without a
// callback.
void AnalysisGraphWidget::tapBarLabel(int index)
{
    if (!m_inputs.onEntryTap || index < 0 || index >= m_normalizedData.size())
        return;
    // The label stands for its text: the first entry of that title, largest first.
    const QString title = m_normalizedData.at(index).row.title;
    const auto first =
        std::find_if(m_normalizedData.cbegin(), m_normalizedData.cend(),
                     [&title](const AnalysisGraphDataEntity &point) { return point.row.title == title; });
    if (first != m_normalizedData.cend())
        m_inputs.onEntryTap(*first);
}

// Margins come first: they can move the plot area, and the box is then placed against the final
// view size.
void AnalysisGraphWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateBarMargins();
    placeTotalBox();
}

// Fits the box to its text, then centres it for a pie or puts it in the top corner at the bars'
// value end: right normally, left in a right-to-left chart. The early return covers calls that
// arrive before the view or the box exists.
void AnalysisGraphWidget::placeTotalBox()
{
    if (!m_totalBox || !m_view || !m_view->chart())
        return;
    m_totalBox->adjustSize();
    if (m_inputs.type == GraphTypeEnum::pieChart) {
        // The ring sits in the middle of the view: its margins are equal on every side.
        m_totalBox->move(m_view->rect().center() - QPoint(m_totalBox->width() / 2, m_totalBox->height() / 2));
    } else {
        const int x =
            m_rightToLeft ? kAnalysisTotalBoxInset : m_view->width() - kAnalysisTotalBoxInset - m_totalBox->width();
        m_totalBox->move(x, kAnalysisTotalBoxInset);
    }
    // Keeps the box above the view's other child widgets.
    m_totalBox->raise();
}

// Shows the exact figure at once and calls the entry callback after a short delay, so the figure
// can be seen first. Without a callback the tooltip simply runs its time. It is created on first
// use and then reused, also by the pie's rest slice.
void AnalysisGraphWidget::onPointClicked(const AnalysisGraphDataEntity &point)
{
    if (!m_tooltip)
        m_tooltip = new AnalysisChartTooltip(this);
    m_tooltip->showText(QCursor::pos(), AnalysisFigures::tooltipText(point.row, m_inputs.option), kAnalysisTooltipMs);
    if (!m_inputs.onEntryTap)
        return;
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // With this widget as the timer's context, the call is dropped if the widget is destroyed
    // during the delay. The point is copied into the lambda because the reference does not have to
    // last that long.
    QTimer::singleShot(kAnalysisTapDelayMs, this, [this, point] {
        if (m_tooltip)
            m_tooltip->dismiss();
        m_inputs.onEntryTap(point);
    });
}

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

namespace {
constexpr int kAnalysisChartHeight = 380;
constexpr int kAnalysisTooltipMs = 2000;
constexpr int kAnalysisTapDelayMs = 300;

QString analysisOptionWord(AnalysisGraphDataOptionTypeEnum option)
{
    const QString caption = AnalysisController::getGraphOptions().value(static_cast<int>(option));
    return caption.section(QLatin1Char(' '), 0, 0);
}
} // namespace

AnalysisGraphWidget::AnalysisGraphWidget(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    const QList<AnalysisGraphDataEntity> points = AnalysisFigures::chartPoints(m_inputs.entries, m_inputs.option);
    m_total = AnalysisFigures::chartTotal(m_inputs.entries, m_inputs.option);
    m_normalizedData = m_inputs.type == GraphTypeEnum::pieChart
                           ? AnalysisFigures::normalizeChartData(points, m_inputs.option)
                           : points;

    auto *chart = new QChart();
    chart->setBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(10, 10, 10, 10));
    chart->setAnimationOptions(QChart::NoAnimation);
    if (m_inputs.type == GraphTypeEnum::pieChart)
        buildPie(chart);
    else
        buildBars(chart);

    m_view = new QChartView(chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFixedHeight(kAnalysisChartHeight);

    const AppColors &colors = styles().colors();
    m_totalBox = new QLabel(this);
    m_totalBox->setAlignment(Qt::AlignCenter);
    m_totalBox->setTextFormat(Qt::RichText);
    const bool pie = m_inputs.type == GraphTypeEnum::pieChart;
    const int wordSize = pie ? (m_inputs.presentation ? 16 : 14) : 15;
    const int totalSize = pie ? 15 : 16;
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
        m_totalBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_totalBox->adjustSize();
    connect(chart, &QChart::plotAreaChanged, this, [this] { placeTotalBox(); });
}

AnalysisGraphWidget::~AnalysisGraphWidget()
{
    QToolTip::hideText();
}

QString AnalysisGraphWidget::totalCaption() const
{
    const QString word = analysisOptionWord(m_inputs.option);
    return m_inputs.presentation ? word : word + QLatin1Char('\n') + AnalysisFigures::totalText(m_total, m_inputs.option);
}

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
        if (!m_inputs.colors.isEmpty())
            slice->setColor(m_inputs.colors.at(i % m_inputs.colors.size()));
        slice->setBorderColor(Qt::transparent);
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelColor(colors.textColor);
        slice->setLabelFont(labelFont);
        slice->setLabelArmLengthFactor(0.25);
        QPen arm(colors.textColor);
        arm.setWidthF(2.25);
        slice->setPen(arm);
        slice->setBorderColor(Qt::transparent);
        connect(slice, &QPieSlice::clicked, this, [this, point] { onPointClicked(point); });
    }
    chart->addSeries(m_pie);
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
    double top = 0;
    for (const auto &point : m_normalizedData)
        top = qMax(top, point.value);
    valueAxis->setRange(0, top > 0 ? top * 1.05 : 1);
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

void AnalysisGraphWidget::placeTotalBox()
{
    if (!m_totalBox || !m_view || !m_view->chart())
        return;
    m_totalBox->adjustSize();
    if (m_inputs.type == GraphTypeEnum::pieChart) {
        // The ring sits in the middle of the view: its margins are equal on every side.
        m_totalBox->move(rect().center() - QPoint(m_totalBox->width() / 2, m_totalBox->height() / 2));
    } else {
        const int x = layoutDirection() == Qt::RightToLeft ? 12 : width() - 12 - m_totalBox->width();
        m_totalBox->move(x, 12);
    }
    m_totalBox->raise();
}

void AnalysisGraphWidget::onPointClicked(const AnalysisGraphDataEntity &point)
{
    QToolTip::showText(QCursor::pos(), AnalysisFigures::tooltipText(point.row, m_inputs.option), this, {}, kAnalysisTooltipMs);
    if (!m_inputs.onEntryTap)
        return;
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QPointer<AnalysisGraphWidget> self(this);
    QTimer::singleShot(kAnalysisTapDelayMs, this, [self, point] {
        if (!self)
            return;
        QToolTip::hideText();
        self->m_inputs.onEntryTap(point);
    });
}

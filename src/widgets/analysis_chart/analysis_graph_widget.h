#pragma once

#include "widgets/shared/widgets/analysis_graph_inputs.h"

#include <QPointer>
#include <QWidget>

class AnalysisChartOverlayItem;
class AnalysisChartTooltip;
class QChart;
class QChartView;
class QLabel;
class QPieSeries;
class QHorizontalStackedBarSeries;

// The chart of an analysis block: the entries (at most ten, in the reply's order) as a ring or
// as horizontal bars for one quantity, with the total of the charted entries, the exact figure
// in a tooltip on a click, and the clicked entry handed on. Part of the chart library, which the
// app makes its charts through (AnalysisGraphLoader).
class AnalysisGraphWidget final : public QWidget {
    Q_OBJECT
public:
    using Inputs = AnalysisGraphInputs;

    explicit AnalysisGraphWidget(Inputs inputs, QWidget *parent = nullptr);
    ~AnalysisGraphWidget() override;

    // The points as drawn: normalised for the ring, the plain figures for the bars; largest first.
    [[nodiscard]] const QList<AnalysisGraphDataEntity> &normalizedData() const { return m_normalizedData; }
    [[nodiscard]] double totalValue() const { return m_total; }
    // What the charted entries leave of the total, in the option's quantity; 0 for nothing.
    [[nodiscard]] double restValue() const { return m_rest; }
    [[nodiscard]] QPieSeries *pieSeries() const { return m_pie; }
    [[nodiscard]] QHorizontalStackedBarSeries *barSeries() const { return m_bars; }
    // The chart's view, for image capture.
    [[nodiscard]] QChartView *chartView() const { return m_view; }
    // The labels as placed, in the scene's coordinates: the ring's slice labels, or the bars'
    // category labels in the points' order.
    [[nodiscard]] QList<QRectF> labelRects() const;
    // A click on label `index` (a slice's, or a bar's in the points' order): the entry goes to the
    // host at once; for a bar's label the first point of the label's title.
    void tapLabel(int index);
    // The bars as drawn, in the scene's coordinates, in the points' order; none for the ring.
    [[nodiscard]] QList<QRectF> barRects() const;
    // The word and the total shown in the centre (ring) or the corner box (bars).
    [[nodiscard]] QString totalCaption() const;
    // "Others: " and the figure the charted entries leave of the total; empty for none.
    [[nodiscard]] QString restCaption() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QString restFigureText() const;
    void buildPie(QChart *chart);
    void buildBars(QChart *chart);
    void updateBarMargins();
    void placeTotalBox();
    void tapBarLabel(int index);
    void onPointClicked(const AnalysisGraphDataEntity &point);

    Inputs m_inputs;
    QList<AnalysisGraphDataEntity> m_normalizedData;
    double m_total = 0;
    double m_rest = 0;
    QChartView *m_view = nullptr;
    QLabel *m_totalBox = nullptr;
    AnalysisChartTooltip *m_tooltip = nullptr;
    QPieSeries *m_pie = nullptr;
    QHorizontalStackedBarSeries *m_bars = nullptr;
    QPointer<AnalysisChartOverlayItem> m_overlay;
    // Taken from the parent at creation: right to left, the bars grow from the right edge.
    bool m_rightToLeft = false;
};

#pragma once

#include <QWidget>

// Stands in for an analysis block while the analysis loads: grey shapes where the title, the
// totals, the controls and a ring chart will be. Still and stateless.
class CustomerAnalysisSingleDataAnalyticsLoaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerAnalysisSingleDataAnalyticsLoaderWidget(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

    // The shapes in the widget's coordinates at a width: the five bars, then the ring's outer
    // and inner discs.
    [[nodiscard]] static QList<QRectF> shapeRects(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QLabel>
#include <QTimer>

// The exact figure of a tapped chart entry: a dark box at the pointer with the text in the
// window's background colour, gone after its time, on `dismiss()` or with its owner.
class AnalysisChartTooltip final : public QLabel {
    Q_OBJECT
public:
    explicit AnalysisChartTooltip(QWidget *owner);

    void showText(const QPoint &globalPos, const QString &text, int durationMs);
    void dismiss();

private:
    QTimer m_hideTimer;
};

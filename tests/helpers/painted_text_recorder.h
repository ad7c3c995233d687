#pragma once

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// A paint device that keeps every run of text painted on it: the text, the box its glyphs take
// (its advance across, its ascent and descent up and down) and the clip it was painted under,
// both in the device's pixels. A widget rendered onto it tells a test what it wrote where, so the
// test can hold each text against the cell or field it belongs to. It measures text as the
// screen does, so a widget's own measuring and its painting agree.
class PaintedTextRecorder final : public QPaintDevice {
public:
    struct Run {
        QString text;
        QRectF rect;
        std::optional<QRectF> clip;

        // The run's glyphs stick out of `box` by more than `slack` pixels on some side.
        [[nodiscard]] bool outside(const QRectF &box, qreal slack = 1) const;
        // The clip cuts into the run's glyphs.
        [[nodiscard]] bool cut(qreal slack = 1) const { return clip && outside(*clip, slack); }
    };

    explicit PaintedTextRecorder(const QSize &size);
    ~PaintedTextRecorder() override;

    // What `widget` paints of itself (its children too unless `children` is false), in the
    // widget's own coordinates.
    [[nodiscard]] static QList<Run> record(QWidget *widget, bool children = true);

    [[nodiscard]] const QList<Run> &runs() const;
    [[nodiscard]] QPaintEngine *paintEngine() const override;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};

/*
 * Captures the text a widget paints, with its position, instead of producing pixels. record()
 * renders the widget onto a paint device whose engine ignores shapes and pixmaps and stores one
 * run for each text item. The device reports a size and resolution through metric().
 */
#include "painted_text_recorder.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTextItem>
#include <QWidget>

class PaintedTextRecorder::Engine final : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating missing ones instead of handing the
    // drawing over.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QTransform transform = painter()->combinedTransform();
        // The point is on the text's baseline: with y 20, ascent 12 and descent 4 the rectangle
        // starts at 8 and is 16 high.
        const QRectF local(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        std::optional<QRectF> clip;
        // Text and clip go through the same transform, so the two can be compared. The clip is a
        // bounding rectangle, and stays unset when the painter does not clip.
        if (painter()->hasClipping())
            clip = transform.mapRect(painter()->clipBoundingRect());
        m_runs.append(Run{item.text(), transform.mapRect(local), clip});
    }
    [[nodiscard]] Type type() const override { return QPaintEngine::User; }

    QList<Run> m_runs;
};

bool PaintedTextRecorder::Run::outside(const QRectF &box, qreal slack) const
{
    // An edge exactly at the slack still counts as inside: for a right edge of 100 and slack 1,
    // 101 passes and 101.5 does not.
    return rect.left() < box.left() - slack || rect.right() > box.right() + slack || rect.top() < box.top() - slack
           || rect.bottom() > box.bottom() + slack;
}

PaintedTextRecorder::PaintedTextRecorder(const QSize &size) : m_size(size), m_engine(std::make_unique<Engine>()) {}

PaintedTextRecorder::~PaintedTextRecorder() = default;

QList<PaintedTextRecorder::Run> PaintedTextRecorder::record(QWidget *widget, bool children)
{
    PaintedTextRecorder device(widget->size());
    QWidget::RenderFlags flags = QWidget::DrawWindowBackground;
    if (children)
        flags |= QWidget::DrawChildren;
    widget->render(&device, QPoint(), QRegion(), flags);
    // The runs are copied out here, before the local device and its engine are destroyed.
    return device.runs();
}

const QList<PaintedTextRecorder::Run> &PaintedTextRecorder::runs() const
{
    return m_engine->m_runs;
}

QPaintEngine *PaintedTextRecorder::paintEngine() const
{
    return m_engine.get();
}

int PaintedTextRecorder::metric(PaintDeviceMetric metric) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // Millimetres follow from the logical resolution: 960 pixels at 96 dots per inch give 254.
    case PdmWidthMM: return qRound(m_size.width() * 25.4 / screen->logicalDotsPerInchX());
    case PdmHeightMM: return qRound(m_size.height() * 25.4 / screen->logicalDotsPerInchY());
    case PdmNumColors: return 0;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX: return qRound(screen->logicalDotsPerInchX());
    case PdmDpiY:
    case PdmPhysicalDpiY: return qRound(screen->logicalDotsPerInchY());
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>

// A drop shadow whose drawing is kept between paints while its widget looks the same: the
// shadow is blurred once, not at every paint of what lies under it (a list scrolling under a
// header that casts it). The kept drawing is used only where it gives the very pixels of the
// shadow drawn afresh, that is where each pixel of the widget is either opaque or clear; a
// widget with translucent pixels, or on a scaled device, gets the shadow drawn afresh.
class KeptDropShadowEffect final : public QGraphicsDropShadowEffect {
    Q_OBJECT
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;

    // Whether the last paint used the kept drawing.
    [[nodiscard]] bool lastKept() const { return m_lastKept; }

protected:
    void draw(QPainter *painter) override;

private:
    // The widget's drawing with the shadow under it, over clear pixels, and what it was drawn
    // for (the widget's drawing among it); a null image where it cannot serve.
    QImage m_kept;
    QImage m_keptSource;
    QPoint m_keptOffset;
    QColor m_keptColor;
    QPointF m_keptShadowOffset;
    qreal m_keptRadius = -1;
    bool m_keptUsable = false;
    bool m_lastKept = false;
};

#pragma once

#include <QPainter>
#include <QWidget>

class QGraphicsEffect;

// Paints its child onto what lies beneath it with a blend mode (multiply by default), so that
// the white background of a product picture takes the colour of the card behind it.
class BlendMask final : public QWidget {
    Q_OBJECT
public:
    BlendMask(QWidget *child, QPainter::CompositionMode blendMode = QPainter::CompositionMode_Multiply,
              qreal opacity = 1.0, QWidget *parent = nullptr);

    void setBlendMode(QPainter::CompositionMode mode);
    void setOpacity(qreal opacity);
    [[nodiscard]] QPainter::CompositionMode blendMode() const { return m_mode; }
    [[nodiscard]] qreal opacity() const { return m_opacity; }

private:
    void applyEffect();

    QWidget *m_child;
    QPainter::CompositionMode m_mode;
    qreal m_opacity;
};

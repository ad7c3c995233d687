/*
 * Puts a graphics effect on a child widget that composes the child's rendered picture with what is
 * already painted below. BlendMask keeps the mode and opacity, and each effect holds its own copy,
 * so a changed value means a new effect.
 */
#include "blend_mask.h"

#include "widgets/base/shared/vd_value.h"

#include <QGraphicsEffect>
#include <QVBoxLayout>

namespace {
// Draws the child's picture with the mask's blend mode over what is already painted.
class BlendEffect final : public QGraphicsEffect {
public:
    BlendEffect(QPainter::CompositionMode mode, qreal opacity, QObject *parent)
        : QGraphicsEffect(parent), m_mode(mode), m_opacity(opacity)
    {
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        painter->save();
        // The picture and its offset are already in device coordinates; keeping the painter's
        // transform would apply position and scale a second time.
        painter->setWorldTransform(QTransform());
        painter->setCompositionMode(m_mode);
        painter->setOpacity(m_opacity);
        painter->drawPixmap(offset, picture);
        painter->restore();
    }

private:
    QPainter::CompositionMode m_mode;
    qreal m_opacity;
};
} // namespace

BlendMask::BlendMask(QWidget *child, QPainter::CompositionMode blendMode, qreal opacity, QWidget *parent)
    : QWidget(parent), m_child(child), m_mode(blendMode), m_opacity(opacity)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the child to the layout makes it a child of the mask, which then deletes it.
    if (m_child)
        layout->addWidget(m_child);
    applyEffect();
}

void BlendMask::setBlendMode(QPainter::CompositionMode mode)
{
    if (!VDValue::replaced(m_mode, mode))
        return;
    applyEffect();
}

void BlendMask::setOpacity(qreal opacity)
{
    if (!VDValue::replaced(m_opacity, opacity))
        return;
    applyEffect();
}

void BlendMask::applyEffect()
{
    // setGraphicsEffect() deletes the effect installed before.
    if (m_child)
        m_child->setGraphicsEffect(new BlendEffect(m_mode, m_opacity, m_child));
}

/*
 * Tints a tile with two short flashes of the accent colour. The animation sets m_opacity and asks
 * for a repaint; the tile has to call paint() from its own paintEvent(), where a QPainter on a
 * widget is allowed.
 */
#include "customer_tile_pulse.h"

#include "constants/app_styles.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kTilePulseTime = 1100; // 550 each way
constexpr double kTilePulsePeak = 0.375;

} // namespace

CustomerTilePulse::CustomerTilePulse(QWidget *tile)
    : QObject(tile), m_tile(tile), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(kTilePulseTime);
    m_animation->setStartValue(0.0);
    m_animation->setKeyValueAt(0.5, 1.0);
    m_animation->setEndValue(0.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double v = value.toDouble();
        // v runs from 0 to 1 and back, and min() is largest at v = 0.5, so the opacity reaches
        // 0.375 * 0.5 = 0.1875 once each way and is 0 at the turn.
        m_opacity = kTilePulsePeak * std::min(v, 1.0 - v);
        m_tile->update();
    });
}

void CustomerTilePulse::start(std::function<void()> done)
{
    m_animation->stop();
    // Without this an earlier start's `done` would run again when this pulse ends.
    disconnect(m_animation, &QVariantAnimation::finished, this, nullptr);
    connect(m_animation, &QVariantAnimation::finished, this, [this, done = std::move(done)] {
        m_opacity = 0;
        m_tile->update();
        if (done)
            done();
    });
    m_animation->start();
}

bool CustomerTilePulse::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void CustomerTilePulse::paint() const
{
    if (m_opacity <= 0)
        return;
    QPainter painter(m_tile);
    painter.fillRect(m_tile->rect(), AppColors::withOpacity(styles().colors().accentColor, m_opacity));
}

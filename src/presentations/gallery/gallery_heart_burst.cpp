/*
 * Drives the heart's scale with an animation and has the host repaint at each step. The host calls
 * paint() from its own paint event, and a scale of 0 means that there is nothing to draw.
 */
#include "gallery_heart_burst.h"

#include "constants/app_styles.h"
#include "presentations/gallery/gallery_style.h"

#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace {

constexpr int kBurstTime = 400;
constexpr int kBurstRest = 1000;

} // namespace

GalleryHeartBurst::GalleryHeartBurst(int size, QWidget *host)
    : QObject(host), m_host(host), m_size(size), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(kBurstTime);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = GalleryStyle::heartBurstScale(value.toReal());
        m_host->update();
    });
}

void GalleryHeartBurst::play()
{
    // Stopping early does not emit finished(), so the rest period starts only after a run that
    // reached its end.
    m_animation->stop();
    m_animation->start();
    connect(
        m_animation, &QVariantAnimation::finished, this,
        [this] {
            QTimer::singleShot(kBurstRest, this, [this] {
                m_scale = 0;
                m_host->update();
            });
        },
        Qt::SingleShotConnection);
}

void GalleryHeartBurst::paint(QPainter &painter) const
{
    if (m_scale <= 0)
        return;
    // The side is cut to whole pixels: a size of 100 at scale 0.5 gives a 50 pixel square. A tiny
    // scale can give 0, hence the minimum of 1 for the pixmap.
    const int heart = int(m_size * m_scale);
    const QRect burst(m_host->width() / 2 - heart / 2, m_host->height() / 2 - heart / 2, heart, heart);
    painter.drawPixmap(burst, styles().icons().heartFilled.pixmap(qMax(1, heart), styles().colors().errorColor));
}

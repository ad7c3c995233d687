#include "vd_shimmer_box.h"

#include "constants/app_styles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

VDShimmerBox::VDShimmerBox(qreal radius, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_sweep(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(1500);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toReal();
        update();
    });
}

// A placeholder in a page that is not on screen (left behind, or made before its page shows)
// costs no frames.
bool VDShimmerBox::isAnimating() const
{
    return m_sweep->state() == QAbstractAnimation::Running;
}

void VDShimmerBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_sweep->start();
}

void VDShimmerBox::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_sweep->stop();
}

void VDShimmerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = styles().colors().loaderBaseColor;
    const QColor highlight = styles().colors().loaderHighlightColor;
    // The band runs from beyond the left edge to beyond the right one.
    const qreal w = width();
    const qreal centre = -w * 0.5 + m_phase * w * 2.0;
    QLinearGradient gradient(centre - w * 0.3, 0, centre + w * 0.3, 0);
    gradient.setColorAt(0, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(1, base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    const qreal r = std::min(m_radius, std::min(width(), height()) / 2.0);
    painter.drawRoundedRect(QRectF(rect()), r, r);
}

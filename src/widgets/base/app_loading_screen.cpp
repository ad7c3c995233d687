/*
 * Covers the parent widget with a blurred, tinted snapshot of it and a centred progress indicator,
 * and keeps mouse and wheel input from the parent. Showing the screen or resizing the parent first
 * refits it, then takes a new snapshot, which painting reuses until the next one.
 */
#include "app_loading_screen.h"

#include "backdrop_blur.h"
#include "constants/app_styles.h"
#include "vd_circular_progress_indicator.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

AppLoadingScreenStyle AppLoadingScreenStyle::defaults()
{
    AppLoadingScreenStyle s;
    s.tint = AppColors::withOpacity(styles().colors().textColor, 0.075);
    s.indicatorColor = styles().colors().accentColor;
    return s;
}

// The indicator reads m_style, since style has already been moved from; m_style must therefore
// stay declared before m_indicator.
AppLoadingScreen::AppLoadingScreen(QWidget *parent, AppLoadingScreenStyle style)
    : QWidget(parent), m_style(std::move(style)),
      m_indicator(
          new VDCircularProgressIndicator(m_style.indicatorBox, m_style.indicatorStroke, m_style.indicatorColor, this))
{
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_indicator, 0, Qt::AlignCenter);
    if (parent)
        parent->installEventFilter(this);
    followParent();
}

// Resizing while hidden only refits the screen, as captureBackdrop() returns early; showEvent()
// then takes the snapshot. The base result lets the parent still handle its resize.
bool AppLoadingScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        followParent();
        captureBackdrop();
    }
    return QWidget::eventFilter(watched, event);
}

void AppLoadingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followParent();
    captureBackdrop();
}

void AppLoadingScreen::followParent()
{
    if (!parentWidget())
        return;
    // rect() starts at 0,0, as a child's geometry needs; geometry() would add the parent's own
    // offset.
    setGeometry(parentWidget()->rect());
    raise();
}

void AppLoadingScreen::captureBackdrop()
{
    // A call arriving during a capture returns here, so snapshots never nest.
    if (m_capturing || !parentWidget() || !isVisible())
        return;
    m_capturing = true;
    m_backdrop = BackdropBlur::snapshot(parentWidget(), m_style.blurSigma, this);
    m_capturing = false;
    update();
}

void AppLoadingScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BackdropBlur::paint(painter, rect(), m_backdrop, m_style.tint);
}

void AppLoadingScreen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
void AppLoadingScreen::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
void AppLoadingScreen::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
void AppLoadingScreen::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

/*
 * Gives scroll areas slim scrollbars that appear while scrolling and then fade, and lets touch
 * drags scroll them. install() puts one event filter on the application; when a scroll area is
 * polished, the filter hands it to apply(), which styles both bars, gives each a ScrollBarFader
 * and sets up the touch gesture. A property on the area records that this was done. showAlways()
 * turns a single bar back into a permanently visible one.
 */
#include "constants/app_scroll_behavior.h"

#include "constants/app_styles.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QTimer>

#include <algorithm>

namespace {

constexpr const char *appliedProperty = "vtxAppScrollBehavior";

QString scrollBarStyleSheet()
{
    using B = AppScrollBehavior;
    const QString thumb = AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.4));
    // The bar keeps its dragged thickness throughout. At rest this margin narrows the thumb to
    // kThickness, and pressing drops the margin, so the thumb widens without the area's layout
    // changing.
    const int idleInset = B::kDraggedThickness - B::kThickness;
    // Each arg() fills the lowest-numbered marker left, wherever it occurs, so the calls must stay
    // in number order.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: %1px; margin: %2px 0px %2px 0px; }"
               "QScrollBar:horizontal { background: transparent; height: %1px; margin: 0px %2px 0px %2px; }"
               "QScrollBar::handle { background: %3; border-radius: %4px; }"
               "QScrollBar::handle:vertical { min-height: %5px; margin: 0px 0px 0px %6px; }"
               "QScrollBar::handle:horizontal { min-width: %5px; margin: %6px 0px 0px 0px; }"
               "QScrollBar::handle:pressed { border-radius: %7px; margin: 0px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(B::kDraggedThickness)
        .arg(B::kEndMargin)
        .arg(thumb)
        .arg(B::kThickness / 2)
        .arg(B::kMinThumbLength)
        .arg(idleInset)
        .arg(B::kDraggedThickness / 2);
}

// Shows a scrollbar while its area scrolls and fades it out after a pause.
class ScrollBarFader final : public QObject {
public:
    // The bar is the parent, so the fader goes with it and m_bar cannot dangle. The bar starts out
    // fully transparent.
    explicit ScrollBarFader(QScrollBar *bar) : QObject(bar), m_bar(bar)
    {
        m_effect = new QGraphicsOpacityEffect(bar);
        m_effect->setOpacity(0);
        bar->setGraphicsEffect(m_effect);
        m_fade = new QPropertyAnimation(m_effect, "opacity", this);
        m_fade->setDuration(AppScrollBehavior::kFadeMs);
        m_fade->setEndValue(0.0);
        m_hide->setSingleShot(true);
        m_hide->setInterval(AppScrollBehavior::kHideDelayMs);
        connect(m_hide, &QTimer::timeout, this, [this] {
            // A thumb held still sends no value changes, so the pause can run out during a drag.
            // The bar then stays visible, and sliderReleased starts the pause again.
            if (m_bar->isSliderDown())
                return;
            // A fade starts from the present opacity; only its end is fixed.
            m_fade->setStartValue(m_effect->opacity());
            m_fade->start();
        });
        connect(bar, &QScrollBar::valueChanged, this, [this] { reveal(); });
        connect(bar, &QScrollBar::sliderPressed, this, [this] { reveal(); });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { m_hide->start(); });
    }

private:
    void reveal()
    {
        // A fade still running would overwrite the full opacity on its next step, so it is stopped
        // first. Starting the timer again restarts the pause, which therefore counts from the
        // latest movement.
        m_fade->stop();
        m_effect->setOpacity(1);
        m_hide->start();
    }

    QScrollBar *m_bar;
    QGraphicsOpacityEffect *m_effect = nullptr;
    QPropertyAnimation *m_fade = nullptr;
    // A child, so that the pause shows among the bar's timers.
    QTimer *m_hide = new QTimer(this);
};

// The radius is capped at half the thickness: thickness 6 with radius 8 gives 3. The track uses
// the thumb's colour at a tenth of its opacity.
QString alwaysShownScrollBarStyleSheet(int thickness, int radius)
{
    const QString thumb = AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.4));
    const QString track = AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, 0.04));
    return QStringLiteral(
               "QScrollBar:vertical { background: %1; width: %2px; margin: 0px; border-radius: %4px; }"
               "QScrollBar:horizontal { background: %1; height: %2px; margin: 0px; border-radius: %4px; }"
               "QScrollBar::handle { background: %3; border-radius: %4px; }"
               "QScrollBar::handle:vertical { min-height: %5px; }"
               "QScrollBar::handle:horizontal { min-width: %5px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(track)
        .arg(thickness)
        .arg(thumb)
        .arg(std::min(radius, thickness / 2))
        .arg(AppScrollBehavior::kMinThumbLength);
}

void styleScrollBar(QScrollBar *bar)
{
    bar->setStyleSheet(scrollBarStyleSheet());
    // Owned by the bar through its parent, so the pointer need not be kept.
    new ScrollBarFader(bar);
}

} // namespace

void AppScrollBehavior::apply(QAbstractScrollArea *area)
{
    if (!area || isApplied(area))
        return;
    // Without this mark a second apply() would hang another fader on each bar.
    area->setProperty(appliedProperty, true);
    styleScrollBar(area->verticalScrollBar());
    styleScrollBar(area->horizontalScrollBar());

    // Touch drags scroll; the mouse is not a drag device. Neither overshoots an end.
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
    // This is a copy: the changes take effect only once it is set back on the scroller below.
    QScrollerProperties properties = QScroller::scroller(area->viewport())->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    QScroller::scroller(area->viewport())->setScrollerProperties(properties);
}

bool AppScrollBehavior::isApplied(const QAbstractScrollArea *area)
{
    return area && area->property(appliedProperty).toBool();
}

// Call this after apply() has handled the bar's area; a later first apply() would bring back the
// fading style.
void AppScrollBehavior::showAlways(QScrollBar *bar, int thickness, int radius)
{
    if (!bar)
        return;
    for (QObject *child : bar->children())
        if (dynamic_cast<ScrollBarFader *>(child))
            delete child;
    // This deletes the effect, which a fader reaches through a plain pointer, so a fader must not
    // outlive this step.
    bar->setGraphicsEffect(nullptr);
    bar->setStyleSheet(alwaysShownScrollBarStyleSheet(thickness, radius));
}

// A bar without the effect, or no bar at all, counts as fully visible.
qreal AppScrollBehavior::scrollBarOpacity(const QScrollBar *bar)
{
    const auto *effect = bar ? qobject_cast<const QGraphicsOpacityEffect *>(bar->graphicsEffect()) : nullptr;
    return effect ? effect->opacity() : 1.0;
}

void AppScrollBehavior::install()
{
    // Becomes null when the application deletes its child, so a later application object can get a
    // filter of its own.
    static QPointer<AppScrollBehavior> filter;
    if (filter || !qApp)
        return;
    filter = new AppScrollBehavior;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

// Sees the events of the application's objects before they do. The base class returns false, so
// the Polish event still reaches the area.
bool AppScrollBehavior::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(watched))
            apply(area);
    }
    return QObject::eventFilter(watched, event);
}

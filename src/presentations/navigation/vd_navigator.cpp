/*
 * Keeps a stack of route pages as child widgets and animates changes at its top. The push variants
 * end in pushNamedAndRemoveUntil and differ only in the predicate that picks the routes to keep;
 * popUntilFirst ends in pop. Each change first finishes the running transition, so its cleanup is
 * done before the stack is touched again. The stack is updated at once, while hiding or deleting
 * the pages involved in the animation waits for its end. Pages are held by QPointer, so one
 * destroyed elsewhere reads as null.
 */
#include "vd_navigator.h"

#include "widgets/base/vd_fade_effect.h"
#include "widgets/base/widget_visibility.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>

namespace {
// The standard "ease" curve: cubic Bézier (0.25, 0.1) (0.25, 1).
QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}
} // namespace

VDNavigator::VDNavigator(VDNavigatorKey *key, const QString &initialRoute, VDRouteFactory factory, QWidget *parent)
    : QWidget(parent), m_key(key), m_factory(std::move(factory))
{
    if (m_key)
        m_key->m_navigator = this;

    // A path opens with its ancestors beneath it: "/a/b" gives "/", "/a" and "/a/b", so popping
    // walks back up. A plain "/" or a name without a leading slash stays a single route.
    QStringList names;
    if (initialRoute.startsWith(QLatin1Char('/')) && initialRoute.size() > 1) {
        names << QStringLiteral("/");
        const auto parts = initialRoute.mid(1).split(QLatin1Char('/'));
        QString prefix;
        for (const auto &part : parts) {
            prefix += QLatin1Char('/') + part;
            names << prefix;
        }
    } else {
        names << initialRoute;
    }
    for (const auto &name : names) {
        VDRouteSettings settings{name, {}};
        // A name the factory makes no page for is skipped, so the starting stack can be shorter
        // than the list of names.
        if (auto *page = makePage(settings))
            m_routes.append({settings, page});
    }
    // The top page shows with the navigator (WidgetVisibility::setShown), the ones below it stay hidden.
    for (int i = 0; i < m_routes.size(); ++i)
        WidgetVisibility::setShown(m_routes[i].page, i == m_routes.size() - 1);
}

VDNavigator::~VDNavigator()
{
    // Another navigator may have taken over the key since; its registration must survive this
    // one's destruction.
    if (m_key && m_key->m_navigator == this)
        m_key->m_navigator = nullptr;
}

QWidget *VDNavigator::makePage(const VDRouteSettings &settings)
{
    QWidget *page = m_factory ? m_factory(settings, this) : nullptr;
    if (!page)
        return nullptr;
    page->setParent(this); // nothing to do for a page made under this navigator, as factories do
    page->setGeometry(rect());
    page->setProperty("vtxRouteName", settings.name);
    return page;
}

bool VDNavigator::pushNamed(const QString &name, const QVariant &arguments)
{
    return pushNamedAndRemoveUntil(
        name, [](const VDRouteSettings &) { return true; }, arguments);
}

bool VDNavigator::pushReplacementNamed(const QString &name, const QVariant &arguments)
{
    // The routes are offered from the top down; drop the first one offered.
    bool first = true;
    // The predicate refuses the top route and accepts the next, so exactly one is dropped. The
    // capture by reference is fine because the predicate is only called before this call returns.
    return pushNamedAndRemoveUntil(
        name,
        [&first](const VDRouteSettings &) {
            const bool keep = !first;
            first = false;
            return keep;
        },
        arguments);
}

bool VDNavigator::pushNamedAndRemoveAboveFirst(const QString &name, const QVariant &arguments)
{
    // The routes are offered from the top down; keep only the bottom one.
    int remaining = int(m_routes.size());
    // With three routes the counter falls to 2, 1 and 0, so the top two are dropped and the bottom
    // one is kept.
    return pushNamedAndRemoveUntil(
        name, [&remaining](const VDRouteSettings &) { return --remaining == 0; }, arguments);
}

bool VDNavigator::pushNamedAndRemoveUntil(const QString &name, const std::function<bool(const VDRouteSettings &)> &keep,
                                          const QVariant &arguments)
{
    finishTransitions();
    VDRouteSettings settings{name, arguments};
    // The page is made before any route is dropped, so a refused name leaves the stack unchanged.
    QWidget *page = makePage(settings);
    if (!page)
        return false;

    // Taken before the loop, since the page that was on top may be among the dropped ones and must
    // still show behind the arriving page.
    QWidget *below = currentPage();
    QList<QPointer<QWidget>> dropped;
    while (!m_routes.isEmpty() && !keep(m_routes.last().settings))
        dropped.append(m_routes.takeLast().page);
    m_routes.append({settings, page});

    showOnTop(page, below);
    // Dropped pages live until the new one covers them. The kept pages are then hidden, not
    // deleted, so that they hold their state for a later pop.
    animate(page, true, [this, dropped, page] {
        for (const auto &old : dropped) {
            if (old)
                old->deleteLater();
        }
        for (const auto &route : std::as_const(m_routes)) {
            if (route.page && route.page != page)
                route.page->hide();
        }
    });
    Q_EMIT routesChanged();
    return true;
}

bool VDNavigator::pop()
{
    if (!canPop())
        return false;
    finishTransitions();
    QPointer<QWidget> leaving = m_routes.takeLast().page;
    if (auto *next = currentPage()) {
        // The uncovered page is shown first and the leaving one raised above it, so the slide down
        // reveals it.
        next->setGeometry(rect());
        next->show();
    }
    if (leaving) {
        leaving->raise();
        animate(leaving, false, [leaving] {
            if (leaving)
                leaving->deleteLater();
        });
    }
    Q_EMIT routesChanged();
    return true;
}

void VDNavigator::popUntilFirst()
{
    finishTransitions();
    // Removes the routes between top and bottom without animation: from A, B, C, D it deletes C,
    // then B, and pop then animates D away over A.
    while (m_routes.size() > 2) {
        if (auto page = m_routes.takeAt(m_routes.size() - 2).page)
            page->deleteLater();
    }
    pop();
}

QStringList VDNavigator::routeNames() const
{
    QStringList names;
    for (const auto &route : m_routes)
        names << route.settings.name;
    return names;
}

QWidget *VDNavigator::currentPage() const
{
    return m_routes.isEmpty() ? nullptr : m_routes.last().page.data();
}

QWidget *VDNavigator::pageAt(int index) const
{
    return index >= 0 && index < m_routes.size() ? m_routes.at(index).page.data() : nullptr;
}

bool VDNavigator::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void VDNavigator::finishTransitions()
{
    // Jumping to the end time stops the animation and emits finished synchronously, so the cleanup
    // has run when this returns.
    if (isAnimating())
        m_animation->setCurrentTime(m_animation->duration()); // runs the finished handler
}

void VDNavigator::showOnTop(QWidget *page, QWidget *below)
{
    if (below)
        below->show();
    page->setGeometry(rect());
    page->show();
    page->raise();
}

void VDNavigator::animate(QWidget *page, bool forward, std::function<void()> done)
{
    auto *effect = new VDFadeEffect(page);
    page->setGraphicsEffect(effect);
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(transitionMs);
    animation->setStartValue(forward ? 0.0 : 1.0);
    animation->setEndValue(forward ? 1.0 : 0.0);
    QPointer<QWidget> guard(page);
    // Puts the page at its starting position before the first tick, so that it doesn't flash in
    // its final place.
    placePage(page, forward ? 0.0 : 1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, guard](const QVariant &v) {
        if (guard)
            placePage(guard, v.toReal());
    });
    connect(animation, &QVariantAnimation::finished, this, [this, guard, done = std::move(done)] {
        if (guard) {
            // Removes the effect, which deletes it, so a resting page is painted without it; the
            // move clears any leftover offset.
            guard->setGraphicsEffect(nullptr);
            guard->move(0, 0);
        }
        done();
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void VDNavigator::placePage(QWidget *page, qreal progress)
{
    static const QEasingCurve ease = easeCurve();
    // Fade over the first half, slide up from one page height below over the whole run.
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(page->graphicsEffect()))
        effect->setOpacity(ease.valueForProgress(std::min(1.0, progress * 2.0)));
    // With a height of 800, progress 0 puts the page at y = 800 and progress 1 at y = 0. The
    // opacity is already full at progress 0.5, 100 ms into the run.
    page->move(0, qRound(height() * (1.0 - ease.valueForProgress(progress))));
}

void VDNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (const auto &route : std::as_const(m_routes)) {
        // Changes only the size, so a page in mid-transition keeps its vertical offset until the
        // next tick.
        if (route.page)
            route.page->resize(event->size());
    }
}

#include "notification_bell_dot.h"

#include "constants/app_styles.h"
#include "presentations/notifications/notifications_style.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_value.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The screen's frame: the glow ticks with it, sixty times a second.
constexpr qint64 frameNs = 1'000'000'000 / 60;

bool isOpaque(const QImage &image)
{
    for (int row = 0; row < image.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int col = 0; col < image.width(); ++col) {
            if (qAlpha(pixels[col]) != 255)
                return false;
        }
    }
    return true;
}
} // namespace

WidgetGlowParams NotificationBellDot::glowParams()
{
    WidgetGlowParams params;
    params.glowCount = 2;
    params.glowColor = styles().colors().errorColor;
    params.glowBorderRadius = NotificationsStyle::defaults().bellDotGlowRadius;
    params.durationMs = 2000;
    params.animate = true;
    params.curve = WidgetGlowParams::standardCurve();
    params.glowRadiusFactor = 0.6;
    return params;
}

NotificationBellDot::NotificationBellDot(QWidget *bell, QWidget *parent)
    : QWidget(parent), m_bell(bell), m_params(glowParams()), m_tick(new QTimer(this))
{
    m_valueFrame = frameKey(m_value);
    setObjectName(QStringLiteral("historyBellDot"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_tick->setTimerType(Qt::PreciseTimer);
    m_tick->setSingleShot(true);
    connect(m_tick, &QTimer::timeout, this, &NotificationBellDot::tick);
    if (m_bell)
        m_bell->installEventFilter(this);
    if (parent)
        parent->installEventFilter(this);
    hide();
}

bool NotificationBellDot::isGlowing() const
{
    return m_tick->isActive();
}

void NotificationBellDot::setHeld(bool held)
{
    if (!VDValue::replaced(m_held, held))
        return;
    forgetRoute();
    if (held) {
        place();
        invalidateBackdrop();
        raise();
        m_clock.start();
        show();
        scheduleTick();
    } else {
        m_tick->stop();
        m_waiting = false;
        stopWatchingExposure();
        m_value = 0;
        m_valueFrame = frameKey(0);
        m_frames.clear();
        m_shownFrame = -1;
        hide();
    }
}

void NotificationBellDot::setValue(qreal value)
{
    if (value != m_value && takeValue(value, frameKey(value)))
        update();
}

bool NotificationBellDot::takeValue(qreal value, int frame)
{
    if (!VDValue::replaced(m_value, value))
        return false;
    m_valueFrame = frame;
    return m_valueFrame != m_shownFrame;
}

int NotificationBellDot::frameAt(qint64 ms)
{
    const qint64 duration = m_params.durationMs;
    if (qsizetype(m_frameByMs.size()) != duration) {
        m_frameByMs.resize(duration);
        for (qint64 at = 0; at < duration; ++at)
            m_frameByMs[at] = frameKey(qreal(at) / qreal(duration));
    }
    return m_frameByMs[ms];
}

bool NotificationBellDot::takeValueNow()
{
    // From 0 to 1 over the glow's duration, again and again.
    const qint64 duration = m_params.durationMs;
    const qint64 ms = m_clock.elapsed() % duration;
    return takeValue(qreal(ms) / qreal(duration), frameAt(ms));
}

bool NotificationBellDot::canBeSeen() const
{
    const QWindow *handle = window()->windowHandle();
    return isVisible() && handle && handle->isExposed();
}

void NotificationBellDot::tick()
{
    // Drawn at once: a repaint left for later would wake the event loop once more each frame.
    const bool newFrame = takeValueNow();
    if (!newFrame || !copyFrameToWindow()) {
        // Nothing to draw while the dot is hidden or its window is not on the screen (minimised):
        // the ticks stop until it shows again (see resumeTicks), on the glow's clock, which runs
        // on. Asked only when no kept frame went to the window, which needs it shown.
        if (!canBeSeen()) {
            m_waiting = true;
            watchExposure();
            return;
        }
        if (newFrame)
            repaint();
    }
    // Unless the frame's drawing let the dot go.
    if (m_held)
        scheduleTick();
}

bool NotificationBellDot::resumeTicks()
{
    if (!m_held || !m_waiting)
        return false;
    m_waiting = false;
    stopWatchingExposure();
    scheduleTick();
    // The frame of this moment, for the paint that shows the dot again.
    return takeValueNow();
}

void NotificationBellDot::watchExposure()
{
    QWindow *handle = window()->windowHandle();
    if (handle == m_exposureWatched)
        return;
    stopWatchingExposure();
    if (handle) {
        handle->installEventFilter(this);
        m_exposureWatched = handle;
    }
}

void NotificationBellDot::stopWatchingExposure()
{
    if (m_exposureWatched)
        m_exposureWatched->removeEventFilter(this);
    m_exposureWatched = nullptr;
}

void NotificationBellDot::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Painted next, as every widget shown.
    (void)resumeTicks();
}

QRect NotificationBellDot::uncoveredSquare(const QWidget *top) const
{
    QRect square = rect();
    for (const QWidget *w = this; w != top; w = w->parentWidget()) {
        if (w->internalWinId() || w->graphicsEffect())
            return {};
        const QWidget *parent = w->parentWidget();
        square.translate(w->pos());
        // The widgets stacked above this one in its parent: any that is shown over the square
        // is painted after the dot.
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const QObject *object = siblings.at(i);
            if (!object->isWidgetType())
                continue;
            const auto *above = static_cast<const QWidget *>(object);
            // An empty rectangle's edges still meet the square's, by QRect's rule.
            const QRect where = above->geometry();
            if (!above->isWindow() && above->isVisible() && !where.isEmpty() && where.intersects(square))
                return {};
        }
        square &= parent->rect();
    }
    return top->graphicsEffect() ? QRect() : square;
}

void NotificationBellDot::forgetRoute()
{
    m_route.known = false;
}

void NotificationBellDot::findRoute()
{
    QWidget *top = window();
    m_route.top = top;
    m_route.shown = uncoveredSquare(top);
    m_route.region = QRegion(m_route.shown);
    m_route.origin = mapTo(top, QPoint(0, 0));
    m_route.known = true;
    // What places, clips or covers the square: the window, every parent of the dot and every
    // widget beside one of them (the dot's own moves go through place()).
    QList<QWidget *> watch{top};
    for (const QWidget *w = this; w != top; w = w->parentWidget()) {
        for (QObject *object : w->parentWidget()->children()) {
            if (object->isWidgetType() && object != this)
                watch.append(static_cast<QWidget *>(object));
        }
    }
    // Watched already when the dot is repainted with nothing changed around it.
    if (std::equal(watch.cbegin(), watch.cend(), m_routeWatched.cbegin(), m_routeWatched.cend(),
                   [](const QWidget *a, const QPointer<QWidget> &b) { return a == b.data(); }))
        return;
    const auto watchedAlways = [this](const QWidget *widget) { return widget == m_bell || widget == parentWidget(); };
    for (const QPointer<QWidget> &watched : std::as_const(m_routeWatched)) {
        if (watched && !watchedAlways(watched))
            watched->removeEventFilter(this);
    }
    m_routeWatched.clear();
    for (QWidget *widget : std::as_const(watch)) {
        if (!watchedAlways(widget))
            widget->installEventFilter(this);
        m_routeWatched.append(widget);
    }
}

bool NotificationBellDot::copyFrameToWindow()
{
    if (m_backdropStale || !isVisible() || !updatesEnabled())
        return false;
    const auto frame = m_frames.constFind(m_valueFrame);
    if (frame == m_frames.cend())
        return false;
    if (!m_route.known)
        findRoute();
    QWidget *top = m_route.top;
    const QRect shown = m_route.shown;
    if (!top || shown.isEmpty())
        return false;
    QBackingStore *store = top->backingStore();
    QWindow *handle = top->windowHandle();
    if (!store || !handle || !handle->isExposed() || handle->surfaceType() != QSurface::RasterSurface)
        return false;
    if (!QRect(QPoint(0, 0), store->size()).contains(shown))
        return false;
    // The frame's pixels for the shown part of the square.
    const QPoint origin = m_route.origin;
    const QRect source = shown.translated(-origin);
    store->beginPaint(m_route.region);
    QPaintDevice *device = store->paintDevice();
    auto *image = device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    const QImage &pixels = frame->image;
    const bool sameBytes =
        image && (image->format() == pixels.format() || (frame->opaque && image->format() == QImage::Format_RGB32));
    if (sameBytes && image->isDetached() && image->devicePixelRatio() == 1.0 && pixels.devicePixelRatio() == 1.0) {
        // The raster engine's copy of an image of the same format, without a painter.
        const qsizetype bytes = qsizetype(source.width()) * 4;
        const qsizetype toLine = image->bytesPerLine();
        const qsizetype fromLine = pixels.bytesPerLine();
        uchar *to = image->bits() + shown.top() * toLine + qsizetype(shown.left()) * 4;
        const uchar *from = pixels.constBits() + source.top() * fromLine + qsizetype(source.left()) * 4;
        for (int row = 0; row < source.height(); ++row, to += toLine, from += fromLine)
            std::memcpy(to, from, size_t(bytes));
    } else {
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setClipRect(shown);
        painter.drawImage(origin, pixels);
    }
    store->endPaint();
    store->flush(m_route.region, handle);
    m_shownFrame = m_valueFrame;
    return true;
}

int NotificationBellDot::msToNextFrame(qint64 elapsedNs)
{
    // In whole milliseconds rounded up (16 or 17): a timer of 16 ms would tick 62.5 times a
    // second, more often than the screen shows a frame.
    const qint64 next = (elapsedNs / frameNs + 1) * frameNs;
    return int((next - elapsedNs + 999'999) / 1'000'000);
}

void NotificationBellDot::scheduleTick()
{
    m_tick->start(msToNextFrame(m_clock.nsecsElapsed()));
}

int NotificationBellDot::frameKey(qreal value) const
{
    const qreal s = std::min(dotRect().width(), dotRect().height());
    const qreal t = m_params.curve.valueForProgress(value);
    const int step = static_cast<int>(std::lround(s * m_params.glowRadiusFactor * t * 8));
    return step * 256 + WidgetGlow::ringColor(m_params.glowColor, value).alpha();
}

QRectF NotificationBellDot::dotRect() const
{
    const qreal dotSize = NotificationsStyle::defaults().bellDot;
    return {m_dotOrigin, QSizeF(dotSize, dotSize)};
}

void NotificationBellDot::invalidateBackdrop()
{
    m_backdropStale = true;
    m_frames.clear();
    m_shownFrame = -1;
    update();
}

GlowRingImages::Rings NotificationBellDot::ringsAt(qreal value) const
{
    GlowRingImages::Rings rings;
    rings.child = dotRect();
    rings.count = m_params.glowCount;
    rings.factor = m_params.glowRadiusFactor;
    rings.radius = m_params.glowBorderRadius;
    rings.color = WidgetGlow::ringColor(m_params.glowColor, value);
    return rings;
}

void NotificationBellDot::place()
{
    QWidget *host = parentWidget();
    if (!m_bell || !host)
        return;
    // Aligned to the end of a box as wide as the bell and as high as the dot, 2 above the bell.
    const QRect bell = m_bell->geometry();
    const bool rtl = host->layoutDirection() == Qt::RightToLeft;
    const NotificationsStyle &sizes = NotificationsStyle::defaults();
    const qreal dotSize = sizes.bellDot;
    const QPointF dot(rtl ? bell.left() : bell.left() + bell.width() - dotSize, bell.top() - sizes.bellDotLift);
    const qreal reach =
        (dotSize + dotSize * m_params.glowRadiusFactor * m_params.glowCount) / 2.0 + sizes.bellDotEdgeRoom;
    const QPointF centre = dot + QPointF(dotSize / 2, dotSize / 2);
    const QRect square(
        QPoint(static_cast<int>(std::floor(centre.x() - reach)), static_cast<int>(std::floor(centre.y() - reach))),
        QPoint(static_cast<int>(std::ceil(centre.x() + reach)) - 1,
               static_cast<int>(std::ceil(centre.y() + reach)) - 1));
    m_dotOrigin = dot - QPointF(square.topLeft());
    if (square != geometry()) {
        setGeometry(square);
        forgetRoute();
        invalidateBackdrop();
    }
}

void NotificationBellDot::captureBackdrop()
{
    m_backdropStale = false;
    const qreal ratio = devicePixelRatioF();
    QPixmap copy(size() * ratio);
    copy.setDevicePixelRatio(ratio);
    copy.fill(Qt::transparent);
    // Bottom to top, each painting only itself: the window, every ancestor down to the parent,
    // then the parent's children stacked under the dot.
    QList<QWidget *> chain;
    for (QWidget *w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.prepend(w);
    for (QWidget *w : std::as_const(chain)) {
        const QRect mine(mapTo(w, QPoint(0, 0)), size());
        const QRect shown = mine.intersected(w->rect());
        if (shown.isEmpty())
            continue;
        w->render(&copy, shown.topLeft() - mine.topLeft(), QRegion(shown),
                  w->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    }
    if (QWidget *host = parentWidget()) {
        for (QObject *object : host->children()) {
            if (object == this)
                break;
            auto *below = qobject_cast<QWidget *>(object);
            if (!below || below->isWindow() || !below->isVisible())
                continue;
            const QRect shared = below->geometry().intersected(geometry());
            if (shared.isEmpty())
                continue;
            below->render(&copy, shared.topLeft() - pos(), QRegion(shared.translated(-below->pos())),
                          QWidget::DrawChildren);
        }
    }
    m_backdrop = copy;
}

void NotificationBellDot::paintFrame(QPainter &painter, qreal value, bool cached)
{
    const GlowRingImages::Rings rings = ringsAt(value);
    const qreal t = m_params.curve.valueForProgress(value);
    if (cached)
        m_rings.paint(painter, rings, t, devicePixelRatioF());
    else
        GlowRingImages::paintPaths(painter, rings, t);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    VDKitPainters::fillEllipse(painter, dotRect(), m_params.glowColor);
    painter.restore();
}

void NotificationBellDot::paintEvent(QPaintEvent *)
{
    // Painted by the window: what lies around the square may have changed (an effect over a
    // parent, a widget put over the dot).
    forgetRoute();
    (void)resumeTicks();
    if (m_backdropStale)
        captureBackdrop();
    const int key = m_valueFrame;
    auto frame = m_frames.constFind(key);
    if (frame == m_frames.cend()) {
        const qreal ratio = devicePixelRatioF();
        QImage drawn(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        QPainter painter(&drawn);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(0, 0, m_backdrop);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paintFrame(painter, m_value, true);
        painter.end();
        frame = m_frames.insert(key, Frame{drawn, isOpaque(drawn)});
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, frame->image);
    m_shownFrame = key;
}

bool NotificationBellDot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_exposureWatched) {
        if (event->type() == QEvent::Expose && m_exposureWatched->isExposed() && isVisible() && resumeTicks())
            update();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::LayoutDirectionChange:
        forgetRoute();
        if (watched == m_bell || watched == parentWidget()) {
            place();
            invalidateBackdrop();
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        // What lies beneath changes: the button's hover, the bar's looks.
        if (watched == m_bell || watched == parentWidget())
            invalidateBackdrop();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::WinIdChange:
    case QEvent::WindowStateChange:
        // What places, clips or covers the square changes.
        forgetRoute();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

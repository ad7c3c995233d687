#pragma once

#include "widgets/base/glow_ring_images.h"
#include "widgets/base/widget_glow.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <vector>

class QTimer;

// The red dot over the bell's top end corner while server notifications are held, with the glow
// that swells out of it and fades every 2 s (two rings, the glow's rule). It is the only widget a
// glow frame repaints: it covers its own small square opaquely, painting what lies beneath it from
// a copy taken when that changes (the bell, the button's hover, the bar) and the rings from
// images kept per ring size, so no sibling, parent or style sheet is painted on a frame. Each
// frame drawn is kept too (by the rings' growth and alpha, a cycle has a few hundred), and a tick
// that would draw the frame shown already repaints nothing. A tick draws its frame at once, so a
// frame wakes the event loop once. A kept frame goes straight into the window's backing store
// and to the screen, without a paint event, while nothing else covers or clips the dot's square
// there and the window is drawn by the raster engine; otherwise the tick repaints the dot. Where
// the square lies in the window and how much of it shows is worked out once and kept until one of
// the widgets that place, clip or cover it (the dot's parents and every widget beside them) moves,
// resizes, shows, hides, restacks or gains or loses a child, or the dot is painted, so a frame
// reads none of those widgets. While the dot is hidden or its window is off the screen (minimised)
// the ticks stop, and they start again, at the glow's place of that moment, once it shows.
class NotificationBellDot final : public QWidget {
    Q_OBJECT
public:
    // bell: the glyph the dot sits on, a sibling of the dot in parent.
    NotificationBellDot(QWidget *bell, QWidget *parent);

    // Shows the dot and runs its glow, or hides it and stops.
    void setHeld(bool held);
    [[nodiscard]] bool isHeld() const { return m_held; }
    [[nodiscard]] bool isGlowing() const;
    // The glow's value, 0 to 1, and the glow it follows.
    [[nodiscard]] qreal value() const { return m_value; }
    void setValue(qreal value);
    [[nodiscard]] static WidgetGlowParams glowParams();
    // The wait from a time of the glow's clock to its next frame time: the glow ticks with the
    // screen's frames, sixty a second.
    [[nodiscard]] static int msToNextFrame(qint64 elapsedNs);
    // The dot's box in this widget's coordinates.
    [[nodiscard]] QRectF dotRect() const;
    // What lies beneath is copied again before the next frame.
    void invalidateBackdrop();
    [[nodiscard]] const QPixmap &backdrop() const { return m_backdrop; }
    [[nodiscard]] const GlowRingImages &ringImages() const { return m_rings; }
    [[nodiscard]] qsizetype keptFrames() const { return m_frames.size(); }

    // One frame as the glow's rule paints it, over the given backdrop: the rings at value v, then
    // the dot. cached: from the ring images; otherwise by filling the rings' paths.
    void paintFrame(QPainter &painter, qreal value, bool cached);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void captureBackdrop();
    [[nodiscard]] GlowRingImages::Rings ringsAt(qreal value) const;
    // What tells one drawn frame from another: the rings' growth step in eighths of a pixel and
    // their alpha.
    [[nodiscard]] int frameKey(qreal value) const;
    // Takes the value and its frame; true when that frame is not the one shown.
    bool takeValue(qreal value, int frame);
    // The frame of the glow's value at each millisecond of its cycle, worked out on first use.
    [[nodiscard]] int frameAt(qint64 ms);
    // Copies the kept frame of the value taken into the window's backing store and flushes it;
    // false when it is not kept or the window's own painting is needed (see the class comment).
    bool copyFrameToWindow();
    // The part of the dot's square the window shows, in the window's coordinates; empty when a
    // widget stacked above covers some of it, or the dot or one of its parents is native or has
    // an effect.
    [[nodiscard]] QRect uncoveredSquare(const QWidget *top) const;
    // Works out where the square lies in the window and how much of it shows, and watches the
    // widgets that could change that.
    void findRoute();
    // Forgets it: worked out again before the next frame copied to the window.
    void forgetRoute();
    void tick();
    // Starts the tick timer for the next of the screen's frames.
    void scheduleTick();
    // Takes the glow's value of this moment and its frame; true when that frame is not the one shown.
    bool takeValueNow();
    // Shown, in a window on the screen.
    [[nodiscard]] bool canBeSeen() const;
    // Starts the ticks again once the dot can be seen, while it is held, and takes the value of
    // this moment; true when its frame is not the one shown.
    bool resumeTicks();
    // Watches the window for its return to the screen while the ticks wait for it.
    void watchExposure();
    void stopWatchingExposure();

    QPointer<QWidget> m_bell;
    WidgetGlowParams m_params;
    // The glow's frames, as often as the screen shows one, and its time since it started.
    QTimer *m_tick;
    QElapsedTimer m_clock;
    GlowRingImages m_rings;
    QPixmap m_backdrop;
    struct Frame {
        QImage image;
        // Every pixel opaque: the same bytes in a backing store without alpha.
        bool opaque = false;
    };
    QHash<int, Frame> m_frames;
    std::vector<int> m_frameByMs;
    // Where a kept frame goes in the window, while known.
    struct Route {
        QPointer<QWidget> top;
        // The part of the square the window shows, in its coordinates (the same as a region, so
        // that a frame makes none), and the square's top left corner there.
        QRect shown;
        QRegion region;
        QPoint origin;
        bool known = false;
    };
    Route m_route;
    // The widgets watched for the route, besides the bell and the parent (watched all along).
    QList<QPointer<QWidget>> m_routeWatched;
    // The window watched while the ticks wait for it to be on the screen again.
    QPointer<QWindow> m_exposureWatched;
    int m_shownFrame = -1;
    QPointF m_dotOrigin;
    qreal m_value = 0;
    // The frame of m_value, taken with it: a tick reads it once, not again when it paints.
    int m_valueFrame = -1;
    bool m_held = false;
    // The ticks stopped while the dot could not be seen.
    bool m_waiting = false;
    bool m_backdropStale = true;
};

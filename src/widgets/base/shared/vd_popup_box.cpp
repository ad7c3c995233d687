/*
 * Keeps a scrollable column of row widgets in a card that is a child of the anchor's window.
 * Changes to the rows, the width or the height limit, and moves or resizes of the anchor and its
 * parents, lead to reposition(), which measures the rows, sets the scroll bar policy and either
 * places the card at once or starts a size change. place() asks the placement function for the
 * corner and shows the card. The same event filter, installed on the application too, turns mouse
 * presses into the inside and outside signals.
 */
#include "widgets/base/shared/vd_popup_box.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

VDPopupBox::VDPopupBox(QWidget *anchor, const Look &look, Placement placement)
    : QFrame(anchor->window()), m_anchor(anchor), m_look(look), m_placement(std::move(placement))
{
    setObjectName(QStringLiteral("VDPopupBox"));
    setFocusPolicy(Qt::NoFocus);
    // A mouse event the card leaves unhandled stops here instead of passing to its parent window.
    setAttribute(Qt::WA_NoMousePropagation);
    setLayoutDirection(anchor->layoutDirection());
    VDShadowStyle::raised(look.elevation).apply(this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(m_scroll);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(look.padding);
    m_column->setSpacing(look.spacing);
    // This stretch stays the last item, taking up spare height below the rows; appendRows relies
    // on it when it inserts at count() - 1.
    m_column->addStretch(1);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false); // the card paints the rounded fill

    // Opened by a press (a field that takes the focus): that press is not one outside the card.
    m_skipHeldPress = QGuiApplication::mouseButtons() != Qt::NoButton;
    // Presses on unrelated widgets can be seen through an application-wide filter, which the
    // destructor takes off again.
    qApp->installEventFilter(this);
    watchAnchorChain();
    if (look.changeMs > 0) {
        m_change = new QVariantAnimation(this);
        m_change->setDuration(look.changeMs);
        // Fast out, slow in.
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
        m_change->setEasingCurve(curve);
        connect(m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            // place() shows the card, so a step of the change that ran after a hide would bring it
            // back.
            if (isVisible())
                place(v.toSize());
        });
    }
    hide();
}

VDPopupBox::~VDPopupBox()
{
    qApp->removeEventFilter(this);
}

VDPopupBox::Look VDPopupBox::look(qreal radius, int elevation, int padding, int maxHeight)
{
    Look l;
    l.radius = radius;
    l.elevation = elevation;
    l.padding = QMargins(padding, padding, padding, padding);
    l.maxHeight = maxHeight;
    return l;
}

VDPopupBox::Placement VDPopupBox::below(int gap)
{
    return [gap](const QRect &anchor, const QSize &, const QSize &) {
        // QRect::bottom() is the last row inside the rectangle, hence the 1: an anchor at top 10
        // with height 30 has bottom 39, and a gap of 4 puts the card at 44.
        return QPoint(anchor.left(), anchor.bottom() + 1 + gap);
    };
}

bool VDPopupBox::dismiss(QPointer<VDPopupBox> &box)
{
    if (!box)
        return false;
    VDPopupBox *b = box;
    // Cleared before the hide, so that code the hide sets off already finds the caller's pointer
    // empty.
    box = nullptr;
    VDLayoutItems::hideThenDeleteLater(b);
    return true;
}

// The anchor's place in the window depends on each parent in between, so all of them up to the
// window are watched. The old filters come off first, as the chain may have changed.
void VDPopupBox::watchAnchorChain()
{
    for (const auto &o : std::as_const(m_watched))
        if (o)
            o->removeEventFilter(this);
    m_watched.clear();
    for (QWidget *w = m_anchor; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
        if (w->isWindow())
            break;
    }
}

void VDPopupBox::setRows(const QList<QWidget *> &rows)
{
    replaceRowsAfter(0, rows);
}

void VDPopupBox::replaceRowsAfter(int kept, const QList<QWidget *> &rows)
{
    // A count beyond the rows there are drops nothing: 5 of 3 rows becomes 3.
    kept = std::clamp(kept, 0, rowCount());
    for (qsizetype i = kept; i < m_rows.size(); ++i) {
        QWidget *r = m_rows.at(i);
        if (!r)
            continue;
        // Out of the list at once; deleted later, a row may still be handling its own press.
        r->hide();
        m_column->removeWidget(r);
        r->deleteLater();
    }
    m_rows.resize(kept);
    appendRows(rows);
}

void VDPopupBox::appendRows(const QList<QWidget *> &rows)
{
    // A row shown in a shown card lays the column out again; the column is laid out once, when
    // the card is measured below, instead of once for every row.
    m_column->setEnabled(false);
    for (QWidget *r : rows) {
        r->setParent(m_content);
        r->setFocusPolicy(Qt::NoFocus);
        m_column->insertWidget(m_column->count() - 1, r);
        // setParent() hides a widget, so the row has to be shown again.
        r->show();
        m_rows << r;
    }
    m_column->setEnabled(true);
    reposition();
}

void VDPopupBox::setBoxWidth(int width)
{
    m_width = width;
    reposition();
}

// With a card width of 200, no frame, a bar taking 10 and padding of 6 on each side, the result is
// 178. The bar is deducted whether or not it is showing.
int VDPopupBox::narrowestRowWidth() const
{
    if (m_width <= 0)
        return 0;
    const int spacing = m_scroll->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, m_scroll);
    const int bar = m_scroll->verticalScrollBar()->sizeHint().width() + std::max(0, spacing);
    return std::max(0, m_width - 2 * m_scroll->frameWidth() - bar - m_look.padding.left() - m_look.padding.right());
}

void VDPopupBox::setMaxBoxHeight(int height)
{
    m_look.maxHeight = height;
    reposition();
}

void VDPopupBox::reposition()
{
    if (!m_anchor || !parentWidget())
        return;
    QWidget *window = parentWidget();
    // Asked relative to the window, so a hidden parent between the two counts as a hidden anchor.
    const bool anchorShown = m_anchor->isVisibleTo(window) && window->isVisible();
    if (m_rows.isEmpty() || !anchorShown) {
        hide();
        return;
    }
    // Brings the layout up to date before it is measured.
    m_column->activate();
    const int width = m_width > 0 ? m_width : m_anchor->width();
    const QSize content = contentSizeAt(width);
    // Rows that fit never show a scroll bar: one shown while the card was smaller would keep
    // narrowing wrapped rows, and so keep them taller than the card.
    m_scroll->setVerticalScrollBarPolicy(content.height() <= m_look.maxHeight ? Qt::ScrollBarAlwaysOff
                                                                              : Qt::ScrollBarAsNeeded);
    m_content->resize(content);
    const int height = std::max(0, std::min(content.height(), m_look.maxHeight));
    const QSize target(width, height);
    // A change starts from the size last placed, or from the start size before the first
    // placement. With neither valid, the card goes straight to its full size.
    const QSize from = m_placed.isValid() ? m_placed : m_startSize;
    m_target = target;
    if (!m_change || !from.isValid() || from == target) {
        if (m_change)
            m_change->stop();
        place(target);
        return;
    }
    // When the anchor moves during a change, the target is the same: the change runs on
    // undisturbed and just the position is worked out anew below.
    if (m_change->state() != QAbstractAnimation::Running || m_change->endValue().toSize() != target) {
        m_change->stop();
        m_change->setStartValue(from);
        m_change->setEndValue(target);
        m_change->start();
    }
    // This also shows the card, without which the steps of the change would be skipped.
    place(from);
}

int VDPopupBox::contentHeight() const
{
    // Uses the set width, else the anchor's, else the card's own once the anchor is gone.
    return contentSizeAt(m_width > 0 ? m_width : (m_anchor ? m_anchor->width() : width())).height();
}

// Measures once without a scroll bar and, if that is too tall, again with the bar's width taken
// off. With no frame, a limit of 280 and a bar of 10, rows wrapping to 270 high at 200 wide give
// 200 by 270; at 300 high they are measured again at 190 wide.
QSize VDPopupBox::contentSizeAt(int cardWidth) const
{
    // As wide as the card's view, or as its widest row. Rows whose height follows their width (a
    // wrapped text) wrap within the view instead of widening it, and are measured at the width
    // they are laid out at, not at their size hint's.
    const QSize hint = m_column->sizeHint();
    const bool wraps = m_column->hasHeightForWidth();
    const int least = wraps ? m_column->minimumSize().width() : hint.width();
    const auto sizeFor = [this, &hint, wraps, least](int viewWidth) {
        const int w = std::max(viewWidth, least);
        return QSize(w, wraps ? m_column->heightForWidth(w) : hint.height());
    };
    const int view = std::max(0, cardWidth - 2 * m_scroll->frameWidth());
    const QSize whole = sizeFor(view);
    if (whole.height() <= m_look.maxHeight)
        return whole;
    // Taller than the card: the scroll bar takes its width from the rows.
    const int spacing = m_scroll->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, m_scroll);
    const int bar = m_scroll->verticalScrollBar()->sizeHint().width() + std::max(0, spacing);
    return sizeFor(std::max(0, view - bar));
}

void VDPopupBox::place(const QSize &size)
{
    QWidget *window = parentWidget();
    if (!m_anchor || !window)
        return;
    // Window coordinates are also the card's parent coordinates, so the placement's answer can go
    // to setGeometry() unchanged.
    const QRect anchorRect(m_anchor->mapTo(window, QPoint(0, 0)), m_anchor->size());
    const QPoint topLeft = m_placement(anchorRect, window->size(), size);
    setGeometry(QRect(topLeft, size));
    // Remembered as the starting point of the next change.
    m_placed = size;
    show();
    raise();
}

void VDPopupBox::setStartSize(const QSize &size)
{
    m_startSize = size;
}

bool VDPopupBox::isChanging() const
{
    return m_change && m_change->state() == QAbstractAnimation::Running;
}

// Row positions and the bar's value share the content's coordinates. With a view of 280 and a row
// of 40, 240 is left over: a row at 100 above the view scrolls to 94, leaving 6 over it; one at
// 400 below scrolls to 166, leaving 6 under it.
void VDPopupBox::scrollRowIntoView(int index, int margin)
{
    if (index < 0 || index >= m_rows.size() || !m_rows.at(index))
        return;
    QWidget *row = m_rows.at(index);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int viewTop = bar->value();
    const int viewHeight = m_scroll->viewport()->height();
    const int top = row->y();
    const int bottom = top + row->height();
    if (top < viewTop + margin)
        bar->setValue(std::max(0, top - int(0.025 * (viewHeight - row->height()))));
    else if (bottom + margin > viewTop + viewHeight)
        bar->setValue(top - int(0.975 * (viewHeight - row->height())));
}

void VDPopupBox::scrollToTop()
{
    m_scroll->verticalScrollBar()->setValue(0);
}

void VDPopupBox::scrollToBottom()
{
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

bool VDPopupBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        // A press travels up the parents of the widget under the pointer (as a new event each
        // time): report it once.
        const QPoint global = me->globalPosition().toPoint();
        // The press that was held when the card was built goes unreported; the release below ends
        // this.
        if (m_skipHeldPress)
            break;
        if (me->timestamp() == m_lastPressTime && global == m_lastPressAt)
            break;
        m_lastPressTime = me->timestamp();
        m_lastPressAt = global;
        // While the card is hidden, a press counts as outside even at its old place.
        if (isVisible() && rect().contains(mapFromGlobal(global)))
            emit insidePressed();
        else
            emit outsidePressed(global);
        break;
    }
    case QEvent::MouseButtonRelease: m_skipHeldPress = false; break;
    case QEvent::MouseMove:
        // Moves over a row arrive with the row as receiver, so descendants count as the card.
        if (auto *w = qobject_cast<QWidget *>(watched); w && (w == this || isAncestorOf(w)))
            emit pointerMoved();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched != qApp && m_watched.contains(watched))
            reposition();
        break;
    case QEvent::ParentChange:
        // New parents mean a new chain to watch.
        if (watched == m_anchor)
            watchAnchorChain();
        break;
    default: break;
    }
    // The base filter lets the event through, so reporting a press does not consume it.
    return QFrame::eventFilter(watched, event);
}

void VDPopupBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
    p.fillPath(path, styles().colors().backgroundColor);
}

void VDPopupBox::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    // Set before the signal, so that a handler asking isPointerInside() gets the new state.
    m_pointerInside = true;
    emit pointerInsideChanged(true);
}

void VDPopupBox::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    m_pointerInside = false;
    emit pointerInsideChanged(false);
}

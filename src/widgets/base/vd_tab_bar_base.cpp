/*
 * Lays out, paints and handles the mouse for a row of text or glyph tabs, either fixed tabs of
 * equal width or a strip that squeezes its padding and then scrolls. layoutTabs gives positions
 * before scrolling and mirroring, and tabRect turns them into widget coordinates for painting and
 * hit tests. The selected index lives in the controller: a tap sets it there, and its indexChanged
 * signal starts the move of the indicator. Scrolling goes through setOffset, which keeps the
 * offset in range. Without a controller the bar still reports taps but draws no indicator.
 */
#include "vd_tab_bar_base.h"

#include "constants/app_fonts.h"
#include "shared/vd_kit_palette.h"
#include "vd_tab_controller.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_value.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int moveMs = 300;
constexpr qreal dragThreshold = 4;
// The least share of its side padding a strip's tab keeps when the strip is squeezed to fit.
constexpr qreal minPaddingShare = 0.5;

qreal lerp(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}
} // namespace

VDTabBarBase::VDTabBarBase(QStringList labels, VDTabController *controller, std::function<void(int)> onTap,
                           QWidget *parent, VDTabBarStyle style)
    : QWidget(parent), m_labels(std::move(labels)), m_controller(controller), m_onTap(std::move(onTap)),
      m_style(std::move(style)), m_move(new QVariantAnimation(this))
{
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setSizePolicy(m_style.fixedTabs ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_move->setDuration(moveMs);
    m_move->setStartValue(0.0);
    m_move->setEndValue(1.0);
    // The elastic movement needs the plain progress, because indicatorRect bends it with a
    // different curve for each edge.
    m_move->setEasingCurve(m_style.movement == VDTabBarStyle::Movement::slide ? QEasingCurve::InOutCubic
                                                                              : QEasingCurve::Linear);
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
    if (m_controller) {
        // Starting from the selected tab makes indicatorRect return its resting place until the
        // first change.
        m_from = m_controller->index();
        connect(m_controller, &VDTabController::indexChanged, this, &VDTabBarBase::onIndexChanged);
    }
}

QFont VDTabBarBase::labelFont() const
{
    return m_style.iconLabels ? AppFonts::iconFont(m_style.iconSize)
                              : VDKitPalette::font(m_style.fontSize, m_style.fontWeight);
}

// The first call makes the timer, whose presence is what turns tooltips on in setHovered; later
// calls replace the texts and the delay.
void VDTabBarBase::setTabToolTips(QStringList tips, int delayMs)
{
    m_tips = std::move(tips);
    if (!m_tipTimer) {
        m_tipTimer = new QTimer(this);
        m_tipTimer->setSingleShot(true);
        connect(m_tipTimer, &QTimer::timeout, this, &VDTabBarBase::showHoveredTip);
    }
    m_tipTimer->setInterval(delayMs);
}

void VDTabBarBase::setHovered(int index)
{
    if (!VDValue::replaced(m_hovered, index))
        return;
    setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
    if (!m_tipTimer)
        return;
    QToolTip::hideText();
    // Starting a running timer restarts it, so the delay counts from the latest tab entered.
    // value() gives an empty text for an index outside the list, so there may be fewer tips than
    // tabs.
    if (index >= 0 && !m_tips.value(index).isEmpty())
        m_tipTimer->start();
    else
        m_tipTimer->stop();
}

// Uses the tab hovered when the timer fires, and places the tip under the middle of that tab at
// the bar's lower edge.
void VDTabBarBase::showHoveredTip()
{
    const QString tip = m_tips.value(m_hovered);
    if (tip.isEmpty())
        return;
    const QRectF tab = tabRect(m_hovered);
    PlainLabel::showToolTip(mapToGlobal(QPoint(qRound(tab.center().x()), height())), tip, this);
}

QList<qreal> VDTabBarBase::tabWidths(qreal sidePadding) const
{
    const QFontMetricsF metrics(labelFont());
    QList<qreal> widths;
    for (const auto &label : m_labels)
        widths.append(std::ceil(metrics.horizontalAdvance(label)) + sidePadding);
    return widths;
}

// These widths depend on the bar's current width through the fitted padding, so they are worked
// out anew at each call.
QList<qreal> VDTabBarBase::naturalTabWidths() const
{
    return tabWidths(fittedSidePadding());
}

qreal VDTabBarBase::stripExtras() const
{
    return m_style.stripPadding.left() + m_style.leadingSpace + m_style.trailingSpace + m_style.stripPadding.right();
}

// Shares the room left beside the texts among the tabs, between half and the whole of the styled
// padding. In a 300-wide bar without extras, three tabs with a padding of 28 and 240 of text get
// 20 each. With 150 of text they keep 28; with 270 they stop at 14, and the content of 312
// scrolls.
qreal VDTabBarBase::fittedSidePadding() const
{
    const qreal full = m_style.labelPadding.left() + m_style.labelPadding.right();
    if (m_style.fixedTabs || m_labels.isEmpty() || full <= 0)
        return full;
    qreal text = 0;
    // Asks for the widths with no padding; naturalTabWidths would call back into this method
    // without end.
    for (const qreal w : tabWidths(0))
        text += w;
    const qreal each = (width() - stripExtras() - text) / m_labels.size();
    // Rounded down so that the tabs' sum does not pass the bar's width.
    return std::clamp(std::floor(each), full * minPaddingShare, full);
}

// Shrinks left and right in the same proportion and leaves top and bottom alone: 14 and 14 become
// 10 and 10 when the fitted sum is 20. A zero sum returns early, before the division.
QMarginsF VDTabBarBase::fittedLabelPadding() const
{
    const QMarginsF padding(m_style.labelPadding);
    const qreal full = padding.left() + padding.right();
    if (full <= 0)
        return padding;
    const qreal scale = fittedSidePadding() / full;
    return QMarginsF(padding.left() * scale, padding.top(), padding.right() * scale, padding.bottom());
}

// Positions run from the left, as if unscrolled and left to right; contentWidth must add up the
// same parts, because the scroll limit comes from it.
QList<QRectF> VDTabBarBase::layoutTabs() const
{
    const QList<qreal> widths = naturalTabWidths();
    const qreal barHeight = height() - m_style.stripPadding.top() - m_style.stripPadding.bottom();
    const qreal tabHeight = m_style.tabHeight ? *m_style.tabHeight : barHeight;
    // Centres the tabs in the bar: a tab height of 30 in a bar of 36 starts 3 down.
    const qreal top = m_style.stripPadding.top() + (barHeight - tabHeight) / 2.0;
    QList<QRectF> rects;
    if (m_style.fixedTabs) {
        // Without a set width each fixed tab is as wide as the widest one; a set width of 300
        // gives four tabs 75 each.
        qreal each = widths.isEmpty() ? 0 : *std::max_element(widths.begin(), widths.end());
        if (m_style.width && !widths.isEmpty())
            each = static_cast<qreal>(*m_style.width) / widths.size();
        for (int i = 0; i < widths.size(); ++i)
            rects.append(QRectF(i * each, top, each, tabHeight));
        return rects;
    }
    qreal x = m_style.stripPadding.left() + m_style.leadingSpace;
    for (const qreal w : widths) {
        rects.append(QRectF(x, top, w, tabHeight));
        x += w;
    }
    return rects;
}

qreal VDTabBarBase::contentWidth() const
{
    if (m_style.fixedTabs) {
        if (m_style.width)
            return *m_style.width;
        const QList<qreal> widths = naturalTabWidths();
        return widths.isEmpty() ? 0 : *std::max_element(widths.begin(), widths.end()) * widths.size();
    }
    qreal total = stripExtras();
    for (const qreal w : naturalTabWidths())
        total += w;
    return total;
}

// Scrolls first and mirrors afterwards. In a 300-wide bar scrolled by 20, a tab at 0 to 80 moves
// to -20 to 60, and right to left it lies at 240 to 320. An index out of range gives an empty
// rectangle.
QRectF VDTabBarBase::tabRect(int index) const
{
    const QList<QRectF> rects = layoutTabs();
    if (index < 0 || index >= rects.size())
        return {};
    QRectF r = rects[index].translated(-m_offset, 0);
    if (layoutDirection() == Qt::RightToLeft)
        r.moveLeft(width() - r.right());
    return r;
}

// A pill fills the whole tab; an underline takes only a strip along its bottom edge.
QRectF VDTabBarBase::markRect(const QRectF &tab) const
{
    if (m_style.indicator == VDTabBarStyle::Indicator::pill)
        return tab;
    return QRectF(tab.left(), tab.bottom() - m_style.indicatorThickness, tab.width(), m_style.indicatorThickness);
}

// Both ends are computed from the present layout at each call, so scrolling or resizing during a
// move does not leave the mark behind.
QRectF VDTabBarBase::indicatorRect() const
{
    if (!m_controller || tabCount() == 0)
        return {};
    const QRectF to = markRect(tabRect(m_controller->index()));
    if (m_progress >= 1.0 || m_from == m_controller->index())
        return to;
    const QRectF from = markRect(tabRect(m_from));
    if (m_style.movement == VDTabBarStyle::Movement::slide)
        return QRectF(QPointF(lerp(from.left(), to.left(), m_progress), to.top()),
                      QPointF(lerp(from.right(), to.right(), m_progress), to.bottom()));
    // Elastic: the leading edge runs ahead, the trailing edge follows, so the mark stretches
    // over the way and settles on the new tab.
    const qreal fast = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_progress);
    const qreal slow = QEasingCurve(QEasingCurve::InCubic).valueForProgress(m_progress);
    // The leading edge is the right one when moving right and the left one otherwise. Going from
    // 0–80 to 100–180, halfway through the curves give 0.875 and 0.125, so the mark spans 12.5 to
    // 167.5.
    const bool rightward = to.left() > from.left();
    const qreal left = lerp(from.left(), to.left(), rightward ? slow : fast);
    const qreal right = lerp(from.right(), to.right(), rightward ? fast : slow);
    return QRectF(QPointF(left, to.top()), QPointF(right, to.bottom()));
}

QColor VDTabBarBase::labelColor(int index) const
{
    return m_controller && m_controller->index() == index ? m_style.selectedLabel : m_style.unselectedLabel;
}

// A strip's hint uses the whole padding, not the fitted one: the fitted padding depends on the
// current width, so a squeezed bar would ask for no more than it has.
QSize VDTabBarBase::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    int h = m_style.height ? *m_style.height
                           : static_cast<int>(std::ceil(metrics.height())) + m_style.labelPadding.top()
                                 + m_style.labelPadding.bottom();
    if (m_style.tabHeight)
        h = std::max(h, *m_style.tabHeight);
    h += m_style.stripPadding.top() + m_style.stripPadding.bottom();
    // The width the tabs take with their whole padding.
    qreal w = 0;
    if (m_style.fixedTabs) {
        w = contentWidth();
    } else {
        w = stripExtras();
        for (const qreal tab : tabWidths(m_style.labelPadding.left() + m_style.labelPadding.right()))
            w += tab;
    }
    return {static_cast<int>(std::ceil(w)), h};
}

// A strip may shrink to any width because it can squeeze and scroll; fixed tabs can do neither.
QSize VDTabBarBase::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return m_style.fixedTabs ? hint : QSize(0, hint.height());
}

// Painted from back to front: background, line, hover, indicator, then labels. The indicator
// therefore covers the hover colour on the selected tab, and the labels stay on top.
void VDTabBarBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_style.fixedTabs && m_style.background.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_style.background);
        const qreal r = std::min(m_style.backgroundRadius, height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }
    if (m_style.lineHeight > 0 && m_style.lineColor.isValid())
        painter.fillRect(QRectF(0, height() - m_style.lineHeight, width(), m_style.lineHeight), m_style.lineColor);
    if (m_hovered >= 0 && m_style.hoverColor.isValid()) {
        const QRectF tab = tabRect(m_hovered);
        const qreal r = std::min(m_style.indicatorRadius, tab.height() / 2.0);
        VDKitPainters::fillRoundedRect(painter, tab, r, m_style.hoverColor);
    }
    const QRectF mark = indicatorRect();
    if (!mark.isEmpty()) {
        const qreal r = std::min(m_style.indicatorRadius, mark.height() / 2.0);
        VDKitPainters::fillRoundedRect(painter, mark, r, m_style.indicatorColor);
    }
    painter.setFont(labelFont());
    for (int i = 0; i < tabCount(); ++i) {
        const PaintedLabel label = paintedLabel(i);
        if (label.text.isEmpty())
            continue;
        painter.setPen(labelColor(i));
        // Centred in the padded box but never cut by it: a fixed tab height may leave the box
        // lower than the font, and the descenders still show.
        painter.drawText(label.rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, label.text);
    }
}

// Gives the text to draw and where. A label that fits within the bar comes back whole even if it
// is wider than its padded box; one cut by the bar's edge is shortened, and one wholly outside
// comes back empty.
VDTabBarBase::PaintedLabel VDTabBarBase::paintedLabel(int index) const
{
    if (index < 0 || index >= tabCount())
        return {};
    const QFontMetricsF metrics(labelFont());
    const QRectF box = tabRect(index).marginsRemoved(fittedLabelPadding());
    const QString &text = m_labels[index];
    const qreal advance = metrics.horizontalAdvance(text);
    const QRectF whole(box.center().x() - advance / 2, box.top(), advance, box.height());
    if (whole.left() >= 0 && whole.right() <= width())
        return {text, whole};
    // The edge of the bar cuts the label: what fits of it, elided where the edge is.
    const qreal left = std::max<qreal>(0, whole.left());
    const qreal right = std::min<qreal>(width(), whole.right());
    if (right <= left)
        return {};
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Where the cut falls in reading order: at the label's end when the bar's far edge cuts it.
    const bool cutAtEnd = rtl ? whole.left() < 0 : whole.right() > width();
    // In a 300-wide bar read left to right, a label at 280 to 340 has 20 left and loses its end;
    // one at -40 to 60 has 60 left and loses its beginning.
    const QString shown = metrics.elidedText(text, cutAtEnd ? Qt::ElideRight : Qt::ElideLeft, right - left);
    // A lone ellipsis tells the reader nothing, so the label is left out.
    if (shown.isEmpty() || shown == QString(QChar(0x2026)))
        return {};
    const qreal shownAdvance = metrics.horizontalAdvance(shown);
    // The shortened text can be narrower than its room, so it is held against the side that is not
    // cut.
    const qreal x = whole.left() < 0 ? right - shownAdvance : left;
    return {shown, QRectF(x, box.top(), shownAdvance, box.height())};
}

// Only the horizontal position counts. The right edge is excluded, so a point on the border of two
// tabs belongs to one of them; the leading space and the room after the last tab give -1.
int VDTabBarBase::tabAt(const QPointF &pos) const
{
    for (int i = 0; i < tabCount(); ++i) {
        const QRectF r = tabRect(i);
        if (pos.x() >= r.left() && pos.x() < r.right())
            return i;
    }
    return -1;
}

void VDTabBarBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Only remembers the start. The tab is chosen on release, when it is known whether the press
    // became a drag.
    m_pressAt = event->position();
    m_pressOffset = m_offset;
    m_dragged = false;
}

void VDTabBarBase::mouseMoveEvent(QMouseEvent *event)
{
    // While a strip is pressed the hover stays as it is. Once past the threshold the press remains
    // a drag until release, even if the pointer comes back.
    if (m_pressAt && !m_style.fixedTabs) {
        qreal dx = event->position().x() - m_pressAt->x();
        if (std::abs(dx) > dragThreshold)
            m_dragged = true;
        if (m_dragged) {
            if (layoutDirection() == Qt::RightToLeft)
                dx = -dx;
            // Measured from the offset at the press, not step by step: from 50, a pull of 30 to
            // the left gives 80. Right to left the sign was turned above, because the offset grows
            // the other way.
            setOffset(m_pressOffset - dx);
        }
        return;
    }
    setHovered(tabAt(event->position()));
}

void VDTabBarBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt)
        return QWidget::mouseReleaseEvent(event);
    // The press is cleared before any callback runs. A drag ends here without choosing a tab.
    const bool dragged = m_dragged;
    m_pressAt.reset();
    m_dragged = false;
    if (dragged)
        return;
    const int index = tabAt(event->position());
    if (index < 0)
        return;
    // The controller goes first, so the callback finds the new index already set. The callback
    // also runs for a tap on the selected tab.
    if (m_controller)
        m_controller->setIndex(index);
    if (m_onTap)
        m_onTap(index);
}

void VDTabBarBase::wheelEvent(QWheelEvent *event)
{
    if (m_style.fixedTabs)
        return QWidget::wheelEvent(event);
    const QPoint delta = event->angleDelta();
    // Sideways movement wins over vertical. A usual wheel notch of 120 scrolls by 60, and turning
    // the wheel away goes back towards the start.
    setOffset(m_offset - (delta.x() != 0 ? delta.x() : delta.y()) / 2.0);
    event->accept();
}

void VDTabBarBase::leaveEvent(QEvent *event)
{
    // Also stops a waiting tooltip, since setHovered finds no tip for -1.
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void VDTabBarBase::resizeEvent(QResizeEvent *event)
{
    // A wider bar lowers the scroll limit, so the old offset is clamped again before the selected
    // tab is brought into view.
    setOffset(m_offset);
    if (m_controller)
        ensureVisible(m_controller->index());
    QWidget::resizeEvent(event);
}

void VDTabBarBase::showEvent(QShowEvent *event)
{
    // An index chosen before the bar was shown may have been placed for another width.
    if (m_controller)
        ensureVisible(m_controller->index());
    QWidget::showEvent(event);
}

void VDTabBarBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    if (event->type() == QEvent::FontChange && m_controller) {
        // Another font can change the tabs' widths, and with them the scroll limit.
        setOffset(m_offset);
        ensureVisible(m_controller->index());
    }
    QWidget::changeEvent(event);
}

void VDTabBarBase::onIndexChanged(int index, int previous)
{
    m_from = previous;
    m_progress = 0;
    ensureVisible(index);
    // start() does nothing on a running animation, so it is stopped first. A change during a move
    // thus begins again at the previous tab, not where the mark had got to.
    m_move->stop();
    m_move->start();
}

// All scrolling ends here. Content that fits gives a limit of 0 and so an offset of 0; an
// unchanged offset causes no repaint.
void VDTabBarBase::setOffset(qreal offset)
{
    const qreal maxOffset = std::max(0.0, contentWidth() - width());
    const qreal clamped = std::clamp(offset, 0.0, maxOffset);
    if (!VDValue::replaced(m_offset, clamped))
        return;
    update();
}

// Scrolls by the least amount needed, comparing unscrolled positions with the visible span. In a
// 300-wide bar at offset 0, a tab at 320 to 400 moves the offset to 100; a tab already in full
// view moves nothing.
void VDTabBarBase::ensureVisible(int index)
{
    const QList<QRectF> rects = layoutTabs();
    if (index < 0 || index >= rects.size() || m_style.fixedTabs)
        return;
    const QRectF r = rects[index];
    if (r.left() < m_offset)
        setOffset(r.left());
    else if (r.right() > m_offset + width())
        setOffset(r.right() - width());
}

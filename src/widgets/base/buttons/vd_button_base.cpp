/*
 * Handles the input, state and shape painting shared by the painted buttons. Hover, focus, press
 * and enabled state are gathered by currentState() and turned by the subclass's resolveLook() into
 * a look. paintEvent() draws that look in the button's outline, and the subclass then paints its
 * content on top. Mouse and keyboard activation both end in clicked(), which runs the stored
 * callback.
 */
#include "widgets/base/buttons/vd_button_base.h"

#include "widgets/base/banded_fill.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

VDButtonBase::VDButtonBase(QWidget *parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    updateCursor();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

void VDButtonBase::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    // An empty function disables the button, so changing the callback can also change the cursor
    // and focus policy through changeEvent().
    setEnabled(static_cast<bool>(m_onPressed));
}

void VDButtonBase::setCorners(VDButtonCorners corners, qreal radius)
{
    m_corners = corners;
    m_radius = radius;
    update();
}

VDButtonState VDButtonBase::currentState() const
{
    // A disabled button reports no hover, focus or press, though m_hovered goes on tracking the
    // pointer.
    return {isEnabled(), isEnabled() && m_hovered, isEnabled() && hasFocus(), isEnabled() && isDown()};
}

bool VDButtonBase::roundLeft() const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (m_corners) {
    case VDButtonCorners::All: return true;
    case VDButtonCorners::None: return false;
    // Start is the left side in a left-to-right layout and the right side in a right-to-left one.
    case VDButtonCorners::Start: return !rtl;
    case VDButtonCorners::End: return rtl;
    }
    return true;
}

bool VDButtonBase::roundRight() const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (m_corners) {
    case VDButtonCorners::All: return true;
    case VDButtonCorners::None: return false;
    case VDButtonCorners::Start: return rtl;
    case VDButtonCorners::End: return !rtl;
    }
    return true;
}

void VDButtonBase::setEnabledCursor(Qt::CursorShape shape)
{
    m_enabledCursor = shape;
    updateCursor();
}

// Traces the outline clockwise from the top left; a side that is not rounded gets radius 0 and
// square corners.
static QPainterPath buttonPath(const QRectF &r, qreal radius, bool left, bool right)
{
    // The radius is capped at half the shorter side: the default 1000 becomes 17 on a 34 by 34
    // button, a circle, and 20 on 120 by 40, a pill.
    const qreal rad = std::min(radius, std::min(r.width(), r.height()) / 2.0);
    QPainterPath path;
    const qreal l = left ? rad : 0, rr = right ? rad : 0;
    path.moveTo(r.left() + l, r.top());
    path.lineTo(r.right() - rr, r.top());
    if (rr > 0)
        path.arcTo(QRectF(r.right() - 2 * rr, r.top(), 2 * rr, 2 * rr), 90, -90);
    path.lineTo(r.right(), r.bottom() - rr);
    if (rr > 0)
        path.arcTo(QRectF(r.right() - 2 * rr, r.bottom() - 2 * rr, 2 * rr, 2 * rr), 0, -90);
    path.lineTo(r.left() + l, r.bottom());
    if (l > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * l, 2 * l, 2 * l), 270, -90);
    path.lineTo(r.left(), r.top() + l);
    if (l > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * l, 2 * l), 180, -90);
    path.closeSubpath();
    return path;
}

void VDButtonBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A painter takes the application's direction; the button's own one decides here.
    p.setLayoutDirection(layoutDirection());
    p.setRenderHint(QPainter::Antialiasing);
    const VDButtonLook look = currentLook();
    const QRect r = buttonRect();
    // A stroke is centred on its path, so moving the path in by half the width keeps the border
    // within the rectangle: a width of 2 insets by 1.
    const qreal inset = look.border.isValid() && look.borderWidth > 0 ? look.borderWidth / 2.0 : 0;
    const QPainterPath path =
        buttonPath(QRectF(r).adjusted(inset, inset, -inset, -inset), m_radius, roundLeft(), roundRight());
    // The control points enclose the whole path, so these bounds cannot cut off part of the fill.
    const QRectF bounds = path.controlPointRect();
    if (look.background.isValid() && look.background.alpha() > 0)
        fillInBands(&p, bounds, [&p, &path, &look] { p.fillPath(path, look.background); });
    if (look.tint.isValid() && look.tint.alpha() > 0)
        fillInBands(&p, bounds, [&p, &path, &look] { p.fillPath(path, look.tint); });
    if (inset > 0) {
        p.setPen(QPen(look.border, look.borderWidth));
        p.drawPath(path);
    }
    paintContent(p, r, look);
}

void VDButtonBase::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // Checking the flag first makes hoverChanged report real changes only.
    if (!m_hovered) {
        m_hovered = true;
        update();
        emit hoverChanged(true);
    }
}

void VDButtonBase::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (m_hovered) {
        m_hovered = false;
        update();
        emit hoverChanged(false);
    }
}

void VDButtonBase::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    emit focusChanged(true);
}

void VDButtonBase::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    emit focusChanged(false);
}

void VDButtonBase::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateCursor();
        setFocusPolicy(isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
    }
    // Start and end swap sides, so the corners need a repaint and hand-placed children a new
    // position.
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
        placeChildren();
    }
}

void VDButtonBase::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeChildren();
}

void VDButtonBase::keyPressEvent(QKeyEvent *event)
{
    // Enter activates like Space, as on every other pressable row of the app.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && isEnabled()) {
        // click() emits clicked(), so the key takes the same route to the callback as the mouse.
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool VDButtonBase::hitButton(const QPoint &pos) const
{
    // Clicks outside buttonRect() do not press the button, which leaves that area to a subclass's
    // trailing component.
    return buttonRect().contains(pos);
}

void VDButtonBase::updateCursor()
{
    setCursor(isEnabled() ? m_enabledCursor : Qt::ForbiddenCursor);
}

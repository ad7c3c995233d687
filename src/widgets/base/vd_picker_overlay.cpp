/*
 * Covers its parent with a blurred picture of it and sets a panel beside the anchor. The first
 * showing takes the picture, then placePanel() fits the layer to the parent and the panel to
 * panelRect(); a resize of the parent places both again. A press outside the panel goes to the
 * subclass through tappedOutside().
 */
#include "vd_picker_overlay.h"

#include "backdrop_blur.h"
#include "constants/app_styles.h"
#include "functions/popup_layout.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double blurSigma = 0.25;
}

VDPickerOverlay::VDPickerOverlay(QWidget *anchor, QSize panelSize, QWidget *parent)
    : QWidget(parent), m_anchor(anchor), m_panelSize(panelSize), m_panel(new QWidget(this))
{
    m_panel->setObjectName(QStringLiteral("pickerPanel"));
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

bool VDPickerOverlay::anchorShown() const
{
    return m_anchor && m_anchor->isVisible() && m_anchor->width() > 0 && m_anchor->height() > 0
           && m_anchor->window() == window();
}

QRect VDPickerOverlay::panelRect() const
{
    // The empty rectangle makes placePanel() shrink the panel to no size while there is no anchor
    // to stand beside.
    if (!anchorShown())
        return {};
    const QPoint topLeft = m_anchor->mapTo(parentWidget() ? parentWidget() : window(), QPoint(0, 0));
    const QSize screen = size();
    const BoxPosition edges =
        getBoxPosition(QSizeF(m_panelSize), QSizeF(screen), QPointF(topLeft), QSizeF(m_anchor->size()));
    const QMargins shift = edgeShift();
    const qreal w = m_panelSize.width();
    const qreal h = m_panelSize.height();
    // Each axis comes with a near or a far edge, and the far one is read whenever the near one is
    // unset. A far edge is a distance from the opposite side: with a screen 800 wide, a right edge
    // of 50 and a panel of 200, left is 550. A right shift of 10 makes it 560, further outward.
    const qreal left = edges.left ? *edges.left - shift.left() : screen.width() - (*edges.right - shift.right()) - w;
    const qreal top = edges.top ? *edges.top - shift.top() : screen.height() - (*edges.bottom - shift.bottom()) - h;
    return QRect(qRound(left), qRound(top), qRound(w), qRound(h));
}

void VDPickerOverlay::placePanel()
{
    // The layer is resized first, because panelRect() measures against the layer's own size.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    m_panel->setGeometry(panelRect());
}

bool VDPickerOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placePanel();
    return QWidget::eventFilter(watched, event);
}

void VDPickerOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (parentWidget() && m_backdrop.isNull() && !m_capturing) {
        // The capture hides and shows this layer again: take it once.
        m_capturing = true;
        m_backdrop = BackdropBlur::snapshot(parentWidget(), blurSigma, this);
        m_capturing = false;
    }
    placePanel();
    raise();
}

void VDPickerOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BackdropBlur::paint(painter, rect(), m_backdrop, AppColors::withOpacity(styles().colors().textColor, 0.1));
}

void VDPickerOverlay::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        tappedOutside();
        // The event stays accepted, so the press does not travel on to the parent.
        return;
    }
    QWidget::mousePressEvent(event);
}

#include "shell_side_bar_button.h"

#include "presentations/root/shell_styles.h"

#include <QPainter>
#include <QPainterPath>

using namespace ShellStyles;

ShellSideBarButton::ShellSideBarButton(const QString &glyph, const QString &label, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShellSideBarButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize ShellSideBarButton::sizeHint() const
{
    return {buttonWidth, 64};
}

void ShellSideBarButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ShellSideBarButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ShellSideBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = Qt::transparent;
    if (m_selected)
        fill = withOpacity(accentColor(), 0.12);
    else if (isDown())
        fill = withOpacity(textColor(), 0.075);
    else if (m_hovered)
        fill = withOpacity(textColor(), 0.05);
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(box, 10, 10);
        painter.fillPath(path, fill);
    }
    const QColor ink = m_selected ? accentColor() : textColor();
    painter.setPen(ink);
    painter.setFont(iconFont(24));
    painter.drawText(QRectF(0, 8, width(), 28), Qt::AlignCenter, m_glyph);
    QFont label = font();
    label.setPixelSize(12);
    label.setWeight(m_selected ? QFont::DemiBold : QFont::Normal);
    painter.setFont(label);
    const QString elided = QFontMetrics(label).elidedText(text(), Qt::ElideRight, width() - 8);
    painter.drawText(QRectF(4, 38, width() - 8, 20), Qt::AlignCenter, elided);
}

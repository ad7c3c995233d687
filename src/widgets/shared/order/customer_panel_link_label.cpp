/*
 * Holds a text that is either selectable or a link, depending on whether an action is stored. The
 * mouse handlers keep the hover and press flags and then call restyle(), which turns them into
 * underline and colour, so a change to either flag needs that call to be seen.
 */
#include "customer_panel_link_label.h"

#include "constants/app_styles.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QMouseEvent>

CustomerPanelLinkLabel::CustomerPanelLinkLabel(const QString &text, QColor color, int weight, qreal size,
                                               QWidget *parent)
    : QLabel(parent), m_color(std::move(color)), m_weight(weight), m_size(size)
{
    PlainLabel::keepPlain(this);
    setText(text);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    restyle();
}

void CustomerPanelLinkLabel::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    // A link takes the clicks; plain text stays selectable.
    setTextInteractionFlags(m_onPressed ? Qt::NoTextInteraction : Qt::TextSelectableByMouse);
    // isHighlighted() looks at the flags alone, so they are cleared here; otherwise a label that
    // loses its action under the pointer would stay lit.
    if (!m_onPressed)
        m_hovered = m_pressed = false;
    restyle();
}

void CustomerPanelLinkLabel::press()
{
    if (m_onPressed)
        m_onPressed();
}

void CustomerPanelLinkLabel::enterEvent(QEnterEvent *event)
{
    m_hovered = isLink();
    restyle();
    QLabel::enterEvent(event);
}

void CustomerPanelLinkLabel::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    restyle();
    QLabel::leaveEvent(event);
}

void CustomerPanelLinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (isLink() && event->button() == Qt::LeftButton) {
        m_pressed = true;
        restyle();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CustomerPanelLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // m_pressed ties the release to a press that began on this label; letting go outside rect()
    // then cancels the click.
    if (isLink() && event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        restyle();
        if (rect().contains(event->position().toPoint())) {
            // The action may take this label away with its panel.
            const std::function<void()> action = m_onPressed;
            // Nothing after this call may touch a member.
            action();
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CustomerPanelLinkLabel::restyle()
{
    const bool lit = isHighlighted();
    QFont font = AppTextStyle{m_color, m_weight, m_size}.font();
    font.setUnderline(lit);
    setFont(font);
    VDKitPalette::setTextColor(this, lit ? styles().colors().accentColor : m_color);
}

/*
 * Draws a fixed-width button with a glyph above a one-line caption, both centred as one block in
 * whatever height the layout gives. The selected flag affects only colours, chosen in resolveLook
 * and handed to paintContent as a look. The size hint and the painting measure the same caption
 * font, so the two must change together.
 */
#include "widgets/custom/sidebar_icon_button.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

using namespace VDKitPalette;

namespace {
constexpr int kSidebarIconSize = 24;
constexpr int kGap = 6;
constexpr int kVerticalPadding = 4;
constexpr int kTooltipOffset = 58;
QFont captionFont()
{
    return VDKitPalette::font(AppTypeScale::iconCaption, 500, 0.75);
}
} // namespace

SideBarIconButton::SideBarIconButton(const QString &iconGlyph, const QString &label, std::function<void()> onTap,
                                     bool isSelected, const std::optional<QString> &tooltip, QWidget *parent)
    : VDButtonBase(parent), m_glyph(iconGlyph), m_label(label), m_selected(isSelected),
      m_tooltip(tooltip.value_or(QString()))
{
    setObjectName(QStringLiteral("SideBarIconButton"));
    setCorners(VDButtonCorners::All, 10);
    setText(label);
    setCheckable(false);
    setFixedWidth(buttonWidth);
    // The height may grow with the layout, which is why paintContent centres its content instead
    // of starting at the top.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setOnPressed(std::move(onTap));
}

void SideBarIconButton::setSelected(bool selected)
{
    m_selected = selected;
    // A repaint is enough, since no size here depends on the selection.
    update();
}

QSize SideBarIconButton::sizeHint() const
{
    const QFontMetrics fm(captionFont());
    return {buttonWidth, 2 * kVerticalPadding + kSidebarIconSize + kGap + fm.height() + 8};
}

VDButtonLook SideBarIconButton::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    look.background = m_selected ? styles().colors().accentColor : QColor(Qt::transparent);
    // Pressed is tested first, so it wins when the button is also hovered or focused; with none of
    // these the tint keeps its default.
    if (state.pressed)
        look.tint = AppColors::withOpacity(styles().colors().accentColor, 0.3);
    else if (state.hovered || state.focused)
        look.tint = AppColors::withOpacity(styles().colors().accentColor, 0.2);
    look.foreground = m_selected ? styles().colors().lightTextColor : styles().colors().mutedTextColor;
    look.icon = look.foreground;
    return look;
}

void SideBarIconButton::paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look)
{
    const QFont caption = captionFont();
    const QFontMetrics fm(caption);
    const int contentHeight = kSidebarIconSize + kGap + fm.height();
    // The padding is a floor for short buttons: with a 14 high caption the block is 44, so a
    // height of 80 starts it 18 down, while 48 would give 2 and is raised to 4.
    const int top = rect.top() + std::max(kVerticalPadding, (rect.height() - contentHeight) / 2);
    painter.setPen(look.icon);
    painter.setFont(iconFont(kSidebarIconSize));
    painter.drawText(QRect(rect.left(), top, rect.width(), kSidebarIconSize), Qt::AlignCenter, m_glyph);
    painter.setPen(look.foreground);
    painter.setFont(caption);
    painter.drawText(QRect(rect.left() + 2, top + kSidebarIconSize + kGap, rect.width() - 4, fm.height()),
                     Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(m_label, Qt::ElideRight, rect.width() - 4));
}

bool SideBarIconButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!m_tooltip.isEmpty())
            PlainLabel::showToolTip(mapToGlobal(QPoint(width() / 2, height() / 2 + kTooltipOffset)), m_tooltip, this);
        // The event counts as handled even without a tooltip text, so it goes neither to the base
        // class nor on to the parent widget.
        return true;
    }
    return VDButtonBase::event(event);
}

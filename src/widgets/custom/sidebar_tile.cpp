/*
 * Lays out a row from a fixed leading pad, an optional icon that is a real child widget, and a
 * title and trailing text that are painted. titleStart ties the two together: it reserves the
 * icon's room for both the size hints and the painting, while placeChildren puts the icon into
 * that room. Selection changes the title's weight as well as the colours, so it affects measuring
 * too. Right-to-left layouts mirror the icon and the texts.
 */
#include "widgets/custom/sidebar_tile.h"

#include "widgets/base/leading_text.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QEvent>
#include <QPainter>

using namespace VDKitPalette;

namespace {
constexpr int kOuterGap = 2; // above and below the button
constexpr int kPadH = 16;    // density 2 horizontally
constexpr int kPadV = 10;    // density 1.5 vertically
constexpr int kIconGap = 10;
constexpr int kTrailingGap = 6;
} // namespace

SideBarTile::SideBarTile(const QString &title, bool isSelected, std::function<void()> onTap, QWidget *parent)
    : VDButtonBase(parent), m_title(title), m_selected(isSelected)
{
    setObjectName(QStringLiteral("SideBarTile"));
    setCorners(VDButtonCorners::All, 1000);
    setText(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnPressed(std::move(onTap));
}

void SideBarTile::setIcon(QWidget *icon, std::optional<int> iconSize)
{
    // Passing the current icon again keeps it, for instance to change only its size; a different
    // one, or null, disposes of the old icon once control returns to the event loop.
    if (m_icon && m_icon != icon)
        m_icon->deleteLater();
    m_icon = icon;
    m_iconSize = iconSize;
    if (icon) {
        // The tile becomes the icon's owner. Reparenting hides a widget, hence the show below, and
        // mouse events pass through it so that the button under it still gets hover and clicks.
        icon->setParent(this);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->show();
    }
    updateGeometry();
    placeChildren();
}

void SideBarTile::setTrailingText(const QString &trailing)
{
    m_trailing = trailing;
    updateGeometry();
    update();
}

void SideBarTile::setSelected(bool selected)
{
    m_selected = selected;
    // The title goes from weight 400 to 500 or back, which can change its width and so the size
    // hint; placeChildren then recolours the icon.
    updateGeometry();
    placeChildren();
    update();
}

QFont SideBarTile::titleFont() const
{
    return VDKitPalette::font(AppTypeScale::control, m_selected ? 500 : 400);
}

QSize SideBarTile::iconBox() const
{
    if (!m_icon)
        return {};
    if (m_iconSize)
        return {*m_iconSize, *m_iconSize};
    return m_icon->sizeHint();
}

int SideBarTile::titleStart() const
{
    // With an icon 20 wide the title starts at 16 + 20 + 10 = 46; without one it starts at 16.
    return kPadH + (m_icon ? iconBox().width() + kIconGap : 0);
}

QRect SideBarTile::buttonRect() const
{
    return rect().adjusted(0, kOuterGap, 0, -kOuterGap);
}

QSize SideBarTile::sizeHint() const
{
    const QFontMetrics fm(titleFont());
    int w = titleStart() + fm.horizontalAdvance(m_title) + kPadH;
    if (!m_trailing.isEmpty())
        w += kTrailingGap + fm.horizontalAdvance(m_trailing);
    // The taller of text and icon sets the height: a 20 high font with a 24 high icon gives 24 +
    // 20 + 4 = 48.
    const int h = std::max(fm.height(), iconBox().height()) + 2 * kPadV + 2 * kOuterGap;
    return {w, h};
}

QSize SideBarTile::minimumSizeHint() const
{
    // The title's width is left out, so a layout may make the tile narrower than its text.
    return {titleStart() + kPadH, sizeHint().height()};
}

VDButtonLook SideBarTile::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    const bool washed = state.hovered || state.focused;
    look.background = m_selected ? AppColors::withOpacity(styles().colors().accentColor, 0.2)
                                 : (washed ? AppColors::withOpacity(styles().colors().accentColor, 0.1)
                                           : styles().colors().backgroundColor);
    look.tint = washed ? AppColors::withOpacity(styles().colors().accentColor, 0.1) : QColor(Qt::transparent);
    look.foreground = m_selected ? styles().colors().accentColor : styles().colors().textColor;
    look.icon = look.foreground;
    return look;
}

void SideBarTile::paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QFont f = titleFont();
    const QFontMetrics fm(f);
    const int start = titleStart();
    const int trailingWidth = m_trailing.isEmpty() ? 0 : kTrailingGap + fm.horizontalAdvance(m_trailing);
    // The trailing text's width is added to the end inset, so a long title can't take its room;
    // the returned rectangle then anchors that text right after the title.
    const QRect titleRect =
        LeadingText::paint(painter, rect, start, kPadH + trailingWidth, m_title, f, look.foreground, rtl);
    if (!m_trailing.isEmpty()) {
        const int tw = trailingWidth - kTrailingGap;
        // QRect::right() is the last pixel inside, so one is added: a title covering 46 to 145
        // puts the trailing text at 152.
        const QRect r(rtl ? titleRect.left() - kTrailingGap - tw : titleRect.right() + 1 + kTrailingGap, rect.top(), tw,
                      rect.height());
        painter.drawText(r, Qt::AlignCenter, m_trailing);
    }
}

void SideBarTile::placeChildren()
{
    if (!m_icon)
        return;
    VDKitPalette::setTextColor(m_icon, m_selected ? styles().colors().accentColor : styles().colors().textColor);
    const QSize box = iconBox();
    const QRect r = buttonRect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a 200 wide right-to-left tile a 20 wide icon lands at 200 - 16 - 20 = 164, the mirror of
    // 16.
    const int x = rtl ? r.right() + 1 - kPadH - box.width() : r.left() + kPadH;
    m_icon->setGeometry(x, r.top() + (r.height() - box.height()) / 2, box.width(), box.height());
}

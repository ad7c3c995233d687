/*
 * Paints a selectable one-line tile with a title at its start and small child widgets at its end.
 * One selection flag decides the background, the title's colour and the colour given to the
 * children. The title is painted while the children are placed by hand; both go by the children's
 * size hints, which keeps the title's room clear of them. A click hands the stored value to the
 * callback.
 */
#include "widgets/base/tiles/vd_sidebar_tile.h"

#include "widgets/base/leading_text.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QEvent>
#include <QPainter>

using namespace VDKitPalette;

namespace {
constexpr int kPadH = 8;
constexpr int kPadV = 4;
constexpr int kTrailingGap = 4;
constexpr int kMinHeight = 30; // 40 at vertical density -1.75, whole pixels
QFont titleFont()
{
    return VDKitPalette::font(AppTypeScale::body, 500);
}
} // namespace

VDSidebarTile::VDSidebarTile(const QString &title, const QVariant &value, std::function<void(const QVariant &)> onTap,
                             bool isSelected, const QList<QWidget *> &trailing, QWidget *parent)
    : VDButtonBase(parent), m_title(title), m_value(value), m_onTap(std::move(onTap)), m_selected(isSelected)
{
    setObjectName(QStringLiteral("VDSidebarTile"));
    setCorners(VDButtonCorners::All, 8);
    setText(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The tile becomes the parent, and so the owner, of these widgets. They need show() because
    // setParent() hides them.
    for (QWidget *w : trailing) {
        w->setParent(this);
        w->show();
        m_trailing << w;
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The callback may be empty. The handler does not select the tile; that is left to
        // setSelected().
        if (m_onTap)
            m_onTap(m_value);
    });
    placeChildren();
}

void VDSidebarTile::setSelected(bool selected)
{
    m_selected = selected;
    // The children get their colour in placeChildren(), so a repaint alone would leave them in the
    // old one.
    placeChildren();
    update();
}

int VDSidebarTile::trailingWidth() const
{
    int w = 0;
    for (const auto &t : m_trailing)
        if (t)
            w += t->sizeHint().width();
    return w;
}

QSize VDSidebarTile::sizeHint() const
{
    const QFontMetrics fm(titleFont());
    int h = fm.height();
    for (const auto &t : m_trailing)
        if (t)
            h = std::max(h, t->sizeHint().height());
    const int tw = trailingWidth();
    // A 100 px title with 36 px of children asks for 16 + 100 + 4 + 36 = 156 px. A content height
    // of 17 gives 25 and is raised to 30.
    return {2 * kPadH + fm.horizontalAdvance(m_title) + (tw > 0 ? kTrailingGap + tw : 0),
            std::max(kMinHeight, h + 2 * kPadV)};
}

QSize VDSidebarTile::minimumSizeHint() const
{
    // The title's width is left out, so a layout may make the tile narrower than its text.
    return {2 * kPadH + trailingWidth(), sizeHint().height()};
}

VDButtonLook VDSidebarTile::resolveLook(const VDButtonState &state) const
{
    VDButtonLook look;
    look.background =
        m_selected ? AppColors::withOpacity(styles().colors().accentColor, 0.15) : QColor(Qt::transparent);
    // A selected tile shows the same tint for hover, focus and press. Otherwise press is tested
    // first, since a pressed tile is usually hovered too.
    if (m_selected)
        look.tint = state.hovered || state.focused || state.pressed
                        ? AppColors::withOpacity(styles().colors().accentColor, 0.15)
                        : QColor(Qt::transparent);
    else if (state.pressed)
        look.tint = AppColors::withOpacity(styles().colors().accentColor, 0.2);
    else if (state.hovered || state.focused)
        look.tint = AppColors::withOpacity(styles().colors().textColor, 0.1);
    // Hover and focus leave the text as it is.
    look.foreground =
        m_selected ? styles().colors().accentColor : AppColors::withOpacity(styles().colors().textColor, 0.75);
    look.icon = look.foreground;
    return look;
}

void VDSidebarTile::paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look)
{
    const int tw = trailingWidth();
    LeadingText::paint(painter, rect, kPadH, kPadH + (tw > 0 ? kTrailingGap + tw : 0), m_title, titleFont(),
                       look.foreground, layoutDirection() == Qt::RightToLeft);
}

void VDSidebarTile::placeChildren()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = rtl ? kPadH : width() - kPadH;
    // Runs from the last child inwards, so the list keeps its reading order. With children of 20
    // and 16 px in a tile 200 px wide, the last sits at 176 and the first at 156; in a
    // right-to-left tile they sit at 8 and 24.
    for (int i = int(m_trailing.size()) - 1; i >= 0; --i) {
        QWidget *t = m_trailing.at(i);
        if (!t)
            continue;
        const QSize s = t->sizeHint();
        VDKitPalette::setTextColor(t, m_selected ? styles().colors().accentColor
                                                 : AppColors::withOpacity(styles().colors().textColor, 0.75));
        if (rtl) {
            t->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
            x += s.width();
        } else {
            x -= s.width();
            t->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
        }
    }
}

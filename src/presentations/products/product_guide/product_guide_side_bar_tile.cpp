/*
 * Paints a checkable-looking list entry by hand and measures its wrapped title, while clicks and
 * the pressed state come from QAbstractButton. The selection is set from outside through
 * setSelected; a click does not change it here.
 */
#include "product_guide_side_bar_tile.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "presentations/products/product_guide/product_guide_style.h"
#include "widgets/base/shared/vd_value.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Shared by sizeHint and paintEvent: measured at another size than it is drawn, a wrapped title
// would not fit its tile.
constexpr int textSize = AppTypeScale::control;
} // namespace

ProductGuideSideBarTile::ProductGuideSideBarTile(const QString &title, int index, QWidget *parent)
    : QAbstractButton(parent), m_index(index)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ProductGuideSideBarTile::setSelected(bool selected)
{
    if (!VDValue::replaced(m_selected, selected))
        return;
    update();
}

QSize ProductGuideSideBarTile::sizeHint() const
{
    QFont f = font();
    f.setPixelSize(textSize);
    const QFontMetrics metrics(f);
    const ProductGuideStyle &style = ProductGuideStyle::defaults();
    // The title wraps at the tile's present width less the padding on both sides; the floor of 1
    // keeps the rectangle valid while the tile is still narrower than its padding.
    const int w = std::max(1, width() - 2 * style.tilePadding);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, w, QWIDGETSIZE_MAX), Qt::TextWordWrap, text());
    return {style.tileWidth, bounds.height() + 2 * style.tilePadding};
}

void ProductGuideSideBarTile::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The first match wins: selected, then pressed at 0.25, then hovered or focused at 0.15, so
    // keyboard focus looks the same as hovering.
    QColor ground = Qt::transparent;
    if (m_selected)
        ground = colors.accentColor;
    else if (isDown())
        ground = AppColors::withOpacity(colors.accentColor, 0.25);
    else if (m_hover->isOn() || hasFocus())
        ground = AppColors::withOpacity(colors.accentColor, 0.15);
    QPainterPath path;
    const ProductGuideStyle &style = ProductGuideStyle::defaults();
    path.addRoundedRect(QRectF(rect()).marginsRemoved(style.tileInset), style.tileRadius, style.tileRadius);
    painter.fillPath(path, ground);
    QFont f = font();
    f.setPixelSize(textSize);
    painter.setFont(f);
    painter.setPen(m_selected ? colors.lightTextColor : colors.textColor);
    painter.drawText(rect().adjusted(style.tilePadding, 0, -style.tilePadding, 0),
                     Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, text());
}

/*
 * Builds a clickable card from an image above a tinted, centred caption, and paints the card's
 * frame itself. A pointer change sets the direction of one animation, whose values become m_lift
 * and cause a repaint. heightFor works out the height without building a card, so its margins, gap
 * and fonts must stay equal to the constructor's.
 */
#include "products_card_grid_tile.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/products/products_card_text.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kTitleSize = AppTypeScale::dialogTitle;
constexpr int kSubtitleSize = AppTypeScale::subtitle;
constexpr int kCaptionX = 22;
constexpr int kCaptionY = 14;
} // namespace

using namespace ProductsCardText;

ProductsCardGridTile::ProductsCardGridTile(QWidget *image, const QString &title, const std::optional<QString> &subtitle,
                                           std::function<void()> onTap, QWidget *parent)
    : ProductsCardTileBase(std::move(onTap), parent), m_hover(new QVariantAnimation(this))
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    if (image) {
        image->setParent(this);
        column->addWidget(image);
    }
    auto *caption = new QWidget(this);
    // The selector names the caption, so its tint and radii do not spread to the labels inside.
    // The radii follow the painted card, whose rounded corners a square caption would cover.
    caption->setObjectName(QStringLiteral("cardCaption"));
    caption->setStyleSheet(QStringLiteral("#cardCaption { background: %1; border-bottom-left-radius: %2px; "
                                          "border-bottom-right-radius: %2px; }")
                               .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, restingTint)))
                               .arg(cardRadius));
    auto *text = new QVBoxLayout(caption);
    text->setContentsMargins(kCaptionX, kCaptionY, kCaptionX, kCaptionY);
    text->setSpacing(2);
    text->addWidget(label(title, tileFont(kTitleSize, 500), colors.textColor, Qt::AlignHCenter, caption));
    if (hasSubtitle(subtitle)) {
        QLabel *shown = label(*subtitle, tileFont(kSubtitleSize), colors.mutedTextColor, Qt::AlignHCenter, caption);
        setSubtitleLabel(shown);
        text->addWidget(shown);
    }
    column->addWidget(caption, 1);
    m_hover->setDuration(80);
    m_hover->setStartValue(0.0);
    m_hover->setEndValue(1.0);
    connect(m_hover, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_lift = value.toReal();
        update();
    });
}

int ProductsCardGridTile::heightFor(const QString &title, const std::optional<QString> &subtitle, int width)
{
    using namespace ProductTileStyle;
    // A width of 300 wraps the text at 300 - 44 = 256. A title 24 high then gives 160 + 28 + 24 =
    // 212, and a subtitle 18 high adds 2 + 18 for 232; the 2 is the caption's spacing.
    const int inner = width - 2 * kCaptionX;
    int height = cardImageHeight + 2 * kCaptionY + wrappedHeight(tileFont(kTitleSize, 500), title, inner);
    if (hasSubtitle(subtitle))
        height += 2 + wrappedHeight(tileFont(kSubtitleSize), *subtitle, inner);
    return height;
}

void ProductsCardGridTile::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal elevation = 10 * m_lift;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), ProductTileStyle::cardRadius,
                        ProductTileStyle::cardRadius);
    // Wide faint strokes come first and narrow strong ones last: at full lift the alpha goes from
    // 0.012 at width 10 to 0.12 at width 1. The fill that follows hides their inner halves.
    for (int i = int(elevation); i > 0; --i) {
        painter.setPen(QPen(AppColors::withOpacity(colors.textColor, 0.012 * (elevation - i + 1)), i));
        painter.drawPath(path);
    }
    painter.fillPath(path, colors.backgroundColor);
    QPen border(AppColors::withOpacity(colors.mutedTextColor, 0.5 * (1 - m_lift)));
    border.setWidthF(0.75);
    painter.setPen(border);
    painter.drawPath(path);
}

void ProductsCardGridTile::hoverChanged(bool hovered)
{
    // A running animation turns round at its current value, so a quick pass of the pointer causes
    // no jump.
    m_hover->setDirection(hovered ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (m_hover->state() != QAbstractAnimation::Running)
        m_hover->start();
}

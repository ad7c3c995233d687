/*
 * Lays out a clickable row with the image centred in a fixed square box and the title and optional
 * subtitle beside it. The row paints nothing of its own at rest; a pointer change flips m_hovered
 * and repaints, which adds or removes a flat tint. heightFor repeats the constructor's paddings,
 * gaps, fonts and trimming, so a change to one must be made in both.
 */
#include "products_card_list_tile.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/products/products_card_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kListTitleSize = AppTypeScale::panelTitle;
constexpr int kListSubtitleSize = AppTypeScale::control;
constexpr int kListPaddingY = 12;
} // namespace

using namespace ProductsCardText;

ProductsCardListTile::ProductsCardListTile(QWidget *image, const QString &title, const std::optional<QString> &subtitle,
                                           std::function<void()> onTap, QWidget *parent)
    : ProductsCardTileBase(std::move(onTap), parent)
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(rowPaddingX, kListPaddingY, rowPaddingX, kListPaddingY);
    row->setSpacing(cardListGap);
    auto *box = new QWidget(this);
    box->setFixedSize(cardListImageSide, cardListImageSide);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    if (image) {
        image->setParent(box);
        boxLayout->addWidget(image, 0, Qt::AlignCenter);
    }
    row->addWidget(box);
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    // This stretch and the equal one after the labels keep the text vertically centred against the
    // image box.
    text->addStretch(1);
    text->addWidget(label(title, tileFont(kListTitleSize, 500), colors.textColor, Qt::AlignLeading, this));
    if (hasSubtitle(subtitle)) {
        QLabel *shown =
            label(subtitle->trimmed(), tileFont(kListSubtitleSize), colors.mutedTextColor, Qt::AlignLeading, this);
        setSubtitleLabel(shown);
        text->addWidget(shown);
    }
    text->addStretch(1);
    row->addLayout(text, 1);
}

int ProductsCardListTile::heightFor(const QString &title, const std::optional<QString> &subtitle, int width)
{
    using namespace ProductTileStyle;
    // A width of 600 leaves 600 - 32 - 140 - 36 = 392 for the text. Text 60 high is shorter than
    // the image box, so the row is 140 + 24 = 164; text 180 high makes it 204.
    const int inner = width - 2 * rowPaddingX - cardListImageSide - cardListGap;
    int text = wrappedHeight(tileFont(kListTitleSize, 500), title, inner);
    if (hasSubtitle(subtitle))
        text += 4 + wrappedHeight(tileFont(kListSubtitleSize), subtitle->trimmed(), inner);
    return std::max(cardListImageSide, text) + 2 * kListPaddingY;
}

void ProductsCardListTile::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().mutedTextColor, ProductTileStyle::hoveredTint));
}

void ProductsCardListTile::hoverChanged(bool hovered)
{
    // The state has to be set before update(), as paintEvent reads nothing else to choose the
    // tint.
    m_hovered = hovered;
    update();
}

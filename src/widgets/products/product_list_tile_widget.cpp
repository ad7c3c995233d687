/*
 * Lays out a product as a list row: picture, a column with the title line and description, and, in
 * the documents form, the document buttons at the end. The constructor builds the widgets once;
 * updateActions later adjusts the action buttons and the gap from hover, favorite and access
 * state, and paintEvent tints the hovered row. The static height methods repeat the constructor's
 * arithmetic without building a tile, so a change to margins, gaps or the description's line limit
 * has to be made in both.
 */
#include "product_list_tile_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "core/reactive.h"
#include "functions/build_highlighted_text.h"
#include "l10n/text_accessors.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_document_button.h"
#include "widgets/products/product_highlights_text.h"
#include "widgets/products/product_tile_actions.h"
#include "widgets/products/product_tile_style.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

ProductListTileWidget::ProductListTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap,
                                             QWidget *parent)
    : ProductListTileWidget(product, std::move(onTap), false, parent)
{
}

ProductListTileWidget::ProductListTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap,
                                             bool documentButtons, QWidget *parent)
    : ProductTileBase(product, std::move(onTap), parent)
{
    using namespace ProductTileStyle;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(rowPaddingX, rowPaddingY, rowPaddingX, rowPaddingY);
    row->setSpacing(rowImageGap);
    ProductImageParams image;
    image.width = rowImageSide;
    image.height = rowImageSide;
    image.cornerRadius = 6;
    image.errorImageSize = 60;
    image.onlyImage = true;
    // Fit is set for documents rows alone; the category match is exact, and a product without a
    // category gets cover.
    if (documentButtons)
        image.fit = product.category.value_or(QString()) == QLatin1String("PoE Injectors") ? ProductImageFit::scaleDown
                                                                                           : ProductImageFit::cover;
    row->addWidget(new ProductImageWidget(product, image, this), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(makeTitle(rowTitleHeight), 1);
    // A widget rather than layout spacing, so that updateActions can change its width.
    m_gap = new QWidget(this);
    m_gap->setFixedWidth(8);
    line->addWidget(m_gap);
    makeActions(line, product.partcode);
    column->addLayout(line);

    if (QLabel *description = makeDescription()) {
        // The documents row cuts the description after three lines.
        if (documentButtons)
            description->setMaximumHeight(documentsDescriptionLines * QFontMetrics(description->font()).lineSpacing());
        column->addWidget(description);
    }
    column->addStretch(1);
    row->addLayout(column, 1);
    if (documentButtons) {
        // Compact (icons only) while the window is narrower than 1200.
        const bool compact = !window() || window() == this || window()->width() < compactWindowWidth;
        // The form is decided once, at construction, so the parent should already sit in its
        // window: a tile without a parent is its own window and takes the compact form.
        const ProductDocumentButton::Form form =
            compact ? ProductDocumentButton::Form::compactRow : ProductDocumentButton::Form::row;
        auto *buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(10);
        for (ProductDocumentButton *button : ProductDocumentButton::buttonsFor(product, form, this)) {
            buttons->addWidget(button);
            m_documentButtons.append(button);
        }
        row->addLayout(buttons);
    }

    follow(false);
}

// Takes the title plus a capped description, or the picture's side if that is taller, and adds the
// padding. At a limit of three lines and a line spacing of 20, a five-line description counts as
// 60, not about 100. The text width gives up 450 for the buttons whichever form they take, and its
// floor of 1 keeps it positive in a narrow tile.
int ProductListTileWidget::documentsHeightFor(const ProductLocalModelV2 &product, int width)
{
    using namespace ProductTileStyle;
    int text = rowTitleHeight;
    if (ProductHighlightsText::description(product)) {
        const QFontMetrics metrics(tileFont(descriptionSize));
        // The document buttons take up to three wide buttons at the row's end.
        const int textWidth = std::max(1, width - 2 * rowPaddingX - rowImageSide - rowImageGap - 3 * 150);
        text += std::min(documentsDescriptionLines * metrics.lineSpacing(),
                         metrics
                             .boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap,
                                           ProductHighlightsText::shownDescription(product))
                             .height());
    }
    return std::max(rowImageSide, text) + 2 * rowPaddingY;
}

// Same sum without the button reserve or the line limit. The rectangle's height of 100000 leaves
// room for the wrapped text, so its full height counts; with no description just the title line
// does.
int ProductListTileWidget::heightFor(const ProductLocalModelV2 &product, int width)
{
    using namespace ProductTileStyle;
    const int textWidth = std::max(1, width - 2 * rowPaddingX - rowImageSide - rowImageGap);
    int text = rowTitleHeight;
    if (ProductHighlightsText::description(product)) {
        const QFontMetrics metrics(tileFont(descriptionSize));
        text += metrics
                    .boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap,
                                  ProductHighlightsText::shownDescription(product))
                    .height();
    }
    return std::max(rowImageSide, text) + 2 * rowPaddingY;
}

QStringList ProductListTileWidget::visibleActions() const
{
    return shownActions();
}

// Uses m_gap and the action buttons, so it must not run before the constructor has built the title
// line. Unhovered, a favorite keeps its like button and the gap is 8; hovered, copy, like and
// share appear with a gap of 20, and the quote button joins them if the access level has
// quoteTool.
void ProductListTileWidget::updateActions()
{
    const bool favorite = ProductTileActions::isFavorite(product().modelId);
    const bool quoteTool = AuthController::instance().accessLevel().quoteTool;
    const bool hovered = isHovered();
    m_gap->setFixedWidth(hovered ? 20 : 8);
    copyButton()->setVisible(hovered);
    showLike(favorite);
    likeButton()->setVisible(favorite || hovered);
    quoteButton()->setVisible(hovered && quoteTool);
    shareButton()->setVisible(hovered);
}

void ProductListTileWidget::paintEvent(QPaintEvent *)
{
    // An unhovered row paints no ground of its own here.
    if (!isHovered())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().mutedTextColor, ProductTileStyle::hoveredTint));
}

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
    : QWidget(parent), m_product(product), m_onTap(std::move(onTap)),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(rowPaddingX, rowPaddingY, rowPaddingX, rowPaddingY);
    row->setSpacing(rowImageGap);
    ProductImageParams image;
    image.width = rowImageSide;
    image.height = rowImageSide;
    image.cornerRadius = 6;
    image.errorImageSize = 60;
    image.onlyImage = true;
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
    m_title = PlainLabel::make(this);
    m_title->setFont(tileFont(partcodeSize, 500));
    m_title->setTextFormat(Qt::RichText);
    m_title->setFixedHeight(rowTitleHeight);
    m_title->setTextInteractionFlags(Qt::NoTextInteraction); // a press on the text opens the product
    line->addWidget(m_title, 1);
    m_gap = new QWidget(this);
    m_gap->setFixedWidth(8);
    line->addWidget(m_gap);
    m_copy = new ProductActionIconButton(
        icons.copy.glyph(), colors.mutedTextColor, Tr::buttonCopy(),
        [this] { ProductTileActions::copy(m_product.partcode, ProductHighlightsText::shownDescription(m_product)); },
        actionIconSize, this);
    m_like = new ProductActionIconButton(
        icons.heart.glyph(), colors.mutedTextColor, Tr::buttonLike(),
        [this] {
            ProductTileActions::toggleFavorite(m_product, ProductTileActions::isFavorite(m_product.modelId), false);
        },
        actionIconSize, this);
    m_quote = new ProductActionIconButton(
        icons.addToQuote.glyph(), colors.mutedTextColor, Tr::constantAddToQuote(),
        [this] { ProductTileActions::addToQuote(this, m_product); }, actionIconSize, this);
    m_share = new ProductActionIconButton(
        icons.share.glyph(), colors.mutedTextColor, Tr::constantShare(),
        [this] { ProductTileActions::share(this, m_product); }, actionIconSize, this);
    for (auto *button : {m_copy, m_like, m_quote, m_share})
        line->addWidget(button);
    column->addLayout(line);

    const QString text = ProductHighlightsText::shownDescription(product);
    if (ProductHighlightsText::description(product)) {
        m_description = PlainLabel::make(this);
        m_description->setFont(tileFont(descriptionSize));
        m_description->setWordWrap(true);
        m_description->setTextFormat(Qt::RichText);
        m_description->setTextInteractionFlags(Qt::NoTextInteraction);
        m_description->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
        // The documents row cuts the description after three lines.
        if (documentButtons)
            m_description->setMaximumHeight(documentsDescriptionLines
                                            * QFontMetrics(m_description->font()).lineSpacing());
        column->addWidget(m_description);
    }
    column->addStretch(1);
    row->addLayout(column, 1);
    if (documentButtons) {
        // Compact (icons only) while the window is narrower than 1200.
        const bool compact = !window() || window() == this || window()->width() < compactWindowWidth;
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

    Reactive::watch<std::optional<QString>>(
        this, [this] { return m_filters->searchText(); },
        [this, text](const std::optional<QString> &query) {
            const QString q = query.value_or(QString());
            m_title->setText(highlightedTextHtml(buildHighlightedText(m_product.partcode, q)));
            if (m_description)
                m_description->setText(highlightedTextHtml(buildHighlightedText(text, q)));
        });
    Reactive::watch<int>(
        this, [this] { return ProductTileActions::actionsKey(m_product.modelId, false); },
        [this](int) { updateActions(); });
}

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

void ProductListTileWidget::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    updateActions();
    update();
}

QStringList ProductListTileWidget::visibleActions() const
{
    QStringList shown;
    for (auto *button : {m_copy, m_like, m_quote, m_share}) {
        if (!button->isHidden())
            shown.append(button->toolTip());
    }
    return shown;
}

void ProductListTileWidget::updateActions()
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    const bool favorite = ProductTileActions::isFavorite(m_product.modelId);
    const bool quoteTool = AuthController::instance().accessLevel().quoteTool;
    m_gap->setFixedWidth(m_hovered ? 20 : 8);
    m_copy->setVisible(m_hovered);
    if (favorite) {
        m_like->setGlyph(icons.heartFilled.glyph(), colors.errorColor);
        m_like->setToolTip(Tr::constantUnlike());
    } else {
        m_like->setGlyph(icons.heart.glyph(), colors.mutedTextColor);
        m_like->setToolTip(Tr::buttonLike());
    }
    m_like->setVisible(favorite || m_hovered);
    m_quote->setVisible(m_hovered && quoteTool);
    m_share->setVisible(m_hovered);
}

void ProductListTileWidget::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().mutedTextColor, ProductTileStyle::hoveredTint));
}

void ProductListTileWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void ProductListTileWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void ProductListTileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

#include "product_grid_tile_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "core/reactive.h"
#include "functions/build_highlighted_text.h"
#include "l10n/text_accessors.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/products/product_action_drop_down_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_document_button.h"
#include "widgets/shared/centered_flow_layout.h"
#include "widgets/products/product_highlights_text.h"
#include "widgets/products/product_tile_actions.h"
#include "widgets/products/product_tile_style.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ProductGridTileRoom ProductGridTileRoom::forWidth(int w, bool productsSection)
{
    const int extra = productsSection ? 40 : 0;
    ProductGridTileRoom room;
    room.like = w >= 280 + extra;
    room.copy = w >= 320 + extra;
    room.addToQuote = w >= 360 + extra;
    room.share = w >= 400 + extra;
    return room;
}

ProductGridTileWidget::ProductGridTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, int width,
                                             QWidget *parent)
    : ProductGridTileWidget(product, std::move(onTap), width, false, parent)
{
}

ProductGridTileWidget::ProductGridTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, int width,
                                             bool documentButtons, QWidget *parent)
    : QWidget(parent), m_product(product), m_onTap(std::move(onTap)),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    resize(width, documentButtons ? documentsHeightFor(product, width) : heightFor(product, width));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(gridTileMargin, gridTileMargin, gridTileMargin, gridTileMargin);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gridImageGap);
    outer->addLayout(row);
    ProductImageParams image;
    image.width = gridImageWidth;
    image.height = gridImageHeight;
    image.cornerRadius = 14;
    image.fit = ProductImageFit::fitHeight;
    image.errorImageSize = 90;
    image.onlyImage = true;
    row->addWidget(new ProductImageWidget(product, image, this), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gridDescriptionGap);
    column->addLayout(buildTitleLine());

    if (ProductHighlightsText::description(product)) {
        m_description = PlainLabel::make(this);
        m_description->setFont(tileFont(descriptionSize));
        m_description->setWordWrap(true);
        m_description->setTextFormat(Qt::RichText);
        m_description->setTextInteractionFlags(Qt::NoTextInteraction);
        m_description->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
        column->addWidget(m_description);
    }
    column->addStretch(1);
    row->addLayout(column, 1);
    if (documentButtons)
        addDocumentButtons(outer);
    outer->addStretch(1);

    const QString text = ProductHighlightsText::shownDescription(product);
    Reactive::watch<std::optional<QString>>(
        this, [this] { return m_filters->searchText(); },
        [this, text](const std::optional<QString> &query) {
            const QString q = query.value_or(QString());
            m_title->setText(highlightedTextHtml(buildHighlightedText(m_product.partcode, q)));
            if (m_description)
                m_description->setText(highlightedTextHtml(buildHighlightedText(text, q)));
        });
    Reactive::watch<int>(
        this, [this] { return ProductTileActions::actionsKey(m_product.modelId, true); },
        [this](int) { updateActions(); });
}

// The part code with the tile's actions: copy, like, add to quote, share and the menu.
QHBoxLayout *ProductGridTileWidget::buildTitleLine()
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    const ProductLocalModelV2 &product = m_product;
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    m_title = PlainLabel::make(this);
    m_title->setFont(tileFont(partcodeSize, 500));
    m_title->setTextFormat(Qt::RichText);
    m_title->setTextInteractionFlags(Qt::NoTextInteraction); // a press on the text opens the product
    m_title->setFixedHeight(gridLineHeight);
    m_title->setVisible(!product.partcode.isEmpty());
    line->addWidget(m_title, 1);
    line->addStretch(product.partcode.isEmpty() ? 1 : 0);
    const QString partcode = product.partcode.isEmpty() ? QStringLiteral("Product") : product.partcode;
    m_copy = new ProductActionIconButton(
        icons.copy.glyph(), colors.mutedTextColor, Tr::buttonCopy(),
        [this, partcode] { ProductTileActions::copy(partcode, ProductHighlightsText::shownDescription(m_product)); },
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
    m_menuButton = new ProductActionIconButton(
        icons.moreMenu.glyph(), colors.mutedTextColor, QString(), [this] { openMenu(); }, actionIconSize, this);
    m_menuButton->setRotation(90);
    for (auto *button : {m_copy, m_like, m_quote, m_share, m_menuButton})
        line->addWidget(button);
    return line;
}

// The product's document buttons under the tile's row, flowing onto more lines as needed.
void ProductGridTileWidget::addDocumentButtons(QVBoxLayout *outer)
{
    using namespace ProductTileStyle;
    const QList<ProductDocumentButton *> buttons =
        ProductDocumentButton::buttonsFor(m_product, ProductDocumentButton::Form::tile, this);
    if (!buttons.isEmpty()) {
        outer->addSpacing(documentsGap);
        auto *flow = new CenteredFlowLayout(ProductDocumentButton::spacing, ProductDocumentButton::spacing);
        flow->setRowAlignment(Qt::AlignLeading);
        for (ProductDocumentButton *button : buttons) {
            flow->addWidget(button);
            m_documentButtons.append(button);
        }
        outer->addLayout(flow);
    }
}

ProductGridTileWidget::~ProductGridTileWidget()
{
    if (m_menu)
        m_menu->detach();
}

bool ProductGridTileWidget::isMenuOpen() const
{
    return !m_menu.isNull();
}

ProductActionDropDownWidget *ProductGridTileWidget::menu() const
{
    return m_menu.data();
}

int ProductGridTileWidget::textColumnWidth(int tileWidth)
{
    using namespace ProductTileStyle;
    return tileWidth - 2 * gridTileMargin - gridImageWidth - gridImageGap;
}

int ProductGridTileWidget::heightFor(const ProductLocalModelV2 &product, int width)
{
    using namespace ProductTileStyle;
    int text = gridLineHeight;
    if (ProductHighlightsText::description(product)) {
        const QFontMetrics metrics(tileFont(descriptionSize));
        text += gridDescriptionGap
                + metrics
                      .boundingRect(QRect(0, 0, std::max(1, textColumnWidth(width)), 100000), Qt::TextWordWrap,
                                    ProductHighlightsText::shownDescription(product))
                      .height();
    }
    return std::max(gridImageHeight, text) + 2 * gridTileMargin;
}

int ProductGridTileWidget::documentsHeightFor(const ProductLocalModelV2 &product, int width)
{
    using namespace ProductTileStyle;
    const int buttons = ProductDocumentButton::tileRowsHeight(product, width - 2 * gridTileMargin);
    return heightFor(product, width) + (buttons > 0 ? documentsGap + buttons : 0);
}

ProductGridTileRoom ProductGridTileWidget::room() const
{
    return ProductGridTileRoom::forWidth(textColumnWidth(width()),
                                         RootController::instance().sideBarEnum() == SideBarEnum::products);
}

void ProductGridTileWidget::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    updateActions();
    update();
}

QStringList ProductGridTileWidget::visibleActions() const
{
    QStringList shown;
    for (auto *button : {m_copy, m_like, m_quote, m_share}) {
        if (!button->isHidden())
            shown.append(button->toolTip());
    }
    if (!m_menuButton->isHidden())
        shown.append(QStringLiteral("menu"));
    return shown;
}

void ProductGridTileWidget::updateActions()
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    const ProductGridTileRoom fits = room();
    const bool favorite = ProductTileActions::isFavorite(m_product.modelId);
    const bool quoteTool = AuthController::instance().accessLevel().quoteTool;
    const bool open = isMenuOpen();
    m_copy->setVisible(fits.copy && m_hovered);
    if (favorite) {
        m_like->setGlyph(icons.heartFilled.glyph(), colors.errorColor);
        m_like->setToolTip(Tr::constantUnlike());
    } else {
        m_like->setGlyph(icons.heart.glyph(), colors.mutedTextColor);
        m_like->setToolTip(Tr::buttonLike());
    }
    m_like->setVisible(fits.like && (favorite || m_hovered || open));
    m_quote->setVisible(fits.addToQuote && m_hovered && quoteTool);
    m_share->setVisible(fits.share && (m_hovered || open));
    m_menuButton->setVisible(!fits.all() && (m_hovered || open));
    m_menuButton->setActive(open);
}

void ProductGridTileWidget::openMenu()
{
    if (m_menu)
        return;
    const ProductGridTileRoom fits = room();
    ProductActionDropDownWidget::Entries entries;
    entries.showCopy = !fits.copy;
    entries.showLike = !fits.like;
    entries.showAddToQuote = !fits.addToQuote && AuthController::instance().accessLevel().quoteTool;
    entries.showShare = !fits.share;
    QPointer<ProductGridTileWidget> self(this);
    QPointer<ProductActionDropDownWidget> *slot = &m_menu;
    auto onClose = [self, slot] {
        if (!self)
            return;
        if (*slot)
            (*slot)->deleteLater();
        *slot = nullptr;
        self->updateActions();
        self->update();
    };
    m_menu = new ProductActionDropDownWidget(m_menuButton, onClose, m_product, entries, window());
    m_menu->show();
    m_menu->raise();
    m_menu->setFocus();
    updateActions();
}

void ProductGridTileWidget::paintEvent(QPaintEvent *)
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), gridTileRadius, gridTileRadius);
    painter.fillPath(path, AppColors::withOpacity(colors.mutedTextColor, m_hovered ? hoveredTint : restingTint));
    QPen pen(AppColors::withOpacity(colors.mutedTextColor, 0.35));
    pen.setWidthF(0.75);
    painter.setPen(pen);
    painter.drawPath(path);
}

void ProductGridTileWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void ProductGridTileWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void ProductGridTileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void ProductGridTileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateActions();
}

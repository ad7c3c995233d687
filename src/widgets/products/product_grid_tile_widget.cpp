/*
 * Lays out a product tile with picture, title, action buttons and description, and decides which
 * actions show directly and which move into a drop-down menu. room() derives from the text
 * column's width what fits; updateActions() shows the fitting buttons according to hover,
 * favourite state and access, and openMenu() offers the rest. The open menu is tracked in m_menu,
 * which its close callback clears before the buttons are refreshed. The static height functions
 * compute the tile's height without building it and must stay in step with the constructor's
 * layout.
 */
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

// As the width shrinks, actions drop out in the order share, quote, copy, like. At 330 like and
// copy fit; in the products section each limit is 40 higher, so only like fits.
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
    : ProductTileBase(product, std::move(onTap), parent)
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    // Gives the tile its real width early, since room() works from width().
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
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    QLabel *title = makeTitle(gridLineHeight);
    title->setVisible(!product.partcode.isEmpty());
    line->addWidget(title, 1);
    // With an empty part code the title is hidden, and this stretch takes over its job of pushing
    // the buttons to the end of the line.
    line->addStretch(product.partcode.isEmpty() ? 1 : 0);
    makeActions(line, product.partcode.isEmpty() ? QStringLiteral("Product") : product.partcode);
    m_menuButton = new ProductActionIconButton(
        icons.moreMenu.glyph(), colors.mutedTextColor, QString(), [this] { openMenu(); }, actionIconSize, this);
    m_menuButton->setRotation(90);
    line->addWidget(m_menuButton);
    column->addLayout(line);

    if (QLabel *description = makeDescription())
        column->addWidget(description);
    column->addStretch(1);
    row->addLayout(column, 1);
    if (documentButtons) {
        const QList<ProductDocumentButton *> buttons =
            ProductDocumentButton::buttonsFor(product, ProductDocumentButton::Form::tile, this);
        // The gap is added only when there are buttons, as documentsHeightFor() also assumes.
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
    outer->addStretch(1);

    follow(true);
}

ProductGridTileWidget::~ProductGridTileWidget()
{
    // The menu lies over the window and can outlive the tile, so its callback is removed before
    // the tile goes away.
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
    // Subtracts everything beside the text: both margins, the picture and its gap. heightFor()
    // wraps the description at this width and room() tests the actions against it.
    return tileWidth - 2 * gridTileMargin - gridImageWidth - gridImageGap;
}

int ProductGridTileWidget::heightFor(const ProductLocalModelV2 &product, int width)
{
    using namespace ProductTileStyle;
    int text = gridLineHeight;
    if (ProductHighlightsText::description(product)) {
        const QFontMetrics metrics(tileFont(descriptionSize));
        // The width is held to at least 1 for tiles narrower than their fixed parts, and the very
        // tall rectangle leaves the wrapped text free to grow.
        text += gridDescriptionGap
                + metrics
                      .boundingRect(QRect(0, 0, std::max(1, textColumnWidth(width)), 100000), Qt::TextWordWrap,
                                    ProductHighlightsText::shownDescription(product))
                      .height();
    }
    // The taller of picture and text decides, so a short description does not change the height.
    return std::max(gridImageHeight, text) + 2 * gridTileMargin;
}

int ProductGridTileWidget::documentsHeightFor(const ProductLocalModelV2 &product, int width)
{
    using namespace ProductTileStyle;
    // The buttons span the whole tile inside its margins, not just the text column.
    const int buttons = ProductDocumentButton::tileRowsHeight(product, width - 2 * gridTileMargin);
    return heightFor(product, width) + (buttons > 0 ? documentsGap + buttons : 0);
}

ProductGridTileRoom ProductGridTileWidget::room() const
{
    return ProductGridTileRoom::forWidth(textColumnWidth(width()),
                                         RootController::instance().sideBarEnum() == SideBarEnum::products);
}

QStringList ProductGridTileWidget::visibleActions() const
{
    QStringList shown = shownActions();
    // isHidden() reflects the button's own flag, so the answer holds even while the tile itself is
    // not on screen.
    if (!m_menuButton->isHidden())
        shown.append(QStringLiteral("menu"));
    return shown;
}

void ProductGridTileWidget::updateActions()
{
    const ProductGridTileRoom fits = room();
    const bool favorite = ProductTileActions::isFavorite(product().modelId);
    const bool quoteTool = AuthController::instance().accessLevel().quoteTool;
    const bool open = isMenuOpen();
    const bool hovered = isHovered();
    // Copy and quote need the pointer over the tile, while like, share and the menu button also
    // stay during an open menu. A favourite keeps its heart without hovering, if there is room.
    copyButton()->setVisible(fits.copy && hovered);
    showLike(favorite);
    likeButton()->setVisible(fits.like && (favorite || hovered || open));
    quoteButton()->setVisible(fits.addToQuote && hovered && quoteTool);
    shareButton()->setVisible(fits.share && (hovered || open));
    // The open menu closes itself when its anchor is hidden, so this button must stay visible
    // meanwhile. If the tile grows until every action fits, the button disappears and the menu
    // closes with it.
    m_menuButton->setVisible(!fits.all() && (hovered || open));
    m_menuButton->setActive(open);
}

void ProductGridTileWidget::openMenu()
{
    // A tile has at most one menu; a second press while it is open does nothing.
    if (m_menu)
        return;
    const ProductGridTileRoom fits = room();
    ProductActionDropDownWidget::Entries entries;
    // The menu lists exactly the actions without room for a button of their own; the quote entry
    // also needs the access right.
    entries.showCopy = !fits.copy;
    entries.showLike = !fits.like;
    entries.showAddToQuote = !fits.addToQuote && AuthController::instance().accessLevel().quoteTool;
    entries.showShare = !fits.share;
    QPointer<ProductGridTileWidget> self(this);
    QPointer<ProductActionDropDownWidget> *slot = &m_menu;
    // `slot` points into the tile, so it may be used only after `self` proves that the tile still
    // exists.
    auto onClose = [self, slot] {
        if (!self)
            return;
        // deleteLater() is required because this callback runs inside the menu's own close().
        if (*slot)
            (*slot)->deleteLater();
        *slot = nullptr;
        // Comes after the slot is cleared, so isMenuOpen() is already false and the menu button
        // loses its active background.
        self->updateActions();
        self->update();
    };
    m_menu = new ProductActionDropDownWidget(m_menuButton, onClose, product(), entries, window());
    m_menu->show();
    m_menu->raise();
    m_menu->setFocus();
    // Now that m_menu is set, this marks the menu button active and keeps it shown without hover.
    updateActions();
}

void ProductGridTileWidget::paintEvent(QPaintEvent *)
{
    using namespace ProductTileStyle;
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the outline inside the widget, where it would otherwise be cut
    // off at the edges.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), gridTileRadius, gridTileRadius);
    painter.fillPath(path, AppColors::withOpacity(colors.mutedTextColor, isHovered() ? hoveredTint : restingTint));
    QPen pen(AppColors::withOpacity(colors.mutedTextColor, 0.35));
    pen.setWidthF(0.75);
    painter.setPen(pen);
    painter.drawPath(path);
}

void ProductGridTileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change which actions fit, so the buttons are chosen again.
    updateActions();
}

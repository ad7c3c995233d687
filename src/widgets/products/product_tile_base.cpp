/*
 * Holds the parts and behaviour common to the catalogue's product tiles. A subclass creates the
 * title, the optional description and the four buttons, and then calls follow(), which keeps the
 * texts in step with the search and the buttons in step with favourite and access state. The title
 * must exist before follow(), since its search handler uses the label without a check. Hover and
 * state changes both end in the subclass's updateActions().
 */
#include "product_tile_base.h"

#include "constants/app_styles.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "core/reactive.h"
#include "functions/build_highlighted_text.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_highlights_text.h"
#include "widgets/products/product_tile_actions.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/base/shared/vd_value.h"

#include <QHBoxLayout>
#include <QLabel>

// The filters are those of the page that is current at construction; the tile keeps following them
// if the current page changes later.
ProductTileBase::ProductTileBase(const ProductLocalModelV2 &product, std::function<void()> onTap, QWidget *parent)
    : VDClickArea(std::move(onTap), parent), m_product(product),
      m_filters(&FiltersController::instance(FiltersManagerController::instance().currentPage()))
{
    setAttribute(Qt::WA_Hover);
}

QLabel *ProductTileBase::makeTitle(int height)
{
    m_title = PlainLabel::make(this);
    m_title->setFont(ProductTileStyle::tileFont(ProductTileStyle::partcodeSize, 500));
    // Rich text is needed because follow() sets HTML with the search matches marked.
    m_title->setTextFormat(Qt::RichText);
    m_title->setTextInteractionFlags(Qt::NoTextInteraction); // a press on the text opens the product
    m_title->setFixedHeight(height);
    return m_title;
}

void ProductTileBase::makeActions(QHBoxLayout *line, const QString &partcode)
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    const int size = ProductTileStyle::actionIconSize;
    // Copies the part code handed to makeActions(), which may differ from the product's own, and
    // works out the description at the time of the press.
    m_copy = new ProductActionIconButton(
        icons.copy.glyph(), colors.mutedTextColor, Tr::buttonCopy(),
        [this, partcode] { ProductTileActions::copy(partcode, ProductHighlightsText::shownDescription(m_product)); },
        size, this);
    // The favourite state is read at the press, not when the button is made, so one handler both
    // likes and unlikes. The final false leaves out the success notification.
    m_like = new ProductActionIconButton(
        icons.heart.glyph(), colors.mutedTextColor, Tr::buttonLike(),
        [this] {
            ProductTileActions::toggleFavorite(m_product, ProductTileActions::isFavorite(m_product.modelId), false);
        },
        size, this);
    m_quote = new ProductActionIconButton(
        icons.addToQuote.glyph(), colors.mutedTextColor, Tr::constantAddToQuote(),
        [this] { ProductTileActions::addToQuote(this, m_product); }, size, this);
    m_share = new ProductActionIconButton(
        icons.share.glyph(), colors.mutedTextColor, Tr::constantShare(),
        [this] { ProductTileActions::share(this, m_product); }, size, this);
    for (auto *button : {m_copy, m_like, m_quote, m_share})
        line->addWidget(button);
}

QLabel *ProductTileBase::makeDescription()
{
    // Returning early leaves m_description null, which showsDescription() and the search handler
    // in follow() both test.
    if (!ProductHighlightsText::description(m_product))
        return nullptr;
    m_description = PlainLabel::make(this);
    m_description->setFont(ProductTileStyle::tileFont(ProductTileStyle::descriptionSize));
    m_description->setWordWrap(true);
    m_description->setTextFormat(Qt::RichText);
    m_description->setTextInteractionFlags(Qt::NoTextInteraction);
    m_description->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    return m_description;
}

void ProductTileBase::follow(bool withSection)
{
    const QString text = ProductHighlightsText::shownDescription(m_product);
    Reactive::watch<std::optional<QString>>(
        this, [this] { return m_filters->searchText(); },
        [this, text](const std::optional<QString> &query) {
            // No search counts as an empty query, so both texts are still set, from the plain part
            // code and description.
            const QString q = query.value_or(QString());
            m_title->setText(highlightedTextHtml(buildHighlightedText(m_product.partcode, q)));
            if (m_description)
                m_description->setText(highlightedTextHtml(buildHighlightedText(text, q)));
        });
    // The key serves only as a trigger: its value is ignored and updateActions() looks up what it
    // needs.
    Reactive::watch<int>(
        this, [this, withSection] { return ProductTileActions::actionsKey(m_product.modelId, withSection); },
        [this](int) { updateActions(); });
}

void ProductTileBase::showLike(bool favorite)
{
    m_like->setHeart(favorite, styles().colors().mutedTextColor);
    // The tooltip also identifies the button in shownActions(), so it has to change together with
    // the heart.
    if (favorite)
        m_like->setToolTip(Tr::constantUnlike());
    else
        m_like->setToolTip(Tr::buttonLike());
}

QStringList ProductTileBase::shownActions() const
{
    QStringList shown;
    for (auto *button : {m_copy, m_like, m_quote, m_share}) {
        // isHidden() asks about the button itself; isVisible() would also be false whenever the
        // tile or a parent is not on screen.
        if (!button->isHidden())
            shown.append(button->toolTip());
    }
    return shown;
}

void ProductTileBase::setHovered(bool hovered)
{
    // A repeated call with the same state stops here. The new state is stored before
    // updateActions() runs, so a subclass can read it through isHovered().
    if (!VDValue::replaced(m_hovered, hovered))
        return;
    updateActions();
    update();
}

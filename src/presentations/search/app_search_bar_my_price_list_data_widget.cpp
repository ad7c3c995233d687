/*
 * Searches the partner's products in the global index and shows the first few hits as tiles with
 * the figures the user may see. Each search replaces the shown products, and the title, the link
 * to more and the tiles are then built from that new state. Picking a tile goes through the shared
 * search navigation to the price list section and then pushes the product's highlight route there.
 */
#include "app_search_bar_my_price_list_data_widget.h"

#include "presentations/search/global_search_style.h"
#include "widgets/base/plain_label.h"
#include "global_search_hit_tile.h"
#include "global_search_navigation.h"

#include "constants/app_fonts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/global_search/global_search_index.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "presentations/my_price_list/my_price_list_page.h"
#include "presentations/navigation/vd_navigator.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel *myPriceFigure(const QString &text, const QString &tooltip, const QString &name, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setObjectName(name);
    label->setToolTip(PlainLabel::toolTip(tooltip));
    label->setFont(AppFonts::uiPixelFont(AppTypeScale::body, 600));
    return label;
}
} // namespace

AppSearchBarMyPriceListDataWidget::AppSearchBarMyPriceListDataWidget(QWidget *parent)
    : GlobalSearchResultSection(parent)
{
    setObjectName(QStringLiteral("searchSection_myPriceList"));
}

// A price that gives no number is shown as 0, still with the currency's symbol in front.
QString AppSearchBarMyPriceListDataWidget::priceText(const PartnerProductLocalModel &product)
{
    const QString amount = formatAmount(StockFigures::getPrice(product.price).value_or(0));
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(product.currency)) + amount;
}

QString AppSearchBarMyPriceListDataWidget::stockText(const PartnerProductLocalModel &product)
{
    // Formatting with no decimals rounds: 12.6 becomes "13" before the text is grouped or styled
    // further.
    return formatText(QString::number(StockFigures::getStock(product.stock).value_or(0), 'f', 0), {0, true});
}

// The trimmed query keeps its letter case for the tiles and the navigation; the folded form serves
// the index lookup alone.
void AppSearchBarMyPriceListDataWidget::search(const QString &query)
{
    m_query = query.trimmed();
    GlobalSearchIndex &index = GlobalSearchIndex::instance();
    const QList<qsizetype> hits = index.partnerHits(GlobalSearchIndex::fold(m_query));
    // Cleared before the check for hits, so an empty result does not leave the previous search's
    // products in shownProducts().
    m_shown.clear();
    if (hits.isEmpty()) {
        showNothing();
        return;
    }
    // Products are copied up to the limit, while the title and the total use the full number of
    // hits: 12 hits give 5 products and a count of 12.
    for (qsizetype i = 0; i < std::min<qsizetype>(hits.size(), limit); ++i)
        m_shown.append(index.partnerProduct(hits.at(i)));
    // Reading the first product is valid because the empty case has returned above. The category
    // is copied into the callback, so that it does not depend on what m_shown holds later.
    const std::optional<QString> firstCategory = m_shown.constFirst().category;
    showResult(
        countedTitle(Tr::constantMyPriceList(), int(hits.size())), std::nullopt, int(hits.size()), limit,
        [this, firstCategory] {
            GlobalSearchNavigation::showMore(this, SideBarEnum::myPriceList, m_query, firstCategory);
        },
        [this](int i, QWidget *parent) { return makeTile(m_shown.at(i), parent); });
}

// Builds one hit tile. The access rights are read anew for each tile, and a user with neither
// right gets a tile without the trailing cell.
QWidget *AppSearchBarMyPriceListDataWidget::makeTile(const PartnerProductLocalModel &product, QWidget *parent)
{
    auto *tile =
        new GlobalSearchHitTile(product.partcode, product.onelineDescription.value_or(QString()), m_query, parent);
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    if (access.myStockView || access.myPriceView) {
        auto *cell = new QWidget;
        cell->setObjectName(QStringLiteral("searchMyPriceCell"));
        auto *row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppSpacing::gap);
        if (access.myStockView)
            row->addWidget(
                myPriceFigure(stockText(product), Tr::constantStock(), QStringLiteral("searchMyStock"), cell));
        // The dot separates two figures, so it is added only when both are shown; the row then
        // reads stock, dot, price.
        if (access.myStockView && access.myPriceView) {
            auto *dot = PlainLabel::make(cell);
            dot->setFixedSize(GlobalSearchStyle::defaults().myPriceDot, GlobalSearchStyle::defaults().myPriceDot);
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                   .arg(AppColors::toCss(styles().colors().accentColor),
                                        QString::number(GlobalSearchStyle::defaults().myPriceDotRadius)));
            row->addWidget(dot);
        }
        if (access.myPriceView)
            row->addWidget(
                myPriceFigure(priceText(product), Tr::constantPrice(), QStringLiteral("searchMyPrice"), cell));
        tile->setTrailing(cell);
    }
    // The product is captured by value because a later search clears m_shown, which would leave a
    // reference dangling.
    tile->setOnPressed([this, product] {
        GlobalSearchNavigation::pick(this, SideBarEnum::myPriceList, product.category, [product] {
            // The navigator is looked up when the callback runs, not when the tile is built. If
            // the page has none at that moment, the highlight is skipped.
            if (VDNavigator *navigator = MyPriceListPage::navigatorKey().navigator())
                navigator->pushNamed(QString::fromLatin1(MyPriceListPage::highlightRoute),
                                     QVariant::fromValue(product));
        });
    });
    return tile;
}

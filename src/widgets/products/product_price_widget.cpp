/*
 * Shows one product's prices as a strip of columns that depends on the user's access level and the
 * selected country and currency. A change in any of these three leads to rebuild, which has the
 * columns worked out as plain text and then turns them into heading and value cells. The static
 * functions hold the rules: choose settles the country and currency, columns finds the stored
 * price and decides what is visible, and the text functions format it.
 */
#include "product_price_widget.h"

#include "widgets/base/plain_label.h"
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/format_text.h"
#include "functions/product_price_params.h"
#include "functions/stock_figures.h"
#include "functions/utils_texts.h"
#include "l10n/text_accessors.h"
#include "product_panel_table.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

#include <QHBoxLayout>

namespace {

// The value is rounded to two decimals first, and the decimal range is taken from that text, so
// both steps see the same digits: 12.345678 goes on as "12.35".
QString priceAmountText(double value)
{
    const QString twoDecimals = QString::number(value, 'f', 2);
    FormatTextOptions options;
    options.decimalRange = SettingsController::getDecimalRange(twoDecimals);
    return formatText(twoDecimals, options);
}

// The values compared to decide on a rebuild; an equal state leaves the panel as it is.
struct PriceWidgetState {
    AppAccessLevelEntity access;
    int region = 0;
    int currency = 0;
    bool operator==(const PriceWidgetState &) const = default;
};

} // namespace

ProductPriceWidget::ProductPriceWidget(ProductLocalModelV2 product, QWidget *parent)
    : ProductPanelWidget(std::move(product), QStringLiteral("ProductPriceWidget"), parent)
{
    // This has to be called here and not in the base constructor, where rebuild() is still pure
    // virtual.
    rebuildOn<PriceWidgetState>([] {
        SettingsController &settings = SettingsController::instance();
        return PriceWidgetState{AuthController::instance().accessLevel(), settings.selectedPriceCountryIndex(),
                                settings.selectedPriceCurrencyIndex()};
    });
}

// An index out of range falls back to the first entry: region 7 among 3 allowed countries gives
// the first. An empty list gives no choice, and a country without currencies gives a choice with
// an empty currency.
std::optional<ProductPriceWidget::Choice>
ProductPriceWidget::choose(const QList<ProductPriceV2ColumnFilterDataEntity> &allowed, int regionIndex,
                           int currencyIndex)
{
    if (allowed.isEmpty())
        return std::nullopt;
    const ProductPriceV2ColumnFilterDataEntity &column =
        allowed.at(regionIndex >= 0 && regionIndex < allowed.size() ? regionIndex : 0);
    Choice choice{column.country, column.iso2, {}};
    // With a single currency the index does not matter.
    if (column.currencies.size() == 1)
        choice.currency = column.currencies.first().currency;
    else if (!column.currencies.isEmpty())
        choice.currency =
            column.currencies.at(currencyIndex >= 0 && currencyIndex < column.currencies.size() ? currencyIndex : 0)
                .currency;
    return choice;
}

// Without a readable value the en dash stands alone, with no currency symbol before it.
QString ProductPriceWidget::priceText(const std::optional<QString> &stored, const QString &symbol)
{
    const std::optional<double> value = StockFigures::getPrice(stored);
    if (!value)
        return QString::fromUtf8(UtilsTexts::enDash);
    return symbol + priceAmountText(*value);
}

QString ProductPriceWidget::discountText(const std::optional<QString> &stored)
{
    const std::optional<double> value = StockFigures::getPrice(stored);
    if (!value)
        return QString::fromUtf8(UtilsTexts::enDash);
    return priceAmountText(*value) + QLatin1Char('%');
}

// The level columns need priceView as well as their own flag, while GPL and discount need only
// their own. Columns depend on access alone: a product with no price for the chosen country and
// currency keeps them, filled with en dashes.
QList<ProductPriceWidget::Column> ProductPriceWidget::columns(const ProductLocalModelV2 &product,
                                                              const AppAccessLevelEntity &access, int regionIndex,
                                                              int currencyIndex)
{
    const std::optional<Choice> choice = choose(access.getAccessLevelDataList(), regionIndex, currencyIndex);
    std::optional<ProductLevelPriceSinglePriceLocalModel> price;
    if (choice)
        price = ProductPriceParams::findPrice(product.priceV2, choice->country, choice->currency);
    const QString symbol = price ? price->symbol : QString();
    const bool priceHeading = access.isPartner || access.isPartnerUser || access.isChangeGroupUser;
    const QString priceWord = Tr::constantPrice();
    // For these users every level column is headed with the same general price word, so the
    // headings do not tell L1, L2 and L3 apart.
    const auto level = [&](const char *name) { return priceHeading ? priceWord : QString::fromLatin1(name); };

    QList<Column> list;
    if (access.priceView && access.showL3price)
        list.append({level("L3"), true, priceText(price ? price->l3 : std::nullopt, symbol)});
    if (access.priceView && access.showL2price)
        list.append({level("L2"), true, priceText(price ? price->l2 : std::nullopt, symbol)});
    if (access.priceView && access.showL1price)
        list.append({level("L1"), true, priceText(price ? price->l1 : std::nullopt, symbol)});
    if (access.showGpl)
        list.append({QStringLiteral("GPL"), false, priceText(price ? price->gpl : std::nullopt, symbol)});
    if (access.showDiscount)
        list.append({Tr::constantDiscount(), false, discountText(price ? price->discount : std::nullopt)});
    return list;
}

void ProductPriceWidget::rebuild()
{
    SettingsController &settings = SettingsController::instance();
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    const int region = settings.selectedPriceCountryIndex();
    m_columns = columns(product(), access, region, settings.selectedPriceCurrencyIndex());
    const QList<ProductPriceV2ColumnFilterDataEntity> allowed = access.getAccessLevelDataList();
    // Only the country and its flag code are used from this choice, and they do not depend on the
    // currency, so index 0 will do.
    const std::optional<Choice> choice = choose(allowed, region, 0);
    m_flagIso2 = choice ? choice->iso2.toLower() : QString();
    const QString flagName =
        choice ? ProductPanelTable::countryDisplayName(choice->country, settings.upperCaseCountries) : QString();

    QList<QWidget *> headings;
    QList<QWidget *> values;
    for (const Column &column : std::as_const(m_columns)) {
        // The level columns carry the flag beside their heading; without an allowed country they
        // get a plain heading.
        if (column.withFlag && choice) {
            VDCountryFlagViewerParams params;
            params.countryIso2 = m_flagIso2;
            params.size.radius = 3;
            auto *flag = new VDCountryFlagViewerWidget(params);
            flag->setToolTip(PlainLabel::toolTip(flagName));
            headings.append(
                ProductPanelTable::centredRow({ProductPanelTable::textCell(column.heading, true), flag}, 8));
        } else {
            headings.append(ProductPanelTable::textCell(column.heading, true));
        }
        // Each column adds one heading and one value, whichever branch ran, because the table
        // pairs them by position.
        values.append(ProductPanelTable::textCell(column.value, false));
    }
    // With no visible column both lists are empty, and the panel shrinks to height 0 until a later
    // rebuild has columns again.
    ProductPanelTable::replaceStrip(this, m_content, headings, values, columnWidth);
}

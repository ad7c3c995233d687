/*
 * Turns the user's price columns and the country and currency chosen in the settings into the
 * short label of a price level. The label takes the country first and then a currency within it,
 * both through the same clamping, so an index left over from a longer list can't read past the
 * end.
 */
#include "products_price_column_label.h"

#include "controllers/settings/settings_controller.h"
#include "data/models/entities/app_access_level_entity.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/products_filters/products_filters_look.h"

namespace ProductsPriceColumnLabel {

QString countryName(const QString &country)
{
    const QString lower = country.trimmed().toLower();
    // The lookup uses the trimmed lower-case name, so the list has to hold lower-case names: with
    // "uae" in it, " Uae " gives "UAE".
    if (SettingsController::instance().upperCaseCountries.contains(lower))
        return lower.toUpper();
    return lower.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
}

QString currencyMark(const ProductPriceV2SinglePriceColumnFilterDataEntity &currency)
{
    const QString symbol = currency.symbol.trimmed().toUpper();
    return symbol.isEmpty() ? currency.currency.trimmed().toUpper() : symbol;
}

int clampedIndex(int index, qsizetype size)
{
    return index >= 0 && index < size ? index : 0;
}

std::optional<ProductPriceV2ColumnFilterDataEntity> chosenColumn(const AppAccessLevelEntity &al)
{
    const QList<ProductPriceV2ColumnFilterDataEntity> columns = al.getAccessLevelDataList();
    // Clamping gives 0 even for an empty list, so emptiness must be ruled out before at().
    if (columns.isEmpty())
        return std::nullopt;
    return columns.at(clampedIndex(SettingsController::instance().selectedPriceCountryIndex(), columns.size()));
}

QString levelLabel(const AppAccessLevelEntity &al, int level)
{
    if (al.isPartner || al.isPartnerUser)
        return Tr::constantPrice();
    const QString head = QStringLiteral("L%1").arg(level);
    const std::optional<ProductPriceV2ColumnFilterDataEntity> column = chosenColumn(al);
    if (!column || column->currencies.isEmpty())
        return head;
    const int currencyIndex =
        column->currencies.size() == 1
            ? 0
            : clampedIndex(SettingsController::instance().selectedPriceCurrencyIndex(), column->currencies.size());
    return QStringLiteral("%1 (%2) (%3)")
        .arg(head, countryName(column->country), currencyMark(column->currencies.at(currencyIndex)));
}

} // namespace ProductsPriceColumnLabel

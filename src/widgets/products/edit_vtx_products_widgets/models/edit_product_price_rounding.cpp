/*
 * Rounds the price texts of the edited rows to whole numbers, but only in the price columns that
 * were chosen. A column is identified by a lower-case text key made of country, currency and price
 * kind; the same key builder serves both the listing of a country's columns and the rounding pass,
 * so the two agree on spelling.
 */
#include "edit_product_price_rounding.h"

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"

#include <QSet>

#include <cmath>

namespace {

// Text that is absent, not chosen or not a finite number comes back untouched, so typed input is
// never lost. Halves round away from zero and grouping commas go: "1,234.5" becomes "1235".
std::optional<QString> roundedPriceText(const std::optional<QString> &value, bool chosen)
{
    if (!value || !chosen)
        return value;
    bool ok = false;
    const double number = QString(*value).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    // The bound keeps the cast to qlonglong below in range.
    if (!ok || !std::isfinite(number) || std::fabs(number) > 9.0e15)
        return value;
    return QString::number(static_cast<qlonglong>(std::round(number)));
}

} // namespace

QStringList EditProductPriceRounding::currencyKeys(const QString &country, const QString &currency)
{
    const QString prefix = country.toLower() + QLatin1Char('_') + currency.toLower();
    // The order matters: updateDataAsPerSettings picks these keys by index, 0 to 3.
    return {prefix + QStringLiteral("_l1"), prefix + QStringLiteral("_l2"), prefix + QStringLiteral("_l3"),
            prefix + QStringLiteral("_gpl")};
}

QStringList EditProductPriceRounding::countryKeys(const ProductPriceV2ColumnFilterDataEntity &column)
{
    QStringList keys;
    for (const auto &currency : column.currencies)
        keys.append(currencyKeys(column.country, currency.currency));
    return keys;
}

bool EditProductPriceRounding::areListsEqual(const QStringList &a, const QStringList &b)
{
    // Order and duplicates don't count: a, b, a equals b, a.
    return QSet<QString>(a.begin(), a.end()) == QSet<QString>(b.begin(), b.end());
}

void EditProductPriceRounding::updateDataAsPerSettings(QList<ProductDataUpdateModel> &rows,
                                                       const QStringList &roundPriceColumns)
{
    // Matching is case-sensitive, so chosen keys must be lower case, as currencyKeys builds them.
    const QSet<QString> chosen(roundPriceColumns.begin(), roundPriceColumns.end());
    for (ProductDataUpdateModel &row : rows) {
        QList<ProductPriceV2LevelPriceDataUpdateModel> levels = row.priceV2.levelPrice;
        for (ProductPriceV2LevelPriceDataUpdateModel &level : levels) {
            for (ProductPriceV2CountryPriceDataUpdateModel &price : level.prices) {
                const QStringList keys = currencyKeys(level.country, price.currency);
                price.l1 = roundedPriceText(price.l1, chosen.contains(keys.at(0)));
                price.l2 = roundedPriceText(price.l2, chosen.contains(keys.at(1)));
                price.l3 = roundedPriceText(price.l3, chosen.contains(keys.at(2)));
                price.gpl = roundedPriceText(price.gpl, chosen.contains(keys.at(3)));
            }
        }
        // The loops changed a copy; without this the row would keep its old prices.
        row.priceV2.levelPrice = levels;
    }
}

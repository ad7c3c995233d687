/*
 * Writes the settings of a price-list workbook as key and value texts, and formats the exchange
 * rates that go with them. toMap fixes the keys and their order, and toJson only turns its pairs
 * into JSON, so a new setting belongs in toMap alone.
 */
#include "price_list_custom_settings_params_model.h"

#include "data/models/remote/params/ordered_json.h"

#include <QLocale>

namespace {
// Flags travel as the words "true" and "false", since a value of the map is a text.
QString priceListFlagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

QList<QPair<QString, QString>> PriceListCustomSettingsParamsModel::toMap() const
{
    // A list of pairs and not a QMap, which would sort the keys. The currency is upper-cased here,
    // so "usd" is sent as "USD"; the rates go out as they are stored.
    QList<QPair<QString, QString>> map{
        {QStringLiteral("currency"), currency.toUpper()},
        {QStringLiteral("aed_rate"), aedRate},
        {QStringLiteral("rmb_rate"), rmbRate},
        {QStringLiteral("inr_rate"), inrRate},
        {QStringLiteral("category"), priceListFlagText(category)},
        {QStringLiteral("series"), priceListFlagText(series)},
        {QStringLiteral("description"), priceListFlagText(description)},
    };
    // The price columns sit between "description" and "uae_stock", in the order of the list; a key
    // added twice is also sent twice.
    for (const auto &column : priceColumns)
        map.append({column.first, priceListFlagText(column.second)});
    const QList<QPair<const char *, bool>> flags{
        {"uae_stock", uaeStock},           {"uae_stock_color", uaeStockColor},
        {"incoming_uae", incomingUae},     {"incoming_uae_color", incomingUaeColor},
        {"china_stock", chinaStock},       {"china_stock_color", chinaStockColor},
        {"incoming_china", incomingChina}, {"incoming_china_color", incomingChinaColor},
        {"india_stock", indiaStock},       {"india_stock_color", indiaStockColor},
        {"incoming_india", incomingIndia}, {"incoming_india_color", incomingIndiaColor},
        {"usa_stock", usaStock},           {"incoming_usa", incomingUsa},
        {"total_stock", totalStock},       {"total_stock_color", totalStockColor},
        {"min_stock", minStock},           {"stock_qty", stockQty},
        {"stock_color", stockColor},       {"weight", weight},
    };
    for (const auto &flag : flags)
        map.append({QString::fromLatin1(flag.first), priceListFlagText(flag.second)});
    return map;
}

QString PriceListCustomSettingsParamsModel::toJson() const
{
    OrderedJsonPairs pairs;
    for (const auto &entry : toMap())
        pairs.append({entry.first, entry.second});
    return orderedJsonObject(pairs);
}

QString priceListRateText(const std::optional<double> &rate)
{
    if (!rate)
        return {};
    QString text = QString::number(*rate, 'g', QLocale::FloatingPointShortest);
    // A whole number comes out bare, so 7 gives "7" and becomes "7.0", while 3.6725 already has
    // its point. The tests for "e" and "n" leave exponents, "inf" and "nan" alone, where ".0"
    // would spoil the text.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

/*
 * Turns stored products into text rows for the editor and, once edited, into request rows for the
 * kinds of data that changed. getProductDataUpdateModel builds a row, the changed tests compare it
 * with the stored product, collect gathers the request rows, and the apply methods write the
 * answers back. The tests format the stored value as the row was built, so the two must change
 * together or untouched rows would count as edited. Level and volume prices instead carry their
 * own initial copy and are compared with that.
 */
#include "edit_product_update_rows.h"

#include "data/models/entities/app_access_level_entity.h"
#include "functions/product_price_params.h"
#include "functions/stock_figures.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace {

// Trims a typed value for both the comparison and the request, so spaces around it neither count
// as an edit nor get sent.
QString editRowTrimmed(const QString &text)
{
    return text.trimmed();
}

// A readable number text (commas removed, trimmed), or none.
std::optional<QString> editRowReadableNumber(const std::optional<QString> &stored)
{
    const std::optional<QString> usable = StockFigures::usableText(stored);
    if (!usable)
        return std::nullopt;
    const QString bare = usable->trimmed().remove(QLatin1Char(','));
    // The parsed number only serves as the test; the text itself is returned, so decimals keep
    // every digit for normalisedPrice.
    if (!StockFigures::getStock(bare))
        return std::nullopt;
    return bare;
}

} // namespace

// Tries an integer first and falls back to a double, so "1,200" gives "1200" and "12.50" gives
// "12.5". The result fills the row and is worked out again by the changed tests.
QString EditProductUpdateRows::numberText(const std::optional<QString> &stored)
{
    const std::optional<QString> usable = StockFigures::usableText(stored);
    if (!usable)
        return {};
    const std::optional<QString> bare = editRowReadableNumber(stored);
    if (!bare)
        return *usable; // sent back as stored, never as ""
    // Fails for a decimal point, even in "5.00", and for an integer beyond 64 bits; both then go
    // through the double below.
    bool whole = false;
    const qlonglong integer = bare->toLongLong(&whole);
    if (whole)
        return QString::number(integer);
    const double value = bare->toDouble();
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A whole value such as "5.00" prints as "5" and gets ".0" back, giving "5.0"; a text with an
    // exponent is left alone, as a suffix there would spoil the number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString EditProductUpdateRows::cleanText(const std::optional<QString> &stored)
{
    return StockFigures::usableText(stored).value_or(QString());
}

// Works on the text and not on a double, so a price with many digits loses none. A readable
// "1,200.50" gives "1200.5"; an unreadable text comes back trimmed instead of being dropped.
std::optional<QString> EditProductUpdateRows::normalisedPrice(const std::optional<QString> &stored)
{
    const std::optional<QString> usable = StockFigures::usableText(stored);
    if (!usable)
        return std::nullopt;
    const std::optional<QString> bare = editRowReadableNumber(stored);
    if (!bare)
        return usable->trimmed();
    QString text = *bare;
    // Only zeros after a decimal point may go: without this test "1200" would shrink to "12" and
    // "1.5e10" to "1.5e1".
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The columns decide which level prices the row holds: a stored price for a region outside them is
// not copied, while a currency with no stored price still gets a record with empty values, ready
// to be filled in.
ProductPriceV2DataUpdateModel EditProductUpdateRows::convertPriceV2LocalModelToUpdateProductModel(
    const std::optional<ProductPriceV2LocalModel> &stored, const QList<ProductPriceV2ColumnFilterDataEntity> &columns)
{
    ProductPriceV2DataUpdateModel model;
    if (stored) {
        model.volumePrice = {normalisedPrice(stored->volumePrice.v1), normalisedPrice(stored->volumePrice.v2),
                             normalisedPrice(stored->volumePrice.v3)};
    }
    for (const ProductPriceV2ColumnFilterDataEntity &column : columns) {
        ProductPriceV2LevelPriceDataUpdateModel level{column.country, column.iso2, {}};
        for (const auto &currency : column.currencies) {
            ProductPriceV2CountryPriceDataUpdateModel price{currency.currency, currency.symbol, {}, {}, {}, {}};
            if (const auto found = ProductPriceParams::findPrice(stored, column.country, currency.currency)) {
                price.gpl = normalisedPrice(found->gpl);
                price.l1 = normalisedPrice(found->l1);
                price.l2 = normalisedPrice(found->l2);
                price.l3 = normalisedPrice(found->l3);
            }
            level.prices.append(price);
        }
        model.levelPrice.append(level);
    }
    // The initial copies must be taken last, when the levels are complete, because isPriceUpdated
    // and keepEdits measure edits against them.
    model.initialLevelPrice = model.levelPrice;
    model.initialVolumePrice = model.volumePrice;
    return model;
}

// The access data supplies the price columns, so it limits the regions and currencies of the level
// prices but not the stock, carton or colour fields.
ProductDataUpdateModel EditProductUpdateRows::getProductDataUpdateModel(const ProductLocalModelV2 &p,
                                                                        const AppAccessLevelEntity &access)
{
    ProductDataUpdateModel row;
    row.modelId = p.modelId;
    row.partcode = p.partcode;
    row.uaeOffice = numberText(p.uaeOffice);
    row.uaeWh = numberText(p.uaeWh);
    row.chinaStock = numberText(p.chinaStock);
    row.indiaStock = numberText(p.indiaStock);
    row.transitToUae = numberText(p.transitToUae);
    row.transitToCn = numberText(p.transitToCn);
    row.transitToIn = numberText(p.transitToIn);
    row.transitToUaeETA = cleanText(p.transitToUaeETA);
    row.transitToCnETA = cleanText(p.transitToCnETA);
    row.transitToInETA = cleanText(p.transitToInETA);
    row.minStock = numberText(p.minStock);
    row.priceV2 = convertPriceV2LocalModelToUpdateProductModel(p.priceV2, access.getAccessLevelDataList());
    // This single GPL is looked up in the stored prices, not in the built levels, so the columns
    // do not limit it. It goes through numberText: "1234.00" shows as "1234.0" here but as "1234"
    // in a level.
    const auto uaeUsd = ProductPriceParams::getDefaultUaeUsdCurrencyModel(p.priceV2);
    row.gpl = numberText(uaeUsd ? uaeUsd->gpl : std::nullopt);
    row.cartonQty = numberText(p.cartonQty);
    row.cartonWeight = numberText(p.cartonWeight);
    row.productWeight = numberText(p.productWeight);
    row.green = p.stockColor ? p.stockColor->green.value_or(QString()) : QString();
    row.red = p.stockColor ? p.stockColor->red.value_or(QString()) : QString();
    return row;
}

// Starts from the fresh row and copies over only what the user changed. Text fields are judged
// against oldAsBuilt, prices against the initial copies inside the old row. The fresh row keeps
// its own initial prices, so isPriceUpdated still reports a kept edit that differs from them.
ProductDataUpdateModel EditProductUpdateRows::keepEdits(ProductDataUpdateModel fresh, const ProductDataUpdateModel &old,
                                                        const ProductDataUpdateModel &oldAsBuilt)
{
    const auto keep = [&](QString ProductDataUpdateModel::*field) {
        if (old.*field != oldAsBuilt.*field)
            fresh.*field = old.*field;
    };
    // A new editable text field must be added to this list, or its edits are lost when the row is
    // rebuilt.
    for (auto field :
         {&ProductDataUpdateModel::uaeOffice, &ProductDataUpdateModel::uaeWh, &ProductDataUpdateModel::chinaStock,
          &ProductDataUpdateModel::indiaStock, &ProductDataUpdateModel::transitToUae,
          &ProductDataUpdateModel::transitToCn, &ProductDataUpdateModel::transitToIn,
          &ProductDataUpdateModel::transitToUaeETA, &ProductDataUpdateModel::transitToCnETA,
          &ProductDataUpdateModel::transitToInETA, &ProductDataUpdateModel::minStock, &ProductDataUpdateModel::gpl,
          &ProductDataUpdateModel::cartonQty, &ProductDataUpdateModel::cartonWeight,
          &ProductDataUpdateModel::productWeight, &ProductDataUpdateModel::green, &ProductDataUpdateModel::red})
        keep(field);
    if (old.priceV2.volumePrice != old.priceV2.initialVolumePrice)
        fresh.priceV2.volumePrice = old.priceV2.volumePrice;
    for (ProductPriceV2LevelPriceDataUpdateModel &level : fresh.priceV2.levelPrice) {
        // Old and initial levels are paired by index, so the loop stops at the shorter list; old
        // and fresh levels are matched by country, since the two rows may be built from different
        // columns.
        for (qsizetype o = 0; o < old.priceV2.levelPrice.size() && o < old.priceV2.initialLevelPrice.size(); ++o) {
            const auto &oldLevel = old.priceV2.levelPrice.at(o);
            const auto &oldInitial = old.priceV2.initialLevelPrice.at(o);
            if (oldLevel.country.toLower() != level.country.toLower())
                continue;
            for (auto &price : level.prices) {
                for (qsizetype c = 0; c < oldLevel.prices.size() && c < oldInitial.prices.size(); ++c) {
                    // One changed price carries over all four of that currency: if only l1 was
                    // edited, gpl, l2 and l3 also come from the old row. Currency and symbol stay
                    // those of the fresh row.
                    if (oldLevel.prices.at(c).currency.toLower() == price.currency.toLower()
                        && oldLevel.prices.at(c) != oldInitial.prices.at(c)) {
                        const auto &edited = oldLevel.prices.at(c);
                        price.gpl = edited.gpl;
                        price.l1 = edited.l1;
                        price.l2 = edited.l2;
                        price.l3 = edited.l3;
                    }
                }
            }
        }
    }
    return fresh;
}

// Formats the stored figures as when the row was built: a stored "1,200" and a typed " 1200 " both
// become "1200" and count as unchanged. One differing field is enough to send the whole stock row.
bool EditProductUpdateRows::isStockChanged(const ProductDataUpdateModel &r, const ProductLocalModelV2 &p)
{
    return numberText(p.uaeOffice) != editRowTrimmed(r.uaeOffice) || numberText(p.uaeWh) != editRowTrimmed(r.uaeWh)
           || numberText(p.chinaStock) != editRowTrimmed(r.chinaStock)
           || numberText(p.transitToUae) != editRowTrimmed(r.transitToUae)
           || numberText(p.transitToCn) != editRowTrimmed(r.transitToCn)
           || numberText(p.minStock) != editRowTrimmed(r.minStock)
           || numberText(p.indiaStock) != editRowTrimmed(r.indiaStock)
           || numberText(p.transitToIn) != editRowTrimmed(r.transitToIn)
           || cleanText(p.transitToUaeETA) != editRowTrimmed(r.transitToUaeETA)
           || cleanText(p.transitToInETA) != editRowTrimmed(r.transitToInETA)
           || cleanText(p.transitToCnETA) != editRowTrimmed(r.transitToCnETA);
}

bool EditProductUpdateRows::isPriceChanged(const ProductDataUpdateModel &r, const ProductLocalModelV2 &p)
{
    if (r.priceV2.isPriceUpdated())
        return true;
    const auto uaeUsd = ProductPriceParams::getDefaultUaeUsdCurrencyModel(p.priceV2);
    return numberText(uaeUsd ? uaeUsd->gpl : std::nullopt).trimmed() != editRowTrimmed(r.gpl);
}

bool EditProductUpdateRows::isCartonChanged(const ProductDataUpdateModel &r, const ProductLocalModelV2 &p)
{
    return numberText(p.cartonQty) != editRowTrimmed(r.cartonQty)
           || numberText(p.cartonWeight) != editRowTrimmed(r.cartonWeight)
           || numberText(p.productWeight) != editRowTrimmed(r.productWeight);
}

bool EditProductUpdateRows::isStockColorChanged(const ProductDataUpdateModel &r, const ProductLocalModelV2 &p)
{
    if (p.stockColor) {
        return p.stockColor->green.value_or(QString()).trimmed() != editRowTrimmed(r.green)
               || p.stockColor->red.value_or(QString()).trimmed() != editRowTrimmed(r.red);
    }
    // With no stored record, only a filled colour counts, so leaving both blank sends nothing.
    return !editRowTrimmed(r.green).isEmpty() || !editRowTrimmed(r.red).isEmpty();
}

// The values are placed by position and all are texts, so swapping two would still compile and
// send a figure under the wrong field.
PriceListStockUpdateParamsModel EditProductUpdateRows::stockRow(const ProductDataUpdateModel &r,
                                                                const ProductLocalModelV2 &p, const QString &userId)
{
    return {userId,
            p.partcode,
            editRowTrimmed(r.chinaStock),
            editRowTrimmed(r.uaeOffice),
            editRowTrimmed(r.uaeWh),
            editRowTrimmed(r.transitToUae),
            editRowTrimmed(r.transitToCn),
            editRowTrimmed(r.transitToIn),
            editRowTrimmed(r.minStock),
            editRowTrimmed(r.indiaStock),
            editRowTrimmed(r.transitToUaeETA),
            editRowTrimmed(r.transitToCnETA),
            editRowTrimmed(r.transitToInETA)};
}

// Sends every level price of the row, not just the edited ones, and takes the part code from the
// stored product.
PriceListPriceUpdateParamsModel EditProductUpdateRows::priceRow(const ProductDataUpdateModel &r,
                                                                const ProductLocalModelV2 &p)
{
    const auto sent = [](const std::optional<QString> &value) {
        return StockFigures::usableText(value).value_or(QString());
    };
    PriceListPriceUpdateParamsModel row;
    row.partCode = p.partcode;
    row.gpl = editRowTrimmed(r.gpl);
    for (const auto &level : r.priceV2.levelPrice) {
        for (const auto &price : level.prices) {
            // Country "UAE" with currency "USD" gives "uae_usd_l1", "uae_usd_l2" and "uae_usd_l3".
            const QString prefix =
                level.country.toLower() + QLatin1Char('_') + price.currency.toLower() + QStringLiteral("_l");
            row.levelPrices.append({prefix + QLatin1Char('1'), sent(price.l1)});
            row.levelPrices.append({prefix + QLatin1Char('2'), sent(price.l2)});
            row.levelPrices.append({prefix + QLatin1Char('3'), sent(price.l3)});
        }
    }
    row.v1 = r.priceV2.volumePrice.v1.value_or(QString());
    row.v2 = r.priceV2.volumePrice.v2.value_or(QString());
    row.v3 = r.priceV2.volumePrice.v3.value_or(QString());
    return row;
}

PriceListCartonUpdateParamsModel EditProductUpdateRows::cartonRow(const ProductDataUpdateModel &r,
                                                                  const ProductLocalModelV2 &p)
{
    return {p.partcode, editRowTrimmed(r.cartonQty), editRowTrimmed(r.cartonWeight), editRowTrimmed(r.productWeight)};
}

PriceListStockColorUpdateParamsModel EditProductUpdateRows::stockColorRow(const ProductDataUpdateModel &r,
                                                                          const ProductLocalModelV2 &p)
{
    return {p.partcode, editRowTrimmed(r.green), editRowTrimmed(r.red)};
}

// Rows are found by model id and not by position, so the two lists may differ in order and length.
EditProductUpdateRequest EditProductUpdateRows::collect(const QList<ProductLocalModelV2> &selected,
                                                        const QList<ProductDataUpdateModel> &rows,
                                                        const QString &userId)
{
    QHash<QString, qsizetype> byModelId;
    // If two rows share a model id, insert replaces the index and the later row is used.
    for (qsizetype i = 0; i < rows.size(); ++i)
        byModelId.insert(rows.at(i).modelId, i);
    EditProductUpdateRequest request;
    for (const ProductLocalModelV2 &product : selected) {
        const auto found = byModelId.constFind(product.modelId);
        if (found == byModelId.constEnd())
            continue;
        const ProductDataUpdateModel &row = rows.at(*found);
        if (isStockChanged(row, product))
            request.stockRows.append(stockRow(row, product, userId));
        if (isPriceChanged(row, product))
            request.priceRows.append(priceRow(row, product));
        if (isCartonChanged(row, product))
            request.cartonRows.append(cartonRow(row, product));
        if (isStockColorChanged(row, product))
            request.stockColorRows.append(stockColorRow(row, product));
    }
    return request;
}

void EditProductUpdateRows::applyStockAnswer(ProductLocalModelV2 &p, const PriceListUpdatedStockResponseRemoteModel &a)
{
    p.chinaStock = a.chinaStock;
    p.uaeStock = a.uaeStock;
    p.uaeOffice = a.uaeOffice;
    p.uaeWh = a.uaeWh;
    p.usaStock = a.usaStock;
    p.minStock = a.minStock;
    p.transitToUae = a.transitToUae;
    p.transitToCn = a.transitToCn;
    p.transitToUsa = a.transitToUsa;
    p.transitToIn = a.transitToIn;
    p.indiaStock = a.indiaQty;
    p.transitToUaeETA = a.transitToUaeEta;
    p.transitToCnETA = a.transitToCnEta;
    p.transitToInETA = a.transitToInEta;
    // The colours are worked out from the figures just written, so these calls must stay below the
    // assignments.
    p.uaeStockColor = StockFigures::getStockColor(p.uaeStock);
    p.chinaStockColor = StockFigures::getStockColor(p.chinaStock);
    p.transitToUaeColor = StockFigures::getStockColor(p.transitToUae, true);
    p.transitToCnColor = StockFigures::getStockColor(p.transitToCn, true);
}

// Replaces the whole price record; nothing of the old one is merged in. The single GPL needs no
// step here, as it is read from these prices.
void EditProductUpdateRows::applyPriceAnswer(ProductLocalModelV2 &p, const PriceListUpdatedPriceResponseRemoteModel &a)
{
    if (a.priceV2)
        p.priceV2 = ProductPriceParams::convertRemotePPriceV2ToLocalModel(a.priceV2);
}

void EditProductUpdateRows::applyCartonAnswer(ProductLocalModelV2 &p,
                                              const PriceListUpdatedCartonResponseRemoteModel &a)
{
    p.cartonQty = a.cartonQty;
    p.cartonWeight = a.cartonWeight;
    p.productWeight = a.productWeight;
}

void EditProductUpdateRows::applyStockColorAnswer(ProductLocalModelV2 &p,
                                                  const PriceListUpdatedStockColorResponseRemoteModel &a)
{
    // Starts from the existing record, so a field not assigned below keeps its value; with none
    // stored, a default record is filled.
    StockColorLocalModel record = p.stockColor.value_or(StockColorLocalModel{});
    record.stockColorId = a.stockColorId;
    record.modelId = a.modelId;
    record.blue = a.blue;
    record.yellow = a.yellow;
    record.orange = a.orange;
    record.green = a.green;
    record.gray = a.gray;
    record.red = a.red;
    record.updatedBy = a.updatedBy;
    record.updatedAt = a.updatedAt;
    p.stockColor = record;
}

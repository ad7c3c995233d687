/*
 * Builds the column descriptions the editor's tables are made of: for one tab a list of
 * EditProductColumn values, with heading, flag and functions that read and write one text of a
 * row. The lists start with the same two leading columns, which have no write function, and go on
 * with the editable ones. Stock columns follow the access levels and level price columns the price
 * groups, both in the order of sortedByRegion; the remaining lists are fixed. No state is kept
 * between calls, so changed rights or settings show once the columns are built again.
 */
#include "edit_product_tab_columns.h"

#include "constants/app_enumerations.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/app_access_level_entity.h"
#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"
#include "widgets/products/product_panel_table.h"

#include <algorithm>

namespace {

// China gives 0, UAE 1, India 2 and every other country 3, the size of the list. sortedByRegion
// tests for that 3 as a number, so a country added here needs the number there changed too.
int editTabRegionRank(const QString &country)
{
    static const QStringList order{QStringLiteral("china"), QStringLiteral("uae"), QStringLiteral("india")};
    const qsizetype at = order.indexOf(country.toLower());
    return at < 0 ? int(order.size()) : int(at);
}

// Makes one of the two columns that start a table. The row number gets no read function, because
// the table model makes its text from the row's position. The fixed widths keep both columns out
// of the stretching that shares the rest of the width.
EditProductColumn editTabLeadingColumn(EditProductColumn::Kind kind)
{
    EditProductColumn c;
    c.kind = kind;
    if (kind == EditProductColumn::Kind::rowNumber) {
        c.heading = QStringLiteral("#");
        c.fixedWidth = 50;
    } else {
        c.heading = Tr::constantProductCode();
        c.fixedWidth = 180;
        c.read = [](const ProductDataUpdateModel &row) { return std::optional<QString>(row.partcode); };
    }
    return c;
}

// A column over one text field of the row.
EditProductColumn editTabFieldColumn(EditProductColumn::Kind kind, const QString &heading,
                                     QString ProductDataUpdateModel::*field, int flex)
{
    EditProductColumn c;
    c.kind = kind;
    c.heading = heading;
    c.flex = flex;
    // Only amounts take a fraction from here. A price column made by this function has to set the
    // flag itself afterwards, as the GPL column does.
    c.allowFraction = kind == EditProductColumn::Kind::amount;
    // The lambdas hold the pointer to the member and no row, so one column serves every row and
    // stays usable when the list of rows is replaced.
    c.read = [field](const ProductDataUpdateModel &row) { return std::optional<QString>(row.*field); };
    c.write = [field](ProductDataUpdateModel &row, const QString &text) { row.*field = text; };
    return c;
}

QString editTabCountryName(const QString &country)
{
    // The setting is read when the column is built; a finished title does not follow a later
    // change.
    return ProductPanelTable::countryDisplayName(country, SettingsController::instance().upperCaseCountries);
}

} // namespace

// The order of these tests is the order of the tabs. The editor falls back to the first entry when
// the tab it wants is not offered.
QList<EditProductViewTabEnum> EditProductTabColumns::tabsFor(const AppAccessLevelEntity &a)
{
    QList<EditProductViewTabEnum> tabs;
    // A single stock right is enough for the tab, and the minimum stock right counts as one. Which
    // columns the tab holds is decided right by right in stockColumns.
    if (a.editStockUae || a.editStockUaeIncoming || a.editStockChina || a.editStockChinaIncoming || a.editStockIndia
        || a.editStockIndiaIncoming || a.canEditMinStock)
        tabs.append(EditProductViewTabEnum::stock);
    if (a.editPrice)
        tabs.append(EditProductViewTabEnum::price);
    if (a.cartonEdit)
        tabs.append(EditProductViewTabEnum::carton);
    if (a.canEditProductData)
        tabs.append(EditProductViewTabEnum::stockColor);
    return tabs;
}

QList<ProductPriceV2ColumnFilterDataEntity>
EditProductTabColumns::sortedByRegion(QList<ProductPriceV2ColumnFilterDataEntity> groups)
{
    // Groups that compare equal keep their incoming order. Example: India, Oman, UAE, China and
    // Brazil have the ranks 2, 3, 1, 0 and 3 and come out as China, UAE, India, Brazil, Oman.
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) {
        const int ra = editTabRegionRank(a.country);
        const int rb = editTabRegionRank(b.country);
        if (ra != rb)
            return ra < rb;
        // 3 is the rank of a country outside the fixed list, and only such countries are compared
        // by name.
        return ra == 3 && a.country.toLower() < b.country.toLower();
    });
    return groups;
}

QList<ProductPriceV2SinglePriceColumnFilterDataEntity>
EditProductTabColumns::currencyOrder(const ProductPriceV2ColumnFilterDataEntity &group)
{
    QList<ProductPriceV2SinglePriceColumnFilterDataEntity> currencies = group.currencies;
    // The partition is stable, so in the China group USD, RMB, EUR becomes RMB, USD, EUR.
    if (group.country.toLower() == QLatin1String("china")) {
        std::stable_partition(currencies.begin(), currencies.end(),
                              [](const auto &c) { return c.currency.toLower() == QLatin1String("rmb"); });
    }
    return currencies;
}

// This prefix is for the cells. The currency title above the level prices takes its symbol from
// the price group instead, so the two come from different sources.
QString EditProductTabColumns::currencyPrefix(const QString &currency)
{
    const VDCurrencyEnum value = TextConversions::getCurrencyEnum(currency);
    return value == VDCurrencyEnum::aed ? QString() : TextConversions::currencySymbol(value);
}

// Walks the regions the access data lists and adds the columns their rights allow. A right for a
// region missing from that data therefore gives no column, and regions other than uae, china and
// india are passed over.
QList<EditProductColumn> EditProductTabColumns::stockColumns(const AppAccessLevelEntity &a)
{
    using Kind = EditProductColumn::Kind;
    using R = ProductDataUpdateModel;
    const QString office = Tr::constantOffice();
    const QString incoming = Tr::constantIncomingStock();
    const QString ready = Tr::constantReadyStock();
    const QString eta = incoming + QStringLiteral(" ETA");
    QList<EditProductColumn> list{editTabLeadingColumn(Kind::rowNumber), editTabLeadingColumn(Kind::partcode)};
    // The flag and its tooltip come from the group, so the columns of one region look alike.
    // Minimum stock is appended without this helper because it has no region.
    const auto add = [&](EditProductColumn column, const ProductPriceV2ColumnFilterDataEntity &group) {
        column.flagIso2 = group.iso2.toLower();
        column.flagTooltip = editTabCountryName(group.country);
        list.append(column);
    };
    // An arrival note is free text in which a comma can belong to the wording; without keepCommas
    // storedText would remove it.
    const auto etaColumn = [&](QString R::*field) {
        EditProductColumn c = editTabFieldColumn(Kind::text, eta, field, 5);
        c.keepCommas = true;
        return c;
    };
    for (const auto &group : sortedByRegion(a.getAccessLevelDataList())) {
        const QString region = group.country.toLower();
        if (region == QLatin1String("uae")) {
            if (a.editStockUae) {
                add(editTabFieldColumn(Kind::quantity, office, &R::uaeOffice, 2), group);
                add(editTabFieldColumn(Kind::quantity, QStringLiteral("Wh"), &R::uaeWh, 2), group);
            }
            if (a.editStockUaeIncoming) {
                add(editTabFieldColumn(Kind::quantity, incoming, &R::transitToUae, 2), group);
                add(etaColumn(&R::transitToUaeETA), group);
            }
        } else if (region == QLatin1String("china")) {
            if (a.editStockChina)
                add(editTabFieldColumn(Kind::quantity, ready, &R::chinaStock, 2), group);
            if (a.editStockChinaIncoming) {
                add(editTabFieldColumn(Kind::quantity, incoming, &R::transitToCn, 2), group);
                add(etaColumn(&R::transitToCnETA), group);
            }
        } else if (region == QLatin1String("india")) {
            if (a.editStockIndia)
                add(editTabFieldColumn(Kind::quantity, ready, &R::indiaStock, 2), group);
            if (a.editStockIndiaIncoming) {
                add(editTabFieldColumn(Kind::quantity, incoming, &R::transitToIn, 2), group);
                add(etaColumn(&R::transitToInETA), group);
            }
        }
    }
    // With this right alone the list has three entries, which is enough to get past the test
    // below.
    if (a.canEditMinStock)
        list.append(editTabFieldColumn(Kind::quantity, Tr::constantMinStock(), &R::minStock, 2));
    // Two entries mean that only the leading columns were added. The empty list is the signal on
    // which EditProductTabView shows the permission message in place of a table.
    if (list.size() == 2)
        return {};
    return list;
}

// Lays out L1 to L3 for each currency of each region and one GPL column at the end. Two regions
// with two currencies each give 2 + 2 * 2 * 3 + 1 = 15 columns. Rights are not checked here, and
// unlike stockColumns the list is never empty.
QList<EditProductColumn>
EditProductTabColumns::levelPriceColumns(const QList<ProductPriceV2ColumnFilterDataEntity> &groups)
{
    using Kind = EditProductColumn::Kind;
    QList<EditProductColumn> list{editTabLeadingColumn(Kind::rowNumber), editTabLeadingColumn(Kind::partcode)};
    for (const auto &group : sortedByRegion(groups)) {
        const bool uae = group.country.toLower() == QLatin1String("uae");
        for (const auto &currency : currencyOrder(group)) {
            // The replacement is for the UAE group only: its "aed" without a symbol is titled "AED
            // (AED)".
            const QString symbol = currency.symbol.isEmpty() && uae ? QStringLiteral("AED") : currency.symbol;
            for (int level = 1; level <= 3; ++level) {
                EditProductColumn c;
                c.kind = Kind::price;
                c.heading = QStringLiteral("L") + QString::number(level);
                c.flagIso2 = group.iso2.toLower();
                c.regionTitle = editTabCountryName(group.country);
                c.currencyTitle = currency.currency.toUpper() + QStringLiteral(" (") + symbol + QLatin1Char(')');
                // A level above 0 is what makes EditProductTabView use the level price header
                // instead of the plain one.
                c.level = level;
                c.flagTooltip = c.regionTitle + QLatin1Char(' ') + c.currencyTitle;
                c.prefix = currencyPrefix(currency.currency);
                c.allowFraction = true;
                // Region and currency are copied in lower case for the lambdas below: the loop
                // variables are gone when a cell is read, and the comparison must not depend on
                // case.
                const QString iso = group.iso2.toLower();
                const QString code = currency.currency.toLower();
                using Price = ProductPriceV2CountryPriceDataUpdateModel;
                // Reading picks the field through this pointer, writing through the argument's
                // position in copyWith. The two must agree on the level.
                const auto member = level == 1 ? &Price::l1 : level == 2 ? &Price::l2 : &Price::l3;
                // The first entry with this region and currency counts. Without one the result is
                // nullopt, which shows as an empty cell.
                c.read = [iso, code, member](const ProductDataUpdateModel &row) -> std::optional<QString> {
                    for (const auto &entry : row.priceV2.levelPrice) {
                        if (entry.iso2.toLower() != iso)
                            continue;
                        for (const auto &price : entry.prices) {
                            if (price.currency.toLower() == code)
                                return price.*member;
                        }
                    }
                    return std::nullopt;
                };
                // Works on a copy of the list that is put back whole. Only prices already in the
                // row are changed; the loops add no region or currency.
                c.write = [iso, code, level](ProductDataUpdateModel &row, const QString &text) {
                    QList<ProductPriceV2LevelPriceDataUpdateModel> levels = row.priceV2.levelPrice;
                    for (auto &entry : levels) {
                        if (entry.iso2.toLower() != iso)
                            continue;
                        for (auto &price : entry.prices) {
                            if (price.currency.toLower() != code)
                                continue;
                            // Only the argument of this column's level carries the text: for L2
                            // the call is copyWith(nullopt, nullopt, text, nullopt).
                            price = price.copyWith(std::nullopt, level == 1 ? std::optional(text) : std::nullopt,
                                                   level == 2 ? std::optional(text) : std::nullopt,
                                                   level == 3 ? std::optional(text) : std::nullopt);
                        }
                    }
                    row.priceV2.levelPrice = levels;
                };
                list.append(c);
            }
        }
    }
    // GPL is one text of the row and not a price per region, so the plain field column serves,
    // without flag or level.
    EditProductColumn gpl = editTabFieldColumn(Kind::price, QStringLiteral("GPL ($)"), &ProductDataUpdateModel::gpl, 1);
    gpl.prefix = QStringLiteral("$");
    gpl.allowFraction = true;
    list.append(gpl);
    return list;
}

// The three volume prices are optional texts inside one value of the row, so they are reached
// through pointers to members of that value. An unset one is read as nullopt.
QList<EditProductColumn> EditProductTabColumns::volumePriceColumns()
{
    using Kind = EditProductColumn::Kind;
    QList<EditProductColumn> list{editTabLeadingColumn(Kind::rowNumber), editTabLeadingColumn(Kind::partcode)};
    using Volume = ProductPriceV2VolumePriceDataUpdateModel;
    const std::pair<const char *, std::optional<QString> Volume::*> volumes[] = {
        {"V1", &Volume::v1}, {"V2", &Volume::v2}, {"V3", &Volume::v3}};
    for (const auto &[name, member] : volumes) {
        EditProductColumn c;
        c.kind = Kind::price;
        c.heading = QString::fromLatin1(name);
        // Gives the lambdas an ordinary variable to capture; a structured binding could not be
        // captured before C++20.
        const auto m = member;
        c.read = [m](const ProductDataUpdateModel &row) { return row.priceV2.volumePrice.*m; };
        c.write = [m](ProductDataUpdateModel &row, const QString &text) {
            ProductPriceV2VolumePriceDataUpdateModel volume = row.priceV2.volumePrice;
            volume.*m = text;
            row.priceV2.volumePrice = volume;
        };
        list.append(c);
    }
    return list;
}

// Needs no look at the rights, because tabsFor offers this tab only with cartonEdit. The weights
// are amounts and so take a fraction.
QList<EditProductColumn> EditProductTabColumns::cartonColumns()
{
    using Kind = EditProductColumn::Kind;
    using R = ProductDataUpdateModel;
    const QString kg = QStringLiteral(" (Kg)");
    return {editTabLeadingColumn(Kind::rowNumber), editTabLeadingColumn(Kind::partcode),
            editTabFieldColumn(Kind::quantity, Tr::constantCartonQuantity(), &R::cartonQty, 3),
            editTabFieldColumn(Kind::amount, Tr::constantCartonWeight() + kg, &R::cartonWeight, 3),
            editTabFieldColumn(Kind::amount, Tr::constantProductWeight() + kg, &R::productWeight, 3)};
}

// As text columns these pass through shownText unformatted, even when the stored text looks like a
// number.
QList<EditProductColumn> EditProductTabColumns::stockColorColumns()
{
    using Kind = EditProductColumn::Kind;
    using R = ProductDataUpdateModel;
    return {editTabLeadingColumn(Kind::rowNumber), editTabLeadingColumn(Kind::partcode),
            editTabFieldColumn(Kind::text, QStringLiteral("Green"), &R::green, 1),
            editTabFieldColumn(Kind::text, QStringLiteral("Red"), &R::red, 1)};
}

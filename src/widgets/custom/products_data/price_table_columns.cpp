/*
 * Decides which columns of the price table a user sees and supplies their names, header labels and
 * widths. A column generally needs both a right from the access level and the user's own
 * visibility switch; stockParts answers this separately for the quantity and the colour of a stock
 * column, and visibleColumns builds on that answer. The functions keep no state and work from
 * their arguments, so a change of rights or switches shows only when they are called again.
 */
#include "price_table_columns.h"

#include "controllers/catalog/products_data_visibility_controller.h"
#include "data/models/entities/app_access_level_entity.h"
#include "l10n/text_accessors.h"

#include <QMetaEnum>

#include <algorithm>
#include <array>

namespace PriceTableColumns {

namespace {

} // namespace

QString columnName(ProductDataColumnEnum column)
{
    // Indexed by the enum's numeric value, so the names must stay in declaration order and a new
    // column needs its name at the same position. For example discount has the value 18 and reads
    // names[18]. There is no bounds check: the argument must be a declared value.
    static const char *names[] = {"actions",     "partcode",
                                  "description", "series",
                                  "uaeStock",    "uaeOffice",
                                  "uaeWh",       "uaeIncomingStock",
                                  "chinaStock",  "chinaIncomingStock",
                                  "indiaStock",  "indiaIncomingStock",
                                  "totalStock",  "minStock",
                                  "priceV2L1",   "priceV2L2",
                                  "priceV2L3",   "gpl",
                                  "discount",    "carton"};
    return QStringLiteral("ProductDataColumnEnum.") + QString::fromLatin1(names[int(column)]);
}

std::pair<bool, bool> stockParts(ProductDataColumnEnum column, const AppAccessLevelEntity &a,
                                 const ProductsDataVisibilityController &v)
{
    // The right to the place gates both parts, and each part then needs its own right and its own
    // switch. With the place and quantity rights but no colour right, and both switches on, the
    // result is (true, false): a figure without a dot.
    const auto parts = [&](bool place, bool qty, bool colour) {
        return std::pair<bool, bool>{place && a.stockQty && qty, place && a.stockColor && colour};
    };
    switch (column) {
    case ProductDataColumnEnum::uaeStock: return parts(a.uaeStock, v.uaeStockColumn(), v.uaeStockColorColumn());
    case ProductDataColumnEnum::chinaStock: return parts(a.chinaStock, v.chinaStockColumn(), v.chinaStockColorColumn());
    case ProductDataColumnEnum::indiaStock: return parts(a.indiaStock, v.indiaStockColumn(), v.indiaStockColorColumn());
    case ProductDataColumnEnum::uaeIncomingStock:
        return parts(a.uaeIncoming, v.uaeIncomingColumn(), v.uaeIncomingColorColumn());
    case ProductDataColumnEnum::chinaIncomingStock:
        return parts(a.chinaIncoming, v.chinaIncomingColumn(), v.chinaIncomingColorColumn());
    case ProductDataColumnEnum::indiaIncomingStock:
        return parts(a.indiaIncoming, v.indiaIncomingColumn(), v.indiaIncomingColorColumn());
    case ProductDataColumnEnum::totalStock: return parts(a.anyStock, v.totalStockColumn(), v.totalStockColorColumn());
    // Columns without a colour part, the UAE office and warehouse among them, answer (false,
    // false) here; visibleColumns checks those two directly.
    default: return {false, false};
    }
}

QList<ProductDataColumnEnum> visibleColumns(const AppAccessLevelEntity &a, const ProductsDataVisibilityController &v)
{
    using C = ProductDataColumnEnum;
    QList<C> columns{C::actions, C::partcode};
    if (v.descriptionColumn())
        columns.append(C::description);
    if (v.seriesColumn())
        columns.append(C::series);
    // One visible part is enough to keep the column: a user with the colour right but no quantity
    // right still gets a column of dots. The lambda appends at once, so the order of the calls
    // below is the order on screen.
    const auto stock = [&](C column) {
        const auto [qty, colour] = stockParts(column, a, v);
        if (qty || colour)
            columns.append(column);
    };
    stock(C::chinaStock);
    stock(C::uaeStock);
    stock(C::indiaStock);
    stock(C::uaeIncomingStock);
    stock(C::totalStock);
    // Office and warehouse show a bare quantity, so the general quantity right is required and the
    // colour right plays no part.
    if (a.uaeOfficeStock && a.stockQty && v.uaeOfficeColumn())
        columns.append(C::uaeOffice);
    if (a.uaeWarehouseStock && a.stockQty && v.uaeWarehouseColumn())
        columns.append(C::uaeWh);
    stock(C::chinaIncomingStock);
    stock(C::indiaIncomingStock);
    // Minimum stock depends on the kind of user rather than on a stock right.
    if (a.isAdminOrInternal && v.minStockColumn())
        columns.append(C::minStock);
    // The levels are appended from L3 down to L1, the reverse of their declaration order.
    if (a.showL3price && v.l3PriceColumn())
        columns.append(C::priceV2L3);
    if (a.showL2price && v.l2PriceColumn())
        columns.append(C::priceV2L2);
    if (a.showL1price && v.l1PriceColumn())
        columns.append(C::priceV2L1);
    if (a.showGpl && v.gplColumn())
        columns.append(C::gpl);
    if (a.showDiscount && v.discountColumn())
        columns.append(C::discount);
    if (a.cartonView && v.cartonColumn())
        columns.append(C::carton);
    return columns;
}

bool isPriceLevel(ProductDataColumnEnum column)
{
    return column == ProductDataColumnEnum::priceV2L1 || column == ProductDataColumnEnum::priceV2L2
           || column == ProductDataColumnEnum::priceV2L3;
}

bool isStock(ProductDataColumnEnum column)
{
    using C = ProductDataColumnEnum;
    // These are the same seven columns that stockParts handles. A new coloured stock column has to
    // be added in both places, or it would be treated as plain text when painted or get no parts
    // at all.
    constexpr std::array kStockColumns{C::uaeStock,           C::chinaStock,         C::indiaStock, C::uaeIncomingStock,
                                       C::chinaIncomingStock, C::indiaIncomingStock, C::totalStock};
    return std::ranges::find(kStockColumns, column) != kStockColumns.end();
}

QString headerText(ProductDataColumnEnum column, const AppAccessLevelEntity &a)
{
    using C = ProductDataColumnEnum;
    const QString stock = Tr::constantStock();
    const QString incoming = Tr::constantIncoming();
    // For these users each level's header is the same word, so the label does not tell L1, L2 and
    // L3 apart; use the enum value to identify a column.
    const bool priceWord = a.isPartner || a.isPartnerUser || a.isChangeGroupUser;
    const QString price = Tr::constantPrice();
    // There is no default branch, which lets a compiler with switch warnings point out a new
    // column without a label. The empty string after the switch covers values outside the enum.
    switch (column) {
    case C::actions: return QStringLiteral("#");
    case C::partcode: return Tr::constantProductCode();
    case C::description: return Tr::constantDescription();
    case C::series: return Tr::constantSeries();
    case C::chinaStock: return QStringLiteral("China ") + stock;
    case C::uaeStock: return QStringLiteral("UAE ") + stock;
    case C::indiaStock: return QStringLiteral("India ") + stock;
    case C::uaeIncomingStock: return QStringLiteral("UAE ") + incoming;
    case C::chinaIncomingStock: return QStringLiteral("China ") + incoming;
    case C::indiaIncomingStock: return QStringLiteral("India ") + incoming;
    case C::totalStock: return Tr::constantTotalStock();
    case C::uaeOffice: return QStringLiteral("UAE ") + Tr::constantOffice();
    case C::uaeWh: return QStringLiteral("UAE WH");
    case C::minStock: return Tr::constantMinStock();
    case C::priceV2L3: return priceWord ? price : QStringLiteral("L3");
    case C::priceV2L2: return priceWord ? price : QStringLiteral("L2");
    case C::priceV2L1: return priceWord ? price : QStringLiteral("L1");
    case C::gpl: return QStringLiteral("GPL");
    case C::discount: return Tr::constantDiscount();
    case C::carton: return Tr::constantCarton();
    }
    return {};
}

int width(ProductDataColumnEnum column, int categoryIndex)
{
    switch (column) {
    case ProductDataColumnEnum::actions: return 60;
    case ProductDataColumnEnum::partcode: return 290;
    case ProductDataColumnEnum::description: {
        // One width for each of the six category tabs: index 3 gives 700. An index outside 0 to 5,
        // such as -1, gets 600, so the array is not read out of bounds.
        static const int widths[] = {860, 940, 960, 700, 930, 890};
        return categoryIndex >= 0 && categoryIndex < 6 ? widths[categoryIndex] : 600;
    }
    case ProductDataColumnEnum::carton: return 170;
    default: return 160;
    }
}

} // namespace PriceTableColumns

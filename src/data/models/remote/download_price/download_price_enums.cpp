/*
 * Maps the download and upload kinds to the texts used in requests and file names, and decides
 * which kinds a user is offered. The functions hold no state, and the texts for exports and
 * uploads are separate sets. The role functions only build lists; the text functions check no
 * role.
 */
#include "download_price_enums.h"

namespace DownloadPriceKinds {

// The values follow no single pattern: the last three kinds have no "import_" prefix, so a value
// can't be built from the kind's name.
QString exportValue(DownloadPriceDownloadActionType kind)
{
    switch (kind) {
    case DownloadPriceDownloadActionType::price: return QStringLiteral("import_price_excel");
    case DownloadPriceDownloadActionType::stock: return QStringLiteral("import_stock_excel");
    case DownloadPriceDownloadActionType::dubaiStock: return QStringLiteral("import_dubai_stock_excel");
    case DownloadPriceDownloadActionType::chinaStock: return QStringLiteral("import_china_stock_excel");
    case DownloadPriceDownloadActionType::colorStock: return QStringLiteral("import_color_stock_excel");
    case DownloadPriceDownloadActionType::carton: return QStringLiteral("import_carton_excel");
    // Empty because this kind has no export value; a caller has to handle it before sending a
    // request.
    case DownloadPriceDownloadActionType::all: return QString();
    case DownloadPriceDownloadActionType::bb: return QStringLiteral("bb_excel");
    case DownloadPriceDownloadActionType::tbs: return QStringLiteral("tbs_excel");
    case DownloadPriceDownloadActionType::ict: return QStringLiteral("ict_excel");
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind lacks a case.
    return QString();
}

// The prefixes for price and all differ by one letter, "Prices_List" against "Price_List". Unlike
// exportValue, this gives all a text of its own.
QString fileNamePrefix(DownloadPriceDownloadActionType kind)
{
    switch (kind) {
    case DownloadPriceDownloadActionType::price: return QStringLiteral("VANTORIX_Prices_List");
    case DownloadPriceDownloadActionType::stock: return QStringLiteral("VANTORIX_Stocks_List");
    case DownloadPriceDownloadActionType::dubaiStock: return QStringLiteral("VANTORIX_Dubai_Stock_List");
    case DownloadPriceDownloadActionType::chinaStock: return QStringLiteral("VANTORIX_China_Stock_List");
    case DownloadPriceDownloadActionType::colorStock: return QStringLiteral("VANTORIX_Stock_Color_List");
    case DownloadPriceDownloadActionType::carton: return QStringLiteral("VANTORIX_Carton_List");
    case DownloadPriceDownloadActionType::all: return QStringLiteral("VANTORIX_Price_List");
    case DownloadPriceDownloadActionType::bb: return QStringLiteral("BB");
    case DownloadPriceDownloadActionType::tbs: return QStringLiteral("TBS");
    case DownloadPriceDownloadActionType::ict: return QStringLiteral("ICT");
    }
    return QString();
}

// The colour kind is stockColor here and "stock_color" in the request, while the download side has
// colorStock and "color_stock".
QString uploadValue(DownloadPriceUploadActionType kind)
{
    switch (kind) {
    case DownloadPriceUploadActionType::price: return QStringLiteral("price");
    case DownloadPriceUploadActionType::stock: return QStringLiteral("stock");
    case DownloadPriceUploadActionType::dubaiStock: return QStringLiteral("dubai_stock");
    case DownloadPriceUploadActionType::chinaStock: return QStringLiteral("china_stock");
    case DownloadPriceUploadActionType::stockColor: return QStringLiteral("stock_color");
    case DownloadPriceUploadActionType::carton: return QStringLiteral("carton");
    }
    return QString();
}

QList<DownloadPriceDownloadActionType> exportKindsFor(bool isAdmin, bool isLogisticsUser)
{
    using K = DownloadPriceDownloadActionType;
    // Checked first, so a user with both flags gets the full list and not the shorter logistics
    // one.
    if (isAdmin)
        return {K::price,  K::stock, K::dubaiStock, K::chinaStock, K::colorStock,
                K::carton, K::all,   K::bb,         K::tbs,        K::ict};
    if (isLogisticsUser)
        return {K::stock, K::dubaiStock, K::chinaStock, K::carton};
    return {};
}

// Follows the same order of checks as exportKindsFor. A logistics user gets the same four kinds in
// both, without prices or stock colours.
QList<DownloadPriceUploadActionType> uploadKindsFor(bool isAdmin, bool isLogisticsUser)
{
    using K = DownloadPriceUploadActionType;
    if (isAdmin)
        return {K::price, K::stock, K::dubaiStock, K::chinaStock, K::stockColor, K::carton};
    if (isLogisticsUser)
        return {K::stock, K::dubaiStock, K::chinaStock, K::carton};
    return {};
}

} // namespace DownloadPriceKinds

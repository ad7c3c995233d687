#pragma once

#include "data/models/remote/download_price/download_price_enums.h"
#include "l10n/app_localizations.h"

#include <QString>

// The Download Price section's interface texts: the current catalog's, else the English one.
namespace DownloadPriceTexts {

#define VTX_DOWNLOAD_PRICE_TEXT(fn, key, english)                                                    \
    inline QString fn(const AppLocalizations *l10n = AppLocalizations::current())                  \
    {                                                                                               \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

VTX_DOWNLOAD_PRICE_TEXT(downloadPrice, sidebarTileDownloadPrice, "Download Price")
VTX_DOWNLOAD_PRICE_TEXT(download, buttonDownload, "Download")
VTX_DOWNLOAD_PRICE_TEXT(upload, constantUpload, "Upload")
VTX_DOWNLOAD_PRICE_TEXT(pinned, constantPinned, "Pinned")
VTX_DOWNLOAD_PRICE_TEXT(filtered, constantFiltered, "Filtered")
VTX_DOWNLOAD_PRICE_TEXT(price, constantPrice, "Price")
VTX_DOWNLOAD_PRICE_TEXT(stock, constantStock, "Stock")
VTX_DOWNLOAD_PRICE_TEXT(stockColor, constantStockColor, "Stock Color")
VTX_DOWNLOAD_PRICE_TEXT(carton, constantCarton, "Carton")
VTX_DOWNLOAD_PRICE_TEXT(all, buttonAll, "All")
VTX_DOWNLOAD_PRICE_TEXT(products, sidebarTileProducts, "Products")
VTX_DOWNLOAD_PRICE_TEXT(noFileSelected, constantNoFileSelected, "No File Selected")
VTX_DOWNLOAD_PRICE_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_DOWNLOAD_PRICE_TEXT(pricesUpdated, constantProductsPricesUpdated, "Products Prices Updated")
VTX_DOWNLOAD_PRICE_TEXT(stocksUpdated, constantProductsStocksUpdated, "Products Stocks Updated")
VTX_DOWNLOAD_PRICE_TEXT(dubaiStocksUpdated, constantProductsDubaiStocksUpdated, "Products Dubai Stocks Updated")
VTX_DOWNLOAD_PRICE_TEXT(chinaStocksUpdated, constantProductsChinaStocksUpdated, "Products China Stocks Updated")
VTX_DOWNLOAD_PRICE_TEXT(stockColorsUpdated, constantProductsStockColorsUpdated, "Products Stock Colors Updated")
VTX_DOWNLOAD_PRICE_TEXT(cartonUpdated, constantProductsCartonUpdated, "Products Carton Updated")
#undef VTX_DOWNLOAD_PRICE_TEXT

// The menu text of an export kind ("Dubai " and "China " are fixed, as are BB, TBS and ICT).
inline QString getDownloadActionName(const AppLocalizations *l10n, DownloadPriceDownloadActionType kind)
{
    using K = DownloadPriceDownloadActionType;
    switch (kind) {
    case K::price: return price(l10n);
    case K::stock: return stock(l10n);
    case K::dubaiStock: return QStringLiteral("Dubai ") + stock(l10n);
    case K::chinaStock: return QStringLiteral("China ") + stock(l10n);
    case K::colorStock: return stockColor(l10n);
    case K::carton: return carton(l10n);
    case K::all: return all(l10n);
    case K::bb: return QStringLiteral("BB");
    case K::tbs: return QStringLiteral("TBS");
    case K::ict: return QStringLiteral("ICT");
    }
    return QString();
}

// The menu text of an upload kind.
inline QString getPopUpTileTitle(const AppLocalizations *l10n, DownloadPriceUploadActionType kind)
{
    using K = DownloadPriceUploadActionType;
    switch (kind) {
    case K::price: return price(l10n);
    case K::stock: return stock(l10n);
    case K::dubaiStock: return QStringLiteral("Dubai ") + stock(l10n);
    case K::chinaStock: return QStringLiteral("China ") + stock(l10n);
    case K::stockColor: return stockColor(l10n);
    case K::carton: return carton(l10n);
    }
    return QString();
}

// The notification after an accepted upload of the kind.
inline QString getSuccessResponse(const AppLocalizations *l10n, DownloadPriceUploadActionType kind)
{
    using K = DownloadPriceUploadActionType;
    switch (kind) {
    case K::price: return pricesUpdated(l10n);
    case K::stock: return stocksUpdated(l10n);
    case K::dubaiStock: return dubaiStocksUpdated(l10n);
    case K::chinaStock: return chinaStocksUpdated(l10n);
    case K::stockColor: return stockColorsUpdated(l10n);
    case K::carton: return cartonUpdated(l10n);
    }
    return QString();
}

} // namespace DownloadPriceTexts

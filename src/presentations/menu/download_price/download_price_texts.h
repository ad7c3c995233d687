#pragma once

#include "data/models/remote/download_price/download_price_enums.h"
#include "l10n/text_accessors.h"

#include <QString>

// The Download Price section's menu and notification texts by kind.
namespace DownloadPriceTexts {

// The menu text of an export kind ("Dubai " and "China " are fixed, as are BB, TBS and ICT).
inline QString getDownloadActionName(DownloadPriceDownloadActionType kind)
{
    using K = DownloadPriceDownloadActionType;
    switch (kind) {
    case K::price: return Tr::constantPrice();
    case K::stock: return Tr::constantStock();
    case K::dubaiStock: return QStringLiteral("Dubai ") + Tr::constantStock();
    case K::chinaStock: return QStringLiteral("China ") + Tr::constantStock();
    case K::colorStock: return Tr::constantStockColor();
    case K::carton: return Tr::constantCarton();
    case K::all: return Tr::buttonAll();
    case K::bb: return QStringLiteral("BB");
    case K::tbs: return QStringLiteral("TBS");
    case K::ict: return QStringLiteral("ICT");
    }
    return QString();
}

// The export kind of the workbook an upload kind sends.
inline DownloadPriceDownloadActionType uploadedWorkbook(DownloadPriceUploadActionType kind)
{
    using U = DownloadPriceUploadActionType;
    using D = DownloadPriceDownloadActionType;
    switch (kind) {
    case U::price: return D::price;
    case U::stock: return D::stock;
    case U::dubaiStock: return D::dubaiStock;
    case U::chinaStock: return D::chinaStock;
    case U::stockColor: return D::colorStock;
    case U::carton: return D::carton;
    }
    return D::price;
}

// The menu text of an upload kind: its workbook's, as the export menu names it.
inline QString getPopUpTileTitle(DownloadPriceUploadActionType kind)
{
    return getDownloadActionName(uploadedWorkbook(kind));
}

// The notification after an accepted upload of the kind.
inline QString getSuccessResponse(DownloadPriceUploadActionType kind)
{
    using K = DownloadPriceUploadActionType;
    switch (kind) {
    case K::price: return Tr::constantProductsPricesUpdated();
    case K::stock: return Tr::constantProductsStocksUpdated();
    case K::dubaiStock: return Tr::constantProductsDubaiStocksUpdated();
    case K::chinaStock: return Tr::constantProductsChinaStocksUpdated();
    case K::stockColor: return Tr::constantProductsStockColorsUpdated();
    case K::carton: return Tr::constantProductsCartonUpdated();
    }
    return QString();
}

} // namespace DownloadPriceTexts

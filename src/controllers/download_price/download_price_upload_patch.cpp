#include "download_price_upload_patch.h"

#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/product_price_v2_local_model.h"
#include "data/models/remote/download_price/download_price_upload_product_remote_model.h"
#include "functions/product_price_params.h"
#include "functions/stock_figures.h"

#include "core/parallel_parts.h"

#include <cmath>

namespace {

// A figure of the reply replaces the stored one only when it is a number (grouping commas
// allowed, as the back-end writes them): an empty or other text leaves the stored figure as it was.
void takeUploaded(std::optional<QString> &field, const std::optional<QString> &uploaded)
{
    if (!uploaded)
        return;
    bool number = false;
    const double value = StockFigures::ungroupedFigure(*uploaded).toDouble(&number);
    if (number && std::isfinite(value))
        field = uploaded;
}

// Records of one part of a reply patched on one thread: a whole reply's products are decoded from
// the catalog on every core at once (ParallelParts).
constexpr qsizetype kUploadPatchPart = 512;

QList<ProductLocalModelV2> patchedPart(const ProductsCatalogMap &catalog,
                                       const QList<DownloadPriceUploadProductRemoteModel> &records, qsizetype from,
                                       qsizetype to, DownloadPriceUploadActionType kind)
{
    using K = DownloadPriceUploadActionType;
    QList<ProductLocalModelV2> patched;
    // The first part's list takes the others' products after its own.
    patched.reserve(from == 0 ? records.size() : to - from);
    for (qsizetype i = from; i < to; ++i) {
        const DownloadPriceUploadProductRemoteModel &r = records.at(i);
        std::optional<ProductLocalModelV2> stored = catalog.value(r.modelId);
        if (!stored)
            continue;
        ProductLocalModelV2 &p = *stored;
        if (r.partCode)
            p.partcode = *r.partCode;
        if (kind == K::stock || kind == K::chinaStock) {
            takeUploaded(p.chinaStock, r.chinaStock);
            takeUploaded(p.transitToCn, r.transitToCn);
        }
        if (kind == K::stock || kind == K::dubaiStock) {
            takeUploaded(p.uaeStock, r.uaeStock);
            takeUploaded(p.uaeOffice, r.uaeOffice);
            takeUploaded(p.uaeWh, r.uaeWh);
            takeUploaded(p.transitToUae, r.transitToUae);
        }
        if (kind == K::stock) {
            takeUploaded(p.usaStock, r.usaStock);
            takeUploaded(p.transitToUsa, r.transitToUsa);
            takeUploaded(p.indiaStock, r.indiaQty);
            takeUploaded(p.transitToIn, r.transitToIn);
            takeUploaded(p.minStock, r.minStock);
        }
        if (kind == K::carton) {
            takeUploaded(p.cartonQty, r.cartonQty);
            takeUploaded(p.cartonWeight, r.cartonWeight);
            takeUploaded(p.productWeight, r.productWeight);
        }
        if (kind == K::stockColor) {
            if (!p.stockColor) {
                StockColorLocalModel colour;
                colour.partCode = p.partcode;
                p.stockColor = colour;
            }
            takeUploaded(p.stockColor->green, r.green);
            takeUploaded(p.stockColor->red, r.red);
        }
        if (kind == K::price && r.priceV2)
            p.priceV2 = ProductPriceParams::convertRemotePPriceV2ToLocalModel(r.priceV2);
        patched.append(std::move(p));
    }
    return patched;
}

} // namespace

QList<ProductLocalModelV2> patchUploadedProducts(const ProductsCatalogMap &catalog,
                                                 const QList<DownloadPriceUploadProductRemoteModel> &records,
                                                 DownloadPriceUploadActionType kind)
{
    QList<QList<ProductLocalModelV2>> parts =
        ParallelParts::run(records.size(), kUploadPatchPart,
                           [&](qsizetype from, qsizetype to) { return patchedPart(catalog, records, from, to, kind); });
    if (parts.isEmpty())
        return {};
    QList<ProductLocalModelV2> patched = std::move(parts.first());
    for (qsizetype k = 1; k < parts.size(); ++k) {
        for (ProductLocalModelV2 &product : parts[k])
            patched.append(std::move(product));
    }
    return patched;
}

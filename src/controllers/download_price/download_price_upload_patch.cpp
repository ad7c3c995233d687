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

using UploadKind = DownloadPriceUploadActionType;

constexpr unsigned kindsOf(std::initializer_list<UploadKind> kinds)
{
    unsigned set = 0;
    for (UploadKind kind : kinds)
        set |= 1u << unsigned(kind);
    return set;
}

// A stored figure, the reply's figure that may replace it, and the uploads that carry it, in the
// order they are taken.
struct UploadedFigure {
    std::optional<QString> ProductLocalModelV2::*stored;
    std::optional<QString> DownloadPriceUploadProductRemoteModel::*uploaded;
    unsigned kinds;
};

constexpr unsigned kChina = kindsOf({UploadKind::stock, UploadKind::chinaStock});
constexpr unsigned kDubai = kindsOf({UploadKind::stock, UploadKind::dubaiStock});
constexpr unsigned kStock = kindsOf({UploadKind::stock});
constexpr unsigned kCarton = kindsOf({UploadKind::carton});

using P = ProductLocalModelV2;
using R = DownloadPriceUploadProductRemoteModel;
constexpr UploadedFigure kUploadedFigures[] = {
    {&P::chinaStock, &R::chinaStock, kChina},
    {&P::transitToCn, &R::transitToCn, kChina},
    {&P::uaeStock, &R::uaeStock, kDubai},
    {&P::uaeOffice, &R::uaeOffice, kDubai},
    {&P::uaeWh, &R::uaeWh, kDubai},
    {&P::transitToUae, &R::transitToUae, kDubai},
    {&P::usaStock, &R::usaStock, kStock},
    {&P::transitToUsa, &R::transitToUsa, kStock},
    {&P::indiaStock, &R::indiaQty, kStock},
    {&P::transitToIn, &R::transitToIn, kStock},
    {&P::minStock, &R::minStock, kStock},
    {&P::cartonQty, &R::cartonQty, kCarton},
    {&P::cartonWeight, &R::cartonWeight, kCarton},
    {&P::productWeight, &R::productWeight, kCarton},
};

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
        for (const UploadedFigure &figure : kUploadedFigures)
            if (figure.kinds & kindsOf({kind}))
                takeUploaded(p.*figure.stored, r.*figure.uploaded);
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

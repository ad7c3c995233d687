#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/download_price/download_price_enums.h"

#include <QList>

class ProductsCatalogMap;
struct DownloadPriceUploadProductRemoteModel;

// The catalog products an accepted upload changed, in reply order, each a copy of the stored
// product with the kind's fields taken from its reply record: stock and China stock the China
// figures, stock and Dubai stock the UAE ones, stock alone USA, India and the minimum, carton
// the carton figures, stock colour the thresholds (a new colour record for a product without
// one), price the prices when the reply gives them. A value the reply leaves out keeps the
// stored one; a record of a model id the catalog lacks is skipped.
[[nodiscard]] QList<ProductLocalModelV2>
patchUploadedProducts(const ProductsCatalogMap &catalog, const QList<DownloadPriceUploadProductRemoteModel> &records,
                      DownloadPriceUploadActionType kind);

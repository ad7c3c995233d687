#pragma once

#include "core/micro_date_time.h"
#include "data/models/general/value_record.h"
#include "data/models/remote/catalog/product_stock_fields.h"

#include "product_filter_local_model.h"
#include "product_price_v2_local_model.h"
#include "software_specification_local_model.h"
#include "stock_color_local_model.h"

#include <limits>

template<class T>
class CollectionSchema;

// The stored catalog product, one per model id (unique index "modelId", replacing on conflict).
// Quantities, weights, colours and dates of arrival are the server's texts.
struct ProductLocalModelV2 final : ValueRecord<ProductLocalModelV2>, ProductStockFields {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    bool hasCLI = false;
    bool hasGUI = false;
    bool hasDatasheet = false;
    std::optional<QString> onelineDescription;
    std::optional<QString> productId;
    QString modelId;
    QString partcode;
    std::optional<QString> category;
    std::optional<QString> subCategory;
    std::optional<QString> subSubCategory;
    std::optional<QString> chinaStock;
    std::optional<QString> uaeStock;
    std::optional<QString> usaStock;
    std::optional<QString> minStock;
    std::optional<QString> indiaStock;
    QString webImageUrl;
    std::optional<QString> savedImagePath;
    std::optional<QStringList> hardwareSpecification;
    std::optional<ProductFilterLocalModel> filter;
    std::optional<QString> documentDetails;
    std::optional<QString> status;
    std::optional<QString> chinaStockUpdatedBy;
    std::optional<QString> uaeStockUpdatedBy;
    std::optional<QString> chinaStockUpdatedOn;
    std::optional<QString> uaeStockUpdatedOn;
    std::optional<QString> mainCategoryPriority;
    std::optional<QString> newCategoryPriority;
    std::optional<QString> transitToUae;
    std::optional<QString> transitToCn;
    std::optional<QString> transitToUsa;
    std::optional<QList<SoftwareSpecificationLocalModel>> softwareSpecification;
    std::optional<QString> favourite;
    std::optional<QString> rating;
    std::optional<QString> uaeStockColor;
    std::optional<QString> chinaStockColor;
    std::optional<QString> transitToUaeColor;
    std::optional<QString> transitToCnColor;
    std::optional<QString> totalUaeStockColor;
    std::optional<QString> totalChinaStockColor;
    std::optional<QString> totalIndiaStockColor;
    std::optional<StockColorLocalModel> stockColor;
    std::optional<ProductPriceV2LocalModel> priceV2;
    std::optional<QString> indiaStockColor;
    std::optional<QString> transitToIn;
    std::optional<QString> transitToInColor;
    std::optional<QStringList> productHistory;
    // From this instant on the product's image and guides are fetched again; absent means due.
    std::optional<MicroDateTime> updatedAt;
    // When the data was last taken from the server or changed by a local edit.
    std::optional<MicroDateTime> serverUpdatedAt;

    bool operator==(const ProductLocalModelV2 &) const = default;

    // Empties the per-user properties (stock, transit, cartons, weights, hot-sell, prices) in
    // memory; the caller stores the record.
    void reset();

    static const CollectionSchema<ProductLocalModelV2> &storeSchema();
};

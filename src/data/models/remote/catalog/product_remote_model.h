#pragma once

#include "product_filter_remote_model.h"
#include "product_price_v2_remote_model.h"
#include "product_stock_fields.h"
#include "software_specification_remote_model.h"
#include "stock_color_remote_model.h"

#include "data/models/general/record_map.h"

#include <QJsonValue>

#include <span>

// One product of the product list. Most values are texts, and a missing or null text field
// reads as "null".
struct ProductRemoteModel final : ProductStockFields {
    QString onelineDescription;
    QString modelId;
    QString productId;
    QString partcode;
    QString category;
    QString subCategory;
    QString subSubCategory;
    QString chinaStock;
    QString uaeStock;
    QString usaStock;
    QString minStock;
    // The image's location on the maker's web server.
    QString image;
    QString hardwareSpecification;
    std::optional<ProductFilterRemoteModel> filter;
    // Any JSON value, as it came.
    QJsonValue documentDetails;
    QString status;
    QString chinaStockUpdatedBy;
    QString uaeStockUpdatedBy;
    QString chinaStockUpdatedOn;
    QString uaeStockUpdatedOn;
    QString mainCategoryPriority;
    QString newCategoryPriority;
    QString transitToUae;
    QString transitToCn;
    QString transitToUsa;
    std::optional<QList<SoftwareSpecificationRemoteModel>> softwareSpecification;
    QString favourite;
    QString rating;
    QString uaeStockColor;
    QString chinaStockColor;
    QString transitToUaeColor;
    QString transitToCnColor;
    QString totalUaeStockColor;
    QString totalChinaStockColor;
    std::optional<StockColorRemoteModel> stockColor;
    std::optional<QString> indiaQty;
    std::optional<ProductPriceV2RemoteModel> priceV2;
    QString indiaStockColor;
    QString transitToIn;
    QString transitToInColor;
    // The trimmed, upper-cased "product_name" of each entry, empty ones left out.
    std::optional<QStringList> productHistory;

    // Throws ReplyFormatError when a field has a type its rule does not take.
    [[nodiscard]] static ProductRemoteModel fromMap(const QJsonObject &map);
    // The keys of its texts with their members, in the order fromMap reads them: those that read
    // "null" when missing, and those that may be absent. The product list's one-pass reader reads
    // them from these lists too.
    [[nodiscard]] static std::span<const RecordMap::Field<ProductRemoteModel, QString>> replyTexts();
    [[nodiscard]] static std::span<const RecordMap::Field<ProductRemoteModel, std::optional<QString>>>
    replyOptionalTexts();
    bool operator==(const ProductRemoteModel &) const = default;
};

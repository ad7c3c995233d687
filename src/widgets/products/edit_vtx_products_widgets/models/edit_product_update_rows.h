#pragma once

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/params/price_list_update_params_models.h"
#include "data/models/remote/price_list/price_list_updated_response_remote_models.h"
#include "product_data_update_model.h"

#include <QList>
#include <QString>

#include <optional>

class AppAccessLevelEntity;

// The four kinds of product update, in the order the editor sends them.
enum class EditProductUpdateKind { stock, price, carton, stockColor };

// The request rows of one Update, one list per kind; a product may be in any of them.
struct EditProductUpdateRequest final {
    QList<PriceListStockUpdateParamsModel> stockRows;
    QList<PriceListPriceUpdateParamsModel> priceRows;
    QList<PriceListCartonUpdateParamsModel> cartonRows;
    QList<PriceListStockColorUpdateParamsModel> stockColorRows;

    [[nodiscard]] bool isEmpty() const
    {
        return stockRows.isEmpty() && priceRows.isEmpty() && cartonRows.isEmpty() && stockColorRows.isEmpty();
    }
};

// Building the editor rows from stored products, the change tests, the request rows and applying
// the back-end's answers. Pure: nothing here reads or writes state.
class EditProductUpdateRows final {
public:
    // A stored figure as the editor shows and compares it: the number it holds ("1,200" reads as
    // 1200) as an integer, or a decimal in its shortest form with at least one decimal; a text
    // holding no number stays as stored; missing, blank or "null" gives "".
    [[nodiscard]] static QString numberText(const std::optional<QString> &stored);
    // The text itself, or "" when missing, blank or holding "null".
    [[nodiscard]] static QString cleanText(const std::optional<QString> &stored);
    // A stored price as built: trailing zeros of its decimals dropped, never rounded (1234.50
    // gives 1234.5, 1234.00 gives 1234, 1234.567 stays); none when missing, blank or "null".
    [[nodiscard]] static std::optional<QString> normalisedPrice(const std::optional<QString> &stored);

    [[nodiscard]] static ProductPriceV2DataUpdateModel
    convertPriceV2LocalModelToUpdateProductModel(const std::optional<ProductPriceV2LocalModel> &stored,
                                                 const QList<ProductPriceV2ColumnFilterDataEntity> &columns);
    [[nodiscard]] static ProductDataUpdateModel getProductDataUpdateModel(const ProductLocalModelV2 &product,
                                                                          const AppAccessLevelEntity &access);
    // A row built anew (after a rights change) keeping what the user had typed into the old row of
    // the same product: every field that differed from its built value, and every edited price
    // of a region and currency that both rows have.
    [[nodiscard]] static ProductDataUpdateModel keepEdits(ProductDataUpdateModel fresh,
                                                          const ProductDataUpdateModel &old,
                                                          const ProductDataUpdateModel &oldAsBuilt);

    [[nodiscard]] static bool isStockChanged(const ProductDataUpdateModel &row, const ProductLocalModelV2 &product);
    [[nodiscard]] static bool isPriceChanged(const ProductDataUpdateModel &row, const ProductLocalModelV2 &product);
    [[nodiscard]] static bool isCartonChanged(const ProductDataUpdateModel &row, const ProductLocalModelV2 &product);
    [[nodiscard]] static bool isStockColorChanged(const ProductDataUpdateModel &row,
                                                  const ProductLocalModelV2 &product);

    [[nodiscard]] static PriceListStockUpdateParamsModel
    stockRow(const ProductDataUpdateModel &row, const ProductLocalModelV2 &product, const QString &userId);
    [[nodiscard]] static PriceListPriceUpdateParamsModel priceRow(const ProductDataUpdateModel &row,
                                                                  const ProductLocalModelV2 &product);
    [[nodiscard]] static PriceListCartonUpdateParamsModel cartonRow(const ProductDataUpdateModel &row,
                                                                    const ProductLocalModelV2 &product);
    [[nodiscard]] static PriceListStockColorUpdateParamsModel stockColorRow(const ProductDataUpdateModel &row,
                                                                            const ProductLocalModelV2 &product);

    // For each selected product with a row (by model id), in order, the rows of the kinds found
    // changed.
    [[nodiscard]] static EditProductUpdateRequest collect(const QList<ProductLocalModelV2> &selected,
                                                          const QList<ProductDataUpdateModel> &rows,
                                                          const QString &userId);

    // The answers written into a stored product. A price answer without prices keeps the stored
    // ones.
    static void applyStockAnswer(ProductLocalModelV2 &product, const PriceListUpdatedStockResponseRemoteModel &answer);
    static void applyPriceAnswer(ProductLocalModelV2 &product, const PriceListUpdatedPriceResponseRemoteModel &answer);
    static void applyCartonAnswer(ProductLocalModelV2 &product,
                                  const PriceListUpdatedCartonResponseRemoteModel &answer);
    static void applyStockColorAnswer(ProductLocalModelV2 &product,
                                      const PriceListUpdatedStockColorResponseRemoteModel &answer);
};

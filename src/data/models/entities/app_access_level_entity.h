#pragma once

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/local/login_local_model.h"

#include <QList>

#include <optional>

// The signed-in user's rights, worked out once from the sign-in record and the price columns
// of the settings. Without a record every flag is off. A value: computed in the constructor,
// then only read.
// clang-format off
#define VTX_ACCESS_FLAGS(X)                                                                  \
    X(productMatrixView) X(crmView) X(crmLeadsImport) X(quoteTool) X(quoteMatrix)            \
    X(orderMatrixView) X(downloadPrice) X(myProductMatrixView) X(myOrderMatrix) X(stockQty)  \
    X(stockColor) X(indiaStock) X(uaeStock) X(uaeOfficeStock) X(uaeWarehouseStock)           \
    X(chinaStock) X(uaeIncoming) X(chinaIncoming) X(indiaIncoming) X(usaStock)               \
    X(usaIncoming) X(isAdminOrInternal) X(anyStock) X(myStockView)                           \
    X(editStockChinaIncoming) X(editStockUaeIncoming) X(editStockChina) X(editStockIndia)    \
    X(editStockIndiaIncoming) X(editStockUae) X(editStockUsa) X(editStockUsaIncoming)        \
    X(canEditProductData) X(canEditMinStock) X(myStockEdit) X(priceView) X(showGpl)          \
    X(showL1price) X(showL2price) X(showL3price) X(showDiscount) X(myPriceView) X(editPrice) \
    X(myPriceEdit) X(cartonView) X(cartonEdit) X(productMatrixEdit) X(myProductMatrixEdit)   \
    X(crmEdit) X(orderMatrixEdit) X(isAdmin) X(isPartner) X(isUser) X(isGuest)               \
    X(isInternalUser) X(isPartnerUser) X(isLogisticsUser) X(isChangeGroupUser)
// clang-format on

class AppAccessLevelEntity final {
public:
    AppAccessLevelEntity(std::optional<LoginLocalModel> loginModel = std::nullopt,
                         QList<ProductPriceV2ColumnFilterDataEntity> priceColumns = {});

    std::optional<LoginLocalModel> loginModel;
    QList<ProductPriceV2ColumnFilterDataEntity> priceColumns;

#define VTX_ACCESS_FLAG_FIELD(flag) bool flag = false;
    VTX_ACCESS_FLAGS(VTX_ACCESS_FLAG_FIELD)
#undef VTX_ACCESS_FLAG_FIELD

    // One row per price column, one cell per currency of it: whether that price is visible.
    QList<QList<bool>> priceGrid;

    // A new copy of the price columns cut down to the visible currencies; columns without any
    // visible currency are left out (every column of that country).
    [[nodiscard]] QList<ProductPriceV2ColumnFilterDataEntity> getAccessLevelDataList() const;

    bool operator==(const AppAccessLevelEntity &) const = default;

private:
    void reset(const QList<ProductPriceV2ColumnFilterDataEntity> &columns);
    void applyRoles();
    void applyPriceGrid(const QList<LoginAccessLevelLocalModel> &entries);
    void applyEntry(const LoginAccessLevelLocalModel &entry);
    void finish();
};

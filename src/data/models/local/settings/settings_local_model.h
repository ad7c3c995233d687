/*
 * Holds the installation's settings in one record, with the price columns and the catalog tree
 * nested inside.
 */
#pragma once

#include "data/store/record_schema.h"
#include "product_price_v2_column_filter_data_local_model.h"
#include "product_sidebar_local_model.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

// The installation's one settings record.
struct SettingsLocalModel {
    // As in NotificationLocalModel, this value asks the store for a new id on insertion.
    qint64 id = std::numeric_limits<qint64>::min();
    std::optional<QString> locale;
    std::optional<double> aedRate;
    std::optional<double> rmbRate;
    std::optional<double> inrRate;
    std::optional<QString> forceLogoutId;
    bool presentationMode = false;
    // Unset and an empty list are different values here, also for operator==.
    std::optional<QStringList> roundPriceColumns;
    // The price columns and the catalog tree of the last product list.
    QList<ProductPriceV2ColumnFilterDataLocalModel> productPricesColFilterData;
    std::optional<ProductSidebarLocalModel> productSidebar;

    bool operator==(const SettingsLocalModel &) const = default;
    static const CollectionSchema<SettingsLocalModel> &storeSchema();
};

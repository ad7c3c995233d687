#pragma once

#include "controllers/quote_order_matrix/quote_order_matrix_filters_holder.h"
#include "core/controller_registry.h"

#include <QJsonArray>

// The order matrix's state as far as its filters go.
class OrderMatrixController final : public QuoteOrderMatrixFiltersHolder {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(OrderMatrixController)
public:
    // "po", "continent", "country", "company", "product", "am".
    [[nodiscard]] static const QStringList &tabValues();
    [[nodiscard]] QStringList tabNames() const override { return tabValues(); }
    [[nodiscard]] QStringList dateDependentTabs() const override { return tabValues(); }

    // The account managers of an order list reply's "user_list" (entries with "id" and "name";
    // others are skipped) whose ids the settings' map lacks, the map kept in name order.
    static void fillAccountManagers(const QJsonArray &userList);
};

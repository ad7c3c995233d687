#pragma once

#include "controllers/quote_order_matrix/quote_order_matrix_filters_holder.h"
#include "core/controller_registry.h"

#include <QCoroTask>

// The quote matrix's state as far as its filters go.
class QuoteMatrixController final : public QuoteOrderMatrixFiltersHolder {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(QuoteMatrixController)
public:
    // "all", "product", "company", "country", "am".
    [[nodiscard]] static const QStringList &tabValues();
    [[nodiscard]] QStringList tabNames() const override { return tabValues(); }
    // The Quotes tab and the product, company, country and am tabs.
    [[nodiscard]] QStringList dateDependentTabs() const override { return tabValues(); }

    // The account managers of the settings, asked for when there are none yet, ordered by name.
    QCoro::Task<void> ensureAccountManagers();
};

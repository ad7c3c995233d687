#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "data/models/entities/shared/vtx_tax_entity.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class ProductsCatalogMap;

// Σ quantity × unit price, Σ quantity and Σ quantity × weight (kilograms) of a quote's lines.
struct QuoteLineTotals {
    double total = 0;
    qint64 totalUnits = 0;
    double totalWeight = 0;
    bool operator==(const QuoteLineTotals &) const = default;
};

// What the quote's discount, shipping and tax make of the line totals.
struct QuoteTotals {
    std::optional<double> discountAmt;
    double grandTotal = 0;
    std::optional<double> shippingAmt;
    std::optional<double> taxAmt;
    double totalWeight = 0;
    bool operator==(const QuoteTotals &) const = default;
};

// The quote settings that the totals read, copied.
struct QuoteTotalsInput {
    std::optional<double> percentDiscount;
    std::optional<double> amountDiscount;
    bool taxEnabled = false;
    VTXTaxEntity tax;
    std::optional<double> shippingAmount;
};

// The quote's totals. The sums do not round; the texts for the export do.
class QuoteTotalsCalculator final {
public:
    [[nodiscard]] static QuoteLineTotals lineTotals(const ProductsCatalogMap &catalog,
                                                    const QList<QuoteSingleProductModel> &lines);
    [[nodiscard]] static QuoteTotals quoteTotals(const QuoteTotalsInput &input, const QuoteLineTotals &lines);
    // Both steps, one after the other, each in a worker of its own on the copies given.
    [[nodiscard]] static QCoro::Task<QuoteTotals> compute(ProductsCatalogMap catalog,
                                                          QList<QuoteSingleProductModel> lines, QuoteTotalsInput input);

    // A total as the export sends it: two decimals, the decimals the value needs, no grouping
    // ("35", "16.75", "1234.5"); none for none.
    [[nodiscard]] static std::optional<QString> exportText(const std::optional<double> &value);
};

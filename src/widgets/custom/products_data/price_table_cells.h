#pragma once

#include "price_table_row_values.h"

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/remote/quote_tool/quote_tool_currency_remote_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What one stock, incoming or total cell shows: a colour dot, a gap, the figure, and the card
// the figure opens (open-order quantities or dates of arrival).
struct PriceTableStockCell final {
    bool dot = false;
    QString dotColor;
    QString dotTooltip;
    bool gap = false;
    bool figure = false;
    QString figureText;
    bool linked = false; // blue and underlined: the figure opens a card
    QList<QPair<QString, QString>> openOrderRows;
    QStringList etaLines;

    bool operator==(const PriceTableStockCell &) const = default;
};

// Which of a stock column's two parts the user's rights and switches allow.
struct PriceTableStockParts final {
    bool quantity = false; // quantity right and the column's quantity switch
    bool colour = false;   // colour right and the column's colour switch
};

// The region and currency the price columns show.
struct PriceTableChosenColumn final {
    QString region;
    QString iso2;
    QString currency;
};

// The user's local-currency view of the prices.
struct PriceTableLocalCurrency final {
    bool on = false;
    bool pending = false;
    std::optional<QuoteToolCurrencyRemoteModel> rates; // none: no request, or it failed
};

enum class PriceTableLevel { l1, l2, l3, gpl };

// The texts of the stock, price and carton cells of the price table, from a row's values.
namespace PriceTableCells {

inline constexpr auto missingValue = "\u2013";

// Whole and grouped; no value counts 0.
[[nodiscard]] QString quantityText(std::optional<double> value);
// Two decimals, then cut to the decimals that are not zeros ("1,234.5", "1,234").
[[nodiscard]] QString amountText(double value);

[[nodiscard]] PriceTableStockCell stockCell(const PriceTableRowValues &values, PriceTableWarehouse warehouse,
                                            PriceTableStockParts parts);
[[nodiscard]] PriceTableStockCell incomingCell(const PriceTableRowValues &values, PriceTableWarehouse warehouse,
                                               PriceTableStockParts parts);
[[nodiscard]] PriceTableStockCell totalStockCell(const PriceTableRowValues &values, PriceTableStockParts parts);

// The region at the chosen index and its only currency, or its currency at the chosen index;
// none when the columns are empty or an index lies outside them.
[[nodiscard]] std::optional<PriceTableChosenColumn>
chosenColumn(const QList<ProductPriceV2ColumnFilterDataEntity> &columns, int regionIndex, int currencyIndex);

// A price cell: none while the local rates are pending (the cell shimmers); else the symbol and
// the amount, converted from dollars with the local rate, or "–" without a value.
[[nodiscard]] std::optional<QString> priceText(const PriceTableRowValues &values, PriceTableLevel level,
                                               const std::optional<PriceTableChosenColumn> &column,
                                               const PriceTableLocalCurrency &local);
// The stored discount and "%", or "–" without a price or a discount.
[[nodiscard]] QString discountText(const PriceTableRowValues &values,
                                   const std::optional<PriceTableChosenColumn> &column);
// "weight / quantity / carton weight", the weights times the unit's factor.
[[nodiscard]] QString cartonText(const PriceTableRowValues &values, double weightFactor);

// The region's name for its flag's tooltip: "UAE" for the upper-case regions, else "China".
[[nodiscard]] QString regionDisplayName(const QString &region);
// "assets/flags/" + iso2 in lower case + ".png".
[[nodiscard]] QString flagPath(const QString &iso2);

} // namespace PriceTableCells

#pragma once

#include <QList>
#include <QString>

#include <optional>

class AppAccessLevelEntity;
struct ProductPriceV2ColumnFilterDataEntity;
struct ProductPriceV2SinglePriceColumnFilterDataEntity;

// The chosen price column as the filter panels name it. An index outside the user's columns
// counts as the first one.
namespace ProductsPriceColumnLabel {

// "UAE" for a country listed in upper case, else "India": first letter capital, rest small.
[[nodiscard]] QString countryName(const QString &country);
// The currency's symbol, else its code, trimmed and in capitals.
[[nodiscard]] QString currencyMark(const ProductPriceV2SinglePriceColumnFilterDataEntity &currency);
// The index into a list of that size, 0 when outside it.
[[nodiscard]] int clampedIndex(int index, qsizetype size);
// The chosen country among the user's price columns, and its chosen currency.
[[nodiscard]] std::optional<ProductPriceV2ColumnFilterDataEntity> chosenColumn(const AppAccessLevelEntity &al);
// "L1 (UAE) ($)" for staff, "Price" for partners and their team.
[[nodiscard]] QString levelLabel(const AppAccessLevelEntity &al, int level);

} // namespace ProductsPriceColumnLabel

#pragma once

#include <QString>

#include <optional>

// How the matrix searches read a query as an amount.
namespace AmountQuery {

// Whether the text is a number as the searches read one: digits, optionally negative and with
// decimals ("12", "-3.50"); no grouping, no blanks.
[[nodiscard]] bool isNumber(const QString &text);
// The number written as amounts are shown (its own decimals, grouped with ","); none when the text
// is no number.
[[nodiscard]] std::optional<QString> amountForm(const QString &text);

} // namespace AmountQuery

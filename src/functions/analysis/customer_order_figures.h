#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The figures of the customer panels' order and quote tiles. Amounts carry the sign of their
// currency (usd and anything unknown "$", aed none, rmb "¥", inr "₹") and are written with two
// decimals cut to the 0, 1 or 2 that text needs, grouped; quantities are whole and grouped in
// the "#,##,##0" pattern.
namespace CustomerOrderFigures {

// The text as a number (blanks around it and "," grouping allowed), none when it is not one.
[[nodiscard]] std::optional<double> number(const std::optional<QString> &text);
[[nodiscard]] QString amount(double value, const std::optional<QString> &currency);
// The amount of a text, "–" when it is missing or not a number.
[[nodiscard]] QString amountOrDash(const std::optional<QString> &text, const std::optional<QString> &currency);
// The amount of a text, 0 when it is missing or not a number.
[[nodiscard]] QString amountOrZero(const std::optional<QString> &text, const std::optional<QString> &currency);
// A whole quantity of a text, 0 when it is missing or not a number.
[[nodiscard]] QString quantity(const std::optional<QString> &text);
// Quantity times unit price, each 0 when not a number.
[[nodiscard]] QString lineTotal(const QString &qty, const QString &unitPrice, const std::optional<QString> &currency);
// The trimmed text, "–" when missing or blank.
[[nodiscard]] QString textOrDash(const std::optional<QString> &text);
// "VAT (5%)": the VAT caption with the trimmed rate, 0 when missing.
[[nodiscard]] QString vatCaption(const QString &vatTitle, const QString &rate);
// The order id of a selected order as the hosts store it: a header ("order_id") or a whole
// order ("order_detail" holding it); empty when neither.
[[nodiscard]] QString selectedOrderId(const QJsonObject &selected);

} // namespace CustomerOrderFigures

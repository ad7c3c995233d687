#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <exception>

// One line of an order or quote on its card.
struct GlobalSearchInfoLine {
    QString partCode;
    QString quantity; // "x" and the quantity
    QString price;
    QString discount;    // quotes: the line's discount and "%"; empty for orders
    QString statusColor; // empty: no dot
    QString statusTooltip;
};

// What a hover card shows of one order or quote.
struct GlobalSearchInfoContent {
    QString title;
    // Copyable fields above the lines: caption and value.
    QList<QPair<QString, QString>> fields;
    QString ccCaption;
    QStringList ccAddresses;
    QString linesCaption;
    QList<GlobalSearchInfoLine> lines;
    // Caption and amount, under the lines.
    QList<QPair<QString, QString>> amounts;
    // Copyable fields under the divider (billing address, remarks).
    QList<QPair<QString, QString>> closingFields;
    // The title row's button; none: not shown.
    std::function<void()> onEdit;
};

namespace GlobalSearchInfoContents {

// The addresses of a CC text: "," read as ";", split, each trimmed, empty ones dropped.
[[nodiscard]] QStringList splitAddresses(const std::optional<QString> &text);
// The currency's symbol ("$" for usd and unknown ones, none for aed) and the amount with the
// decimals it needs.
[[nodiscard]] QString amountText(const std::optional<QString> &currency, const QString &amount);
// "Name (rate) :" of the quote tool's tax whose short name is the type (exactly), else of VAT.
[[nodiscard]] QString taxLabel(const std::optional<QString> &taxType);
// The card's failure message: "Failed to Fetch the Order Details." and, on its own line, the tip
// "Tip: … & Retry." for a lost connection, the back-end's text for a refusal.
[[nodiscard]] QString failureText(bool quote, const std::exception_ptr &error);

[[nodiscard]] GlobalSearchInfoContent ofOrder(const OrderMatrixOrderRemoteModel &order);
[[nodiscard]] GlobalSearchInfoContent ofMyOrder(const MyOrderMatrixOrderRemoteModel &order);
[[nodiscard]] GlobalSearchInfoContent ofQuote(const QuoteMatrixQuoteRemoteModel &quote);

} // namespace GlobalSearchInfoContents

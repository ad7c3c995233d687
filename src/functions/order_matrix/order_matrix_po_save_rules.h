#pragma once

#include "data/models/entities/order_matrix/order_matrix_po_product_data_entity.h"
#include "data/models/remote/params/order_matrix_params_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

using OrderMatrixPOLines = QList<std::shared_ptr<OrderMatrixPOProductDataEntity>>;

// The cell a line check flags: 0 product code, 1 quantity, 2 unit price.
struct OrderMatrixPOLineGap {
    quint64 key = 0;
    int column = 0;
    QString partcode;
};

// The e-mail lines of a field: blank lines dropped, and the first line that is not an address.
struct OrderMatrixPOEmails {
    QStringList emails;
    std::optional<QString> invalid;
};

// What the PO editor's save reads of the form, and the texts it sends.
class OrderMatrixPOSaveRules final {
public:
    // A local part (dot-separated runs, or a quoted text), "@", and a domain (an IPv4 address in
    // brackets, or labels ending in one of two letters or more).
    [[nodiscard]] static bool isValidEmail(const QString &text);
    [[nodiscard]] static OrderMatrixPOEmails emailList(const QString &text);

    // "distributor", "reseller", "admin" → "Partner"; "customer" → "Customer"; others lower-cased
    // (customer) or as received (partner).
    [[nodiscard]] static QString customTypeText(const std::optional<QString> &type);
    [[nodiscard]] static QString partnerTypeText(const std::optional<QString> &type);

    // "$", "AED", "¥", "₹", the codes and the labels in any case, trimmed; absent or empty is usd.
    [[nodiscard]] static OrderMatrixPOCurrencyEnum currencyFromText(const std::optional<QString> &text);
    // The text itself, trimmed, when it names none of the four currencies (an absent or empty text
    // names the dollar): such a currency is sent back as it was stored.
    [[nodiscard]] static std::optional<QString> unknownCurrencyText(const std::optional<QString> &text);
    // What either editor sends for a stored currency the tabs cannot show: that text while the tabs
    // stay on their stand-in (usd); nothing once another currency is chosen.
    [[nodiscard]] static std::optional<QString> currencyTextToSend(const std::optional<QString> &unknownCurrency,
                                                                   OrderMatrixPOCurrencyEnum chosen);
    // The sign shown before amounts: "$", none, "¥", "₹".
    [[nodiscard]] static QString currencySign(OrderMatrixPOCurrencyEnum currency);
    // "en_IN" for inr, else "en_US".
    [[nodiscard]] static QString currencyLocale(OrderMatrixPOCurrencyEnum currency);
    [[nodiscard]] static OrderMatrixPOExworkEnum exworksFromText(const std::optional<QString> &text);

    // The lines that go to the server: all but the empty ones without a code.
    [[nodiscard]] static OrderMatrixPOLines linesToSend(const OrderMatrixPOLines &lines);
    // The first gap among the lines sent, code before quantity before price on each line; with no
    // line to send, the code of the first line of all.
    [[nodiscard]] static std::optional<OrderMatrixPOLineGap> firstLineGap(const OrderMatrixPOLines &lines);

    // The whole quantity (a decimal cut); 0 when none or not a finite number.
    [[nodiscard]] static qint64 wholeQuantity(const std::optional<QString> &quantity);
    [[nodiscard]] static double lineTotal(const OrderMatrixPOProductDataEntity &line);
    // Two decimals, then the decimals the value needs, no grouping: 31.5, 20, 1234.5.
    [[nodiscard]] static QString amountText(double value);
    // A figure of either editor's totals block as the server takes it: a plain decimal text
    // without grouping ("1,500" is "1500"); empty for an empty or unreadable text.
    [[nodiscard]] static QString plainDecimal(const QString &text);
    // The discount as an amount: a percent (type 0) of the subtotal, empty when 0; an amount as typed.
    [[nodiscard]] static QString discountToSend(const QString &discountText, int discountType, double subtotal);
};

#pragma once

#include "data/models/remote/params/order_matrix_params_models.h"
#include "functions/order_matrix/order_matrix_po_totals.h"

#include <QDate>
#include <QString>

#include <optional>

// What a save check of an order-matrix document (a PO or a shipment) gives: the first gap, or
// the request to send.
template<typename Gap, typename Request>
struct OrderMatrixDocumentSaveCheck {
    std::optional<Gap> gap;
    Request request; // filled when there is no gap
};

// The figures a document's save sends, computed again from the subtotal of the lines sent.
struct OrderMatrixDocumentSentTotals {
    QString discount;
    QString shipping;
    QString vat;
    QString vatAmount;
    QString grandTotal;
    bool belowZero = false; // the grand total, as shown with two decimals, is negative
};

// What the PO and the shipment save checks share.
class OrderMatrixDocumentSaveRules final {
public:
    // The first missing of the document's number (blank), date and AM, as the field each names.
    template<typename Field>
    [[nodiscard]] static std::optional<Field> headerGap(const QString &number, const std::optional<QDate> &date,
                                                        const std::optional<QString> &amId, Field numberField,
                                                        Field dateField, Field amField)
    {
        if (number.trimmed().isEmpty())
            return numberField;
        if (!date)
            return dateField;
        if (!amId)
            return amField;
        return std::nullopt;
    }
    // A discount given as a percent over 100.
    [[nodiscard]] static bool discountOverHundred(const OrderMatrixTotalsFields &fields);
    [[nodiscard]] static OrderMatrixDocumentSentTotals sentTotals(const OrderMatrixTotalsFields &fields,
                                                                  double subtotal);
    // Writes the fields both requests name alike: the discount, VAT and grand total, the
    // ex-works, the currency and the AM.
    template<typename Request>
    static void writeShared(Request &request, const OrderMatrixDocumentSentTotals &totals,
                            OrderMatrixPOExworkEnum exworks, OrderMatrixPOCurrencyEnum currency,
                            const std::optional<QString> &currencyText, const std::optional<QString> &amId)
    {
        request.discount = totals.discount;
        request.exWork = exworks;
        request.currency = currency;
        request.currencyText = currencyText;
        request.orderBy = amId.value_or(QString());
        request.vat = totals.vat;
        request.vatAmount = totals.vatAmount;
        request.grandTotal = totals.grandTotal;
    }
};

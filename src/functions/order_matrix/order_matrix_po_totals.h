#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

// The figures of one editor line that the totals read: quantity and unit price as the line holds
// them (no grouping); none counts as "0".
struct OrderMatrixLineFigures {
    QString quantity;
    QString price;
};

// The texts of the totals block's fields and the discount type (0 a percent, 1 an amount).
struct OrderMatrixTotalsFields {
    QString discount;
    int discountType = 1;
    QString shipping;
    QString vat;
};

struct OrderMatrixTotals {
    double subtotal = 0;
    double net = 0; // after the discount, with the shipping charge
    double vatAmount = 0;
    double grandTotal = 0;
};

// The totals of the PO and shipment editors: one function of the line figures and the field
// texts. VAT is charged on the discounted subtotal plus shipping; nothing is clamped.
class OrderMatrixPOTotals final {
public:
    // Σ quantity × price in list order; each text parsed as it stands, a non-number as 0.
    [[nodiscard]] static double subtotal(const QList<OrderMatrixLineFigures> &lines);
    // The same, in a worker of its own on the copy given.
    [[nodiscard]] static QCoro::Task<double> subtotalInWorker(QList<OrderMatrixLineFigures> lines);
    // A field's text without "," as a number; a non-number (the empty text too) as 0.
    [[nodiscard]] static double readField(const QString &text);
    [[nodiscard]] static OrderMatrixTotals evaluate(double subtotal, const OrderMatrixTotalsFields &fields);

    // Exactly n decimals, the nearest decimal to the stored value, a tie away from zero; no
    // grouping; a value that rounds to zero has no minus sign.
    [[nodiscard]] static QString fixed(double value, int decimals);
    // Two decimals, then as many as the value needs (0, 1 or 2): 18, 33.3, 16.75, -12.5.
    [[nodiscard]] static QString writtenBack(double value);
    // The discount text after a switch of the discount type (0 to percent, 1 to amount), grouped
    // by the default locale; empty when the result is 0.
    [[nodiscard]] static QString convertDiscount(const QString &discountText, int newType, double subtotal);
};

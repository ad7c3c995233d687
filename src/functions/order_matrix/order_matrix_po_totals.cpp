/*
 * Computes the totals block of an order matrix document and formats its amounts. Line figures are
 * summed to a subtotal, directly or in a worker, and evaluate then applies discount, shipping and
 * VAT to it. Field texts are read through readField, where unreadable input counts as 0.
 */
#include "order_matrix_po_totals.h"

#include "core/app_workers.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_number.h"
#include "functions/text_conversions.h"

#include <QCoroFuture>

#include <cmath>

double OrderMatrixPOTotals::subtotal(const QList<OrderMatrixLineFigures> &lines)
{
    double sum = 0;
    for (const OrderMatrixLineFigures &line : lines)
        sum += OrderMatrixNumber::finiteOrZero(line.quantity.isEmpty() ? QStringLiteral("0") : line.quantity)
               * OrderMatrixNumber::finiteOrZero(line.price.isEmpty() ? QStringLiteral("0") : line.price);
    return sum;
}

// The list is taken by value and moved into the closure, so the worker owns its data while the
// caller is suspended and the lines may change.
QCoro::Task<double> OrderMatrixPOTotals::subtotalInWorker(QList<OrderMatrixLineFigures> lines)
{
    auto sum = [copy = std::move(lines)] { return subtotal(copy); };
    QFuture<double> done = AppWorkers::run(sum);
    const double value = co_await done;
    co_return value;
}

double OrderMatrixPOTotals::readField(const QString &text)
{
    return OrderMatrixNumber::finiteOrZero(TextConversions::removeCommaDilimitter(text));
}

// The order matters, as VAT is charged on shipping too: 200 less 10 percent is 180, plus 20
// shipping is 200, and 5 percent VAT adds 10 for a grand total of 210.
OrderMatrixTotals OrderMatrixPOTotals::evaluate(double subtotal, const OrderMatrixTotalsFields &fields)
{
    OrderMatrixTotals totals;
    totals.subtotal = subtotal;
    const double discount = readField(fields.discount);
    double net = fields.discountType == 0 ? subtotal - (discount * subtotal) / 100 : subtotal - discount;
    net += readField(fields.shipping);
    totals.net = net;
    totals.vatAmount = (readField(fields.vat) * net) / 100;
    totals.grandTotal = net + totals.vatAmount;
    return totals;
}

QString OrderMatrixPOTotals::fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::number(value, 'f', decimals);
    // Drops the sign of a rounded zero: -0.001 with two decimals is "0.00", while -0.5 stays
    // "-0.50".
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        text.remove(0, 1);
    return text;
}

QString OrderMatrixPOTotals::writtenBack(double value)
{
    return fixed(value, TextConversions::getDecimalRange(fixed(value, 2)));
}

// Type 0 is a percent, other types an amount. With a subtotal of 200, "10" percent becomes 20, and
// an amount of 20 becomes 10 percent.
QString OrderMatrixPOTotals::convertDiscount(const QString &discountText, int newType, double subtotal)
{
    QString trimmed = TextConversions::removeCommaDilimitter(discountText.trimmed());
    double result = 0;
    if (newType != 0) {
        result = (subtotal * OrderMatrixNumber::finiteOrZero(trimmed)) / 100;
    } else {
        if (trimmed.isEmpty())
            trimmed = QStringLiteral("0");
        const double amount = OrderMatrixNumber::finiteOrZero(trimmed);
        // A zero subtotal would divide by zero, so it gives 0 and thus an empty text.
        result = subtotal == 0 || amount == 0 ? 0 : (amount / subtotal) * 100;
    }
    if (result == 0)
        return {};
    const QString two = fixed(result, 2);
    return formatText(two, FormatTextOptions{TextConversions::getDecimalRange(two)});
}

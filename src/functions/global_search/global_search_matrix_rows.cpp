/*
 * Turns orders and quotes into rows for the app-wide search and tests those rows against a typed
 * query. Building a row does the folding and number formatting up front, and `query` puts the
 * typed text through the same steps, so `matches` only compares prepared strings. Texts and totals
 * are kept apart: the folded fields are tested with the query as typed, the total with the query
 * formatted as an amount. A change to folding or formatting must therefore reach rows and queries
 * alike.
 */
#include "functions/global_search/global_search_matrix_rows.h"

#include "functions/format_text.h"
#include "functions/order_word_fields.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_conversions.h"
#include "functions/text_folding.h"
#include "l10n/app_date_format.h"

#include <QLocale>

#include <cmath>

namespace {

const QString &matrixEmptyMark()
{
    static const QString mark = QStringLiteral("–");
    return mark;
}

// Rows and queries must both be folded here, because the match compares the results without
// folding again.
QString matrixFold(const QString &text)
{
    return TextFolding::searchCopy(text).trimmed();
}

// Absent and blank texts are dropped, so the list holds no empty entries.
void matrixAddField(GlobalSearchMatrixRow &row, const std::optional<QString> &text)
{
    if (!text)
        return;
    const QString folded = matrixFold(*text);
    if (!folded.isEmpty())
        row.folded.append(folded);
}

QString matrixDate(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return {};
    return AppDateFormat::format(*date, QStringLiteral("MMM dd, yyyy"));
}

QString matrixFormattedTotal(const QString &total)
{
    return formatText(total.trimmed(), {TextConversions::getDecimalRange(total.trimmed())});
}

// One template serves both order models, which must therefore keep the same names for the members
// read here.
template<class Order>
GlobalSearchMatrixRow matrixOrderRow(const Order &order, const QString &managerName)
{
    GlobalSearchMatrixRow row;
    row.key = order.orderId;
    row.title = order.companyName.value_or(matrixEmptyMark());
    row.amount = GlobalSearchMatrixRows::amountText(order.currency, order.grandTotal);
    row.country = order.country.value_or(matrixEmptyMark());
    row.countryName = order.country;
    row.manager = managerName;
    row.date = matrixDate(order.createdAt);
    for (const std::optional<QString> *field : OrderWordFields::of(order))
        matrixAddField(row, *field);
    matrixAddField(row, order.orderNo);
    matrixAddField(row, managerName);
    // A blank total leaves `foldedTotal` empty, which keeps the row out of amount matching.
    if (!order.grandTotal.trimmed().isEmpty())
        row.foldedTotal = matrixFold(matrixFormattedTotal(order.grandTotal));
    return row;
}

} // namespace

namespace GlobalSearchMatrixRows {

QString amountText(const std::optional<QString> &currency, const QString &total)
{
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(currency)) + matrixFormattedTotal(total);
}

GlobalSearchMatrixRow ofOrder(const OrderMatrixOrderDetailsRemoteModel &order, const QString &managerName)
{
    return matrixOrderRow(order, managerName);
}

GlobalSearchMatrixRow ofMyOrder(const MyOrderMatrixOrderDetailsRemoteModel &order, const QString &managerName)
{
    return matrixOrderRow(order, managerName);
}

GlobalSearchMatrixRow ofQuote(const QuoteMatrixQuoteRemoteModel &quote)
{
    GlobalSearchMatrixRow row;
    row.key = quote.quoteNo;
    // The name stays optional beside the title, so the dash shown for a missing name never becomes
    // searchable text.
    const std::optional<QString> customerName = quote.customer ? quote.customer->name : std::nullopt;
    row.title = customerName.value_or(matrixEmptyMark());
    const QString total = quote.totalPrice.value_or(QString()).trimmed();
    // A blank total is shown as zero, yet `foldedTotal` below stays empty, so a query of "0" does
    // not find the quote by its amount.
    row.amount = amountText(quote.currency, total.isEmpty() ? QStringLiteral("0") : total);
    row.country = quote.country.value_or(matrixEmptyMark());
    row.countryName = quote.country;
    const std::optional<QString> manager = quote.am ? quote.am->name : std::nullopt;
    row.manager = manager.value_or(matrixEmptyMark());
    row.date = matrixDate(quote.quoteDate ? quote.quoteDate : quote.createdAt);
    matrixAddField(row, customerName);
    // An absent title also differs from the default and gets past this test; `matrixAddField` then
    // drops it.
    if (quote.discountTitle != QLatin1String(defaultQuoteDiscountTitle))
        matrixAddField(row, quote.discountTitle);
    matrixAddField(row, quote.email1);
    matrixAddField(row, quote.email2);
    matrixAddField(row, quote.quoteNo);
    matrixAddField(row, quote.country);
    matrixAddField(row, manager);
    if (!total.isEmpty())
        row.foldedTotal = matrixFold(matrixFormattedTotal(total));
    return row;
}

GlobalSearchMatrixQuery query(const QString &text)
{
    GlobalSearchMatrixQuery q;
    q.folded = matrixFold(text);
    bool number = false;
    const double value = q.folded.toDouble(&number);
    if (number && std::isfinite(value) && !q.folded.isEmpty()) {
        // A number with an exponent is compared as the amount it stands for, in plain digits.
        const QString plain = q.folded.contains(QLatin1Char('e')) ? QString::number(value, 'f', 2) : q.folded;
        // For example, "1E3" is folded to "1e3", written out as "1000.00" and formatted as
        // "1,000". Folding has already lowered the "E", so testing for "e" is enough.
        q.foldedAmount = matrixFold(matrixFormattedTotal(plain));
    }
    return q;
}

bool matches(const GlobalSearchMatrixRow &row, const GlobalSearchMatrixQuery &query)
{
    // An empty query keeps every row.
    if (query.folded.isEmpty())
        return true;
    for (const QString &field : row.folded)
        if (StringAdvancedContains::containsFoldedQuery(field, query.folded))
            return true;
    // Typing "12500" gives "12,500" here, which finds a total stored as "12500.00".
    return !query.foldedAmount.isEmpty() && !row.foldedTotal.isEmpty()
           && StringAdvancedContains::containsFoldedQuery(row.foldedTotal, query.foldedAmount);
}

} // namespace GlobalSearchMatrixRows

/*
 * Makes the texts an order row shows and answers the order search in two ways. matches passes one
 * order and the raw query on to OrderSearchMatch, whereas searchTexts prepares an order's texts
 * ahead, to be used with the results of amountSearchQuery and matchingManagers for each query. The
 * manager's id joins the two halves of that second way: searchTexts sets it as the tag, and
 * matchingManagers returns ids of the same kind.
 */
#include "order_matrix_order_search.h"

#include "functions/amount_query.h"
#include "functions/format_text.h"
#include "functions/order_search_match.h"
#include "functions/order_word_fields.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_conversions.h"
#include "l10n/app_date_format.h"

#include <QLocale>

#include <cmath>

namespace {

const QString kOrderSearchDash = QStringLiteral("\u2013");

} // namespace

namespace OrderMatrixOrderSearch {

std::optional<QString> managerName(const QList<QPair<QString, QString>> &managers, const QString &id)
{
    // The first entry wins when an id occurs twice; matchingManagers keeps to the same rule.
    for (const auto &[key, name] : managers)
        if (key == id)
            return name;
    return std::nullopt;
}

QString quantityText(const QString &totalQuantity)
{
    bool ok = false;
    const double value = totalQuantity.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return kOrderSearchDash;
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(QString::number(qint64(std::llround(value))), options);
}

QString amountText(const OrderMatrixOrderDetailsRemoteModel &order)
{
    const std::optional<QString> amount = QuoteMatrixQuoteSearch::amountText(order.grandTotal);
    return amount ? QuoteMatrixQuoteSearch::currencySymbol(order.currency) + *amount : kOrderSearchDash;
}

QString amountQuery(const QString &query)
{
    return AmountQuery::amountForm(query).value_or(query);
}

QString dateText(const OrderMatrixOrderDetailsRemoteModel &order)
{
    return AppDateFormat::format(order.createdAt, QStringLiteral("MMM dd, yyyy"));
}

FoldedSearchTexts searchTexts(const OrderMatrixOrderDetailsRemoteModel &order)
{
    FoldedSearchTexts texts;
    // The pointers are dereferenced unchecked, so OrderWordFields::of must not return a null one.
    for (const std::optional<QString> *field : OrderWordFields::of(order))
        texts.addWords(*field);
    texts.addWords(order.orderNo);
    // Only the id is kept, not the name, so these texts stay valid when the manager list changes.
    texts.setTag(order.orderBy);
    const QString total = order.grandTotal.trimmed();
    if (!order.grandTotal.isEmpty() && AmountQuery::isNumber(total)) {
        FormatTextOptions totalOptions;
        // The decimals follow the total's own text, and a total that is not a number leaves the
        // amount unset.
        totalOptions.decimalRange = TextConversions::getDecimalRange(total);
        texts.setAmount(formatText(total, totalOptions));
    }
    return texts;
}

std::optional<QString> amountSearchQuery(const QString &rawQuery)
{
    // Unlike amountQuery, this gives none for a query that is not a number, so the caller can tell
    // there is no amount to look for.
    return AmountQuery::amountForm(rawQuery.trimmed());
}

QList<QString> matchingManagers(const QList<QPair<QString, QString>> &managers, const QString &rawQuery)
{
    // An id stands for the name of its first entry, as managerName reads it.
    const QString query = rawQuery.trimmed();
    QList<QString> seen;
    QList<QString> found;
    for (const auto &[key, name] : managers) {
        // With the entries (7, "A") and (7, "B"), the query "B" must not find id 7, because
        // managerName gives "A" for it.
        if (seen.contains(key))
            continue;
        seen.append(key);
        if (StringAdvancedContains::containsQuery(name, query))
            found.append(key);
    }
    return found;
}

bool matches(const OrderMatrixOrderDetailsRemoteModel &order, const QString &rawQuery,
             const QList<QPair<QString, QString>> &managers)
{
    return OrderSearchMatch::matches(order, rawQuery, managers, &managerName);
}

} // namespace OrderMatrixOrderSearch

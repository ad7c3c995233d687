/*
 * Decides whether an order is a hit for a typed query. One template holds the rule for both order
 * models, and the two public overloads only choose the type. The tests run from the word fields
 * through the amount and the order number to the manager's name, so that name is looked up only
 * when the rest have failed.
 */
#include "order_search_match.h"

#include "functions/amount_query.h"
#include "functions/format_text.h"
#include "functions/order_word_fields.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_conversions.h"

namespace {

// An absent field is no hit, whatever the query.
bool wordStart(const std::optional<QString> &field, const QString &query)
{
    return field && StringAdvancedContains::containsQuery(*field, query);
}

template<class Order>
bool orderMatches(const Order &order, const QString &rawQuery, const OrderSearchMatch::Managers &managers,
                  OrderSearchMatch::ManagerName managerName)
{
    const QString query = rawQuery.trimmed();
    for (const std::optional<QString> *field : OrderWordFields::of(order))
        if (wordStart(*field, query))
            return true;
    // A keystroke matches every order against one query: whether it is a number, and its amount
    // form, are worked out once per query and thread, not once per order.
    struct QueryAmount {
        QString query;
        std::optional<QString> amount;
    };
    // Stays empty until the thread's first query, so that an empty query is not taken for one
    // already worked out. The key is the trimmed text: " 12" and "12" share one entry.
    thread_local std::optional<QueryAmount> last;
    if (!last || last->query != query)
        last = QueryAmount{query, AmountQuery::amountForm(query)};
    const QString total = order.grandTotal.trimmed();
    // A total that is not a number skips the amount test, and the order number and manager are
    // still tried.
    if (!total.isEmpty() && last->amount && AmountQuery::isNumber(total)) {
        FormatTextOptions totalOptions;
        // The decimals come from this order's own total, so the options are built per order and
        // cannot be kept with the query.
        totalOptions.decimalRange = TextConversions::getDecimalRange(total);
        if (StringAdvancedContains::containsQuery(formatText(total, totalOptions), *last->amount))
            return true;
    }
    if (StringAdvancedContains::containsQuery(order.orderNo, query))
        return true;
    return wordStart(managerName(managers, order.orderBy), query);
}

} // namespace

namespace OrderSearchMatch {

bool matches(const OrderMatrixOrderDetailsRemoteModel &order, const QString &query, const Managers &managers,
             ManagerName managerName)
{
    return orderMatches(order, query, managers, managerName);
}

bool matches(const MyOrderMatrixOrderDetailsRemoteModel &order, const QString &query, const Managers &managers,
             ManagerName managerName)
{
    return orderMatches(order, query, managers, managerName);
}

} // namespace OrderSearchMatch

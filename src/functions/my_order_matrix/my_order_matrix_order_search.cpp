/*
 * Turns an order's raw fields into the texts shown and hands the search itself to
 * OrderSearchMatch. Amounts and quantities arrive as text, are parsed with 0 as the fallback, and
 * are then formatted. The search is given managerName as a callback, so it matches on the same
 * names the cell shows.
 */
#include "my_order_matrix_order_search.h"

#include "functions/amount_query.h"
#include "functions/format_text.h"
#include "functions/order_search_match.h"
#include "functions/text_conversions.h"
#include "l10n/app_date_format.h"

#include <QLocale>

#include <cmath>

namespace MyOrderMatrixOrderSearch {

QString currencySymbol(const QString &currency)
{
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(currency));
}

QString amountText(const std::optional<QString> &amount)
{
    double value = 0;
    if (amount && !amount->trimmed().isEmpty()) {
        bool ok = false;
        value = amount->trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            value = 0;
    }
    return formatAmount(value);
}

QString priceText(const QString &currency, const std::optional<QString> &amount)
{
    return currencySymbol(currency) + amountText(amount);
}

int quantityValue(const QString &quantity)
{
    const QString text = quantity.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The limit keeps the value within a 32-bit int (at most 2147483647), since converting a
    // larger double is undefined. "3000000000" therefore gives 0, not a clamped figure.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 2e9)
        return 0;
    // Cuts towards zero: "2.9" gives 2 and "-2.9" gives -2.
    return int(std::trunc(value));
}

QString quantityText(int quantity)
{
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(QString::number(quantity), options);
}

QString dateText(const QDateTime &at)
{
    return AppDateFormat::format(at, QStringLiteral("MMM dd, yyyy"));
}

// The first entry with the id decides: when its name is blank, a later entry with the same id is
// not tried.
std::optional<QString> managerName(const QList<QPair<QString, QString>> &managers, const QString &id)
{
    // A blank name is no name: the cell shows the dash, as for an id without an entry.
    for (const auto &[key, name] : managers)
        if (key == id)
            return name.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(name);
    return std::nullopt;
}

QString amountQuery(const QString &query)
{
    return AmountQuery::amountForm(query).value_or(query);
}

bool matches(const MyOrderMatrixOrderDetailsRemoteModel &order, const QString &rawQuery,
             const QList<QPair<QString, QString>> &managers)
{
    return OrderSearchMatch::matches(order, rawQuery, managers, &managerName);
}

} // namespace MyOrderMatrixOrderSearch

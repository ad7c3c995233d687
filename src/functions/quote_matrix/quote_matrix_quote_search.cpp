/*
 * Turns a quote's raw fields into the texts a row shows and decides which quotes a search keeps.
 * The search comes in two forms: matches tests one quote directly, while searchTexts gathers the
 * same fields for repeated searches, to be used with the number form from amountSearchQuery. Both
 * must read the same fields in the same way, so a field added to one belongs in the other too. The
 * only state kept between calls is the last query's amount form, held per thread inside matches.
 */
#include "quote_matrix_quote_search.h"

#include "functions/amount_query.h"
#include "functions/format_text.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_conversions.h"
#include "l10n/app_date_format.h"

#include <QLocale>

#include <cmath>

namespace {

const QString kQuoteMatrixDash = QStringLiteral("\u2013");

// A missing field matches nothing, not even an empty query.
bool quoteSearchWordStart(const std::optional<QString> &field, const QString &query)
{
    return field && StringAdvancedContains::containsQuery(*field, query);
}

// QString::contains is case-sensitive here and finds the query anywhere in the field, so part of a
// phone number is enough. An empty query matches a field that is present.
bool quoteSearchPlain(const std::optional<QString> &field, const QString &query)
{
    return field && field->contains(query);
}

} // namespace

namespace QuoteMatrixQuoteSearch {

QString currencySymbol(const std::optional<QString> &currency)
{
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(currency));
}

QString quantityText(const std::optional<QString> &totalQuantity)
{
    if (!totalQuantity)
        return kQuoteMatrixDash;
    bool ok = false;
    const double value = totalQuantity->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return kQuoteMatrixDash;
    FormatTextOptions options;
    options.isQuantity = true;
    // The fraction is cut toward zero, not rounded: "12.9" gives 12 and "-12.9" gives -12.
    return formatText(QString::number(qint64(std::trunc(value))), options);
}

std::optional<QString> amountText(const std::optional<QString> &amount)
{
    if (!amount)
        return std::nullopt;
    bool ok = false;
    const double value = amount->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const QString fixed = QString::number(value, 'f', 2);
    FormatTextOptions options;
    // The decimal range is taken from the fixed text, so "1234.5" is judged as "1234.50".
    options.decimalRange = TextConversions::getDecimalRange(fixed);
    return formatText(fixed, options);
}

QString totalText(const QuoteMatrixQuoteRemoteModel &quote)
{
    const std::optional<QString> amount = amountText(quote.totalPrice);
    // Without an amount the dash stands alone, with no currency symbol before it.
    return amount ? currencySymbol(quote.currency) + *amount : kQuoteMatrixDash;
}

QString dateText(const QuoteMatrixQuoteRemoteModel &quote)
{
    const std::optional<QDateTime> at = quote.recordDate();
    return at ? AppDateFormat::format(*at, QStringLiteral("MMM dd, yyyy")) : kQuoteMatrixDash;
}

QString highlightQuery(const QString &rawQuery)
{
    const QString query = rawQuery.trimmed();
    return AmountQuery::amountForm(query).value_or(query);
}

std::optional<QString> amountSearchQuery(const QString &rawQuery)
{
    return AmountQuery::amountForm(rawQuery.trimmed());
}

FoldedSearchTexts searchTexts(const QuoteMatrixQuoteRemoteModel &quote)
{
    FoldedSearchTexts texts;
    const auto &customer = quote.customer;
    if (customer)
        texts.addWords(customer->name);
    // The comparison is between optionals, so a missing title counts as different from the default
    // and is handed on as it is.
    if (quote.discountTitle != std::optional<QString>(QStringLiteral("Special Discount")))
        texts.addWords(quote.discountTitle);
    texts.addWords(quote.email1);
    texts.addWords(quote.email2);
    if (customer && customer->am) {
        const auto &am = *customer->am;
        // Added as exact texts, the counterpart of the plain substring test that matches applies
        // to these four fields.
        for (const auto *field : {&am.name, &am.email, &am.whatsapp, &am.mobile})
            texts.addExact(*field);
    }
    texts.addWords(quote.quoteNo);
    texts.addWords(quote.country);
    if (quote.am)
        texts.addWords(quote.am->name);
    if (quote.totalPrice && !quote.totalPrice->isEmpty()) {
        FormatTextOptions totalOptions;
        // The range comes from the total as stored, without the two-decimal step of amountText.
        // The formatting in matches is the same and has to stay so, or the two searches would
        // disagree on totals.
        totalOptions.decimalRange = TextConversions::getDecimalRange(*quote.totalPrice);
        texts.setAmount(formatText(*quote.totalPrice, totalOptions));
    }
    return texts;
}

bool matches(const QuoteMatrixQuoteRemoteModel &quote, const QString &rawQuery)
{
    const QString query = rawQuery.trimmed();
    const auto &customer = quote.customer;
    if (customer && quoteSearchWordStart(customer->name, query))
        return true;
    if (quote.discountTitle != std::optional<QString>(QStringLiteral("Special Discount"))
        && quoteSearchWordStart(quote.discountTitle, query))
        return true;
    if (quoteSearchWordStart(quote.email1, query) || quoteSearchWordStart(quote.email2, query))
        return true;
    if (customer && customer->am) {
        const auto &am = *customer->am;
        if (quoteSearchPlain(am.name, query) || quoteSearchPlain(am.email, query)
            || quoteSearchPlain(am.whatsapp, query) || quoteSearchPlain(am.mobile, query))
            return true;
    }
    if (StringAdvancedContains::containsQuery(quote.quoteNo, query) || quoteSearchWordStart(quote.country, query))
        return true;
    if (quote.totalPrice && !quote.totalPrice->isEmpty()) {
        // A keystroke matches every quote against one query: its amount form is worked out once
        // per query and thread, not once per quote.
        struct QueryAmount {
            QString query;
            std::optional<QString> amount;
        };
        // One copy per thread lets searches run on several threads without a lock.
        thread_local std::optional<QueryAmount> last;
        // A query that is no number is remembered too, with an empty amount, so it is not tried
        // again for the next quote.
        if (!last || last->query != query)
            last = QueryAmount{query, amountSearchQuery(query)};
        if (last->amount) {
            FormatTextOptions totalOptions;
            totalOptions.decimalRange = TextConversions::getDecimalRange(*quote.totalPrice);
            const QString totalAmount = formatText(*quote.totalPrice, totalOptions);
            if (StringAdvancedContains::containsQuery(totalAmount, *last->amount))
                return true;
        }
    }
    return quote.am && quoteSearchWordStart(quote.am->name, query);
}

} // namespace QuoteMatrixQuoteSearch

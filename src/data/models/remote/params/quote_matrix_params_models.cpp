/*
 * Builds the form fields for the quote matrix's calls and names the list to read from a tab's
 * reply. The same tab text serves both the request and replyListKey(), so the two must agree on
 * its spelling. The tab request adds the person's details only for a team user, while the other
 * requests just pass their texts on.
 */
#include "quote_matrix_params_models.h"

QStringList QuoteMatrixTabEnum::values()
{
    return {QStringLiteral("all"), QStringLiteral("product"), QStringLiteral("company"), QStringLiteral("country"),
            QStringLiteral("am")};
}

QString QuoteMatrixTabEnum::replyListKey(const QString &tab)
{
    if (tab == QLatin1String("product") || tab == QLatin1String("company") || tab == QLatin1String("country")
        || tab == QLatin1String("am"))
        return tab + QStringLiteral("_quote_list");
    return QStringLiteral("quote_list");
}

RequestFields QuoteMatrixTabParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("tab"), tab}};
    const auto &general = profile.general;
    // A missing general part and a missing role both become an empty text, which fails the test
    // below. Inside that branch general is therefore known to be set, though the person may still
    // be absent.
    const QString role = general && general->role ? *general->role : QString();
    if (role == QLatin1String("user")) {
        const auto &person = profile.user;
        fields.set(QStringLiteral("role"), role);
        fields.set(QStringLiteral("user_id"), general->userId.value_or(QString()));
        fields.set(QStringLiteral("dept"), person ? person->department.value_or(QString()) : QString());
        fields.set(QStringLiteral("degnitation"), person ? person->designation.value_or(QString()) : QString());
    }
    // Only the calendar day is sent: 5 March 2024 at 23:30 gives "2024-03-05".
    if (startDate)
        fields.set(QStringLiteral("startDate"), startDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    if (endDate)
        fields.set(QStringLiteral("endDate"), endDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    return fields;
}

RequestFields QuoteMatrixQuoteDetailsParams::toMap() const
{
    return {{QStringLiteral("quote_no"), quoteNo}};
}

RequestFields QuoteMatrixUpdateQuoteStatusParamsModel::toMap() const
{
    return {{QStringLiteral("quote_id"), quoteId}, {QStringLiteral("status"), status}};
}

RequestFields QuoteMatrixDeleteQuoteParamsModel::toMap() const
{
    return {{QStringLiteral("quote_id"), quoteId}};
}

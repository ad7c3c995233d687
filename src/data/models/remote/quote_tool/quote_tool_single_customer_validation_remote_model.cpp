/*
 * Reads and writes one row of the bulk customer check. The answer's existing accounts are read
 * leniently entry by entry, while the row's own texts are strict; the request carries only the
 * three texts that describe the customer.
 */
#include "quote_tool_single_customer_validation_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

namespace {
constexpr const char *kRow = "The bulk customer check";
} // namespace

QuoteToolSingleCustomerValidationRemoteModel
QuoteToolSingleCustomerValidationRemoteModel::fromMap(const QJsonObject &map)
{
    QuoteToolSingleCustomerValidationRemoteModel m;
    m.companyName = ReplyReader::requiredText(map, QStringLiteral("company_name"), kRow);
    m.email = ReplyReader::requiredText(map, QStringLiteral("email"), kRow);
    // A missing or null country becomes an empty text, which toMap() sends as such rather than
    // leaving the key out.
    m.country = ReplyReader::text(map, QStringLiteral("country"), kRow).value_or(QString());
    m.errCode = ReplyReader::text(map, QStringLiteral("err_code"), kRow);
    const QJsonValue accounts = map.value(QLatin1String("exist_account"));
    // Missing or null leaves existAccount none, [] gives an empty list, and [null, {...}] gives
    // two entries, the first of them none.
    if (accounts.isArray()) {
        QList<std::optional<CustomerRemoteModel>> list;
        for (const QJsonValue &entry : accounts.toArray()) {
            std::optional<CustomerRemoteModel> account;
            if (entry.isObject()) {
                try {
                    account = CustomerRemoteModel::fromExistingAccountMap(entry.toObject());
                } catch (const ReplyFormatError &) {
                    // One unreadable account must not fail the row, so only the format error is
                    // caught and the entry stays none.
                    account.reset();
                }
            }
            // Appended even when none, so the list keeps the reply's length and positions.
            list.append(account);
        }
        m.existAccount = list;
    } else if (!accounts.isUndefined() && !accounts.isNull()) {
        throw ReplyFormatError("The bulk customer check holds an exist_account that is no list");
    }
    return m;
}

QJsonObject QuoteToolSingleCustomerValidationRemoteModel::toMap() const
{
    return QJsonObject{{QStringLiteral("company_name"), companyName},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("country"), country}};
}

#include "quote_tool_single_customer_validation_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

namespace {
constexpr const char *kRow = "The bulk customer check";
constexpr const char *kAccount = "The existing account";
} // namespace

CustomerRemoteModel QuoteToolSingleCustomerValidationRemoteModel::existingAccountFromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    CustomerRemoteModel m;
    m.id = text(map, QStringLiteral("customer_id"), kAccount);
    m.value = text(map, QStringLiteral("country_code"), kAccount);
    m.type = text(map, QStringLiteral("type"), kAccount);
    m.country = text(map, QStringLiteral("country"), kAccount);
    m.email = text(map, QStringLiteral("email"), kAccount);
    m.currency = text(map, QStringLiteral("currency"), kAccount);
    m.companyName = text(map, QStringLiteral("company_name"), kAccount);
    m.whatsapp = text(map, QStringLiteral("whatsapp"), kAccount);
    m.email2 = text(map, QStringLiteral("email2"), kAccount);
    m.am = text(map, QStringLiteral("am"), kAccount);
    m.amName = text(map, QStringLiteral("am_name"), kAccount);
    const QJsonValue first = map.value(QLatin1String("name"));
    const QJsonValue last = map.value(QLatin1String("lname"));
    if (first.isString() && last.isString()) {
        QStringList parts;
        for (const QString &part : {first.toString().trimmed(), last.toString().trimmed()})
            if (!part.isEmpty())
                parts.append(part);
        m.contactPerson = parts.join(QLatin1Char(' '));
    }
    return m;
}

QuoteToolSingleCustomerValidationRemoteModel QuoteToolSingleCustomerValidationRemoteModel::fromMap(const QJsonObject &map)
{
    QuoteToolSingleCustomerValidationRemoteModel m;
    m.companyName = ReplyReader::requiredText(map, QStringLiteral("company_name"), kRow);
    m.email = ReplyReader::requiredText(map, QStringLiteral("email"), kRow);
    m.country = ReplyReader::text(map, QStringLiteral("country"), kRow).value_or(QString());
    m.errCode = ReplyReader::text(map, QStringLiteral("err_code"), kRow);
    const QJsonValue accounts = map.value(QLatin1String("exist_account"));
    if (accounts.isArray()) {
        QList<std::optional<CustomerRemoteModel>> list;
        for (const QJsonValue &entry : accounts.toArray()) {
            std::optional<CustomerRemoteModel> account;
            if (entry.isObject()) {
                try {
                    account = existingAccountFromMap(entry.toObject());
                } catch (const ReplyFormatError &) {
                    account.reset();
                }
            }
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

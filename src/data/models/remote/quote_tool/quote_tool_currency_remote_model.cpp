/*
 * Reads a country's exchange rates into a map by currency. Several keys can fall on one currency,
 * and the last one inserted wins, so the keys are first put back in the order of the reply's text.
 */
#include "quote_tool_currency_remote_model.h"

#include "data/models/remote/json_key_order.h"
#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kExchangeRatesRecord = "The exchange rates";

VDCurrencyEnum currencyOfKey(const QString &key)
{
    const QString lower = key.toLower();
    // The name is lowered first, so "AED" and "Aed" match too.
    if (lower == QLatin1String("aed"))
        return VDCurrencyEnum::aed;
    if (lower == QLatin1String("rmb"))
        return VDCurrencyEnum::rmb;
    if (lower == QLatin1String("inr"))
        return VDCurrencyEnum::inr;
    return VDCurrencyEnum::usd;
}

double rateOf(const QJsonValue &value)
{
    // Takes a JSON number as it is and a text such as " 3.67 " as 3.67; null, true or "abc" fails
    // the reply.
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double rate = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return rate;
    }
    throw ReplyFormatError("The exchange rates hold a rate that is no number");
}

// The keys of the reply's "current_currency" object in the order they are written (a parsed
// object sorts its keys). Keys not found in the text keep the parsed order after the others.
QStringList rateKeysInReplyOrder(const QByteArray &body, const QStringList &parsedKeys)
{
    // When no order can be had from the text, the list is empty and the parsed order alone
    // decides.
    const QStringList ordered =
        JsonKeyOrder::ofObject(body, {QStringLiteral("current_currency")}).value_or(QStringList());
    QStringList result;
    // Skips a key the parsed object lacks, which would have no rate, and a key written twice.
    for (const QString &key : ordered)
        if (parsedKeys.contains(key) && !result.contains(key))
            result.append(key);
    for (const QString &key : parsedKeys)
        if (!result.contains(key))
            result.append(key);
    return result;
}
} // namespace

QuoteToolCurrencyRemoteModel QuoteToolCurrencyRemoteModel::fromMap(const QJsonObject &map, const QByteArray &body)
{
    QuoteToolCurrencyRemoteModel m;
    m.localCurrencyColumn = ReplyReader::text(map, QStringLiteral("local_currency_column"), kExchangeRatesRecord);
    const QJsonValue rates = map.value(QLatin1String("current_currency"));
    // A reply without rates is valid and leaves the map empty.
    if (rates.isUndefined() || rates.isNull())
        return m;
    if (!rates.isObject())
        throw ReplyFormatError("The exchange rates hold no current_currency object");
    const QJsonObject object = rates.toObject();
    // With {"USD": 1, "EUR": 2} both keys mean usd and EUR, written last, leaves 2; in sorted
    // order USD would come last and leave 1.
    for (const QString &key : rateKeysInReplyOrder(body, object.keys()))
        m.currencies.insert(currencyOfKey(key), rateOf(object.value(key)));
    return m;
}

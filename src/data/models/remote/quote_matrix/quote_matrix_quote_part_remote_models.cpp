/*
 * Reads the parts of a saved quote, each from its own JSON object into its own record. The person
 * records share one reader and differ only in the label used for errors, and the customer's reader
 * calls it for the nested account manager.
 */
#include "quote_matrix_quote_part_remote_models.h"

#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kQuoteAmRecord = "The quote's account manager";
constexpr const char *kCustomerAmRecord = "The quote customer's account manager";
constexpr const char *kCustomerRecord = "The quote's customer";
constexpr const char *kFromCompanyRecord = "The quote's sender company";
constexpr const char *kQuoteLineRecord = "A quote line";

// The record label is passed in so that a format error names the right person, although the same
// four keys are read for both.
QuoteMatrixQuoteAMRemoteModel readQuotePerson(const QJsonObject &map, const char *record)
{
    using ReplyReader::text;
    QuoteMatrixQuoteAMRemoteModel p;
    p.name = text(map, QStringLiteral("name"), record);
    p.email = text(map, QStringLiteral("email"), record);
    p.whatsapp = text(map, QStringLiteral("whatsapp"), record);
    p.mobile = text(map, QStringLiteral("mobile"), record);
    return p;
}
} // namespace

QuoteMatrixQuoteAMRemoteModel QuoteMatrixQuoteAM::fromMap(const QJsonObject &map)
{
    return readQuotePerson(map, kQuoteAmRecord);
}

QuoteMatrixQuoteAMRemoteModel QuoteMatrixQuoteAM::customerAmFromMap(const QJsonObject &map)
{
    return readQuotePerson(map, kCustomerAmRecord);
}

QuoteMatrixQuoteCustomerRemoteModel QuoteMatrixQuoteCustomerRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    QuoteMatrixQuoteCustomerRemoteModel c;
    c.id = text(map, QStringLiteral("id"), kCustomerRecord);
    c.name = text(map, QStringLiteral("name"), kCustomerRecord);
    c.type = text(map, QStringLiteral("type"), kCustomerRecord);
    // A missing, null or non-object "am" leaves the field unset without an error. Once it is an
    // object, its fields are checked like the others, and a wrong type there fails the whole
    // customer.
    const QJsonValue am = map.value(QLatin1String("am"));
    if (am.isObject())
        c.am = QuoteMatrixQuoteAM::customerAmFromMap(am.toObject());
    return c;
}

QuoteMatrixQuoteFromCompanyRemoteModel QuoteMatrixQuoteFromCompanyRemoteModel::fromMap(const QJsonObject &map)
{
    QuoteMatrixQuoteFromCompanyRemoteModel f;
    f.id = ReplyReader::text(map, QStringLiteral("id"), kFromCompanyRecord);
    return f;
}

QuoteMatrixQuoteProductRemoteModel QuoteMatrixQuoteProductRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::requiredText;
    using ReplyReader::text;
    QuoteMatrixQuoteProductRemoteModel line;
    // modelId and productCode are plain QString with no state for a missing value, which is why
    // they are read with requiredText and the others with text.
    line.modelId = requiredText(map, QStringLiteral("model_id"), kQuoteLineRecord);
    line.productCode = requiredText(map, QStringLiteral("product_code"), kQuoteLineRecord);
    line.description = text(map, QStringLiteral("description"), kQuoteLineRecord);
    line.qty = text(map, QStringLiteral("qty"), kQuoteLineRecord);
    line.listPrice = text(map, QStringLiteral("list_price"), kQuoteLineRecord);
    line.unitPrice = text(map, QStringLiteral("unit_price"), kQuoteLineRecord);
    line.discount = text(map, QStringLiteral("discount"), kQuoteLineRecord);
    // The letter is converted here with the same function as the quote's own price level, so later
    // code handles only the enum.
    line.productPl = QuoteToolWire::priceLevelFromLetter(text(map, QStringLiteral("product_pl"), kQuoteLineRecord));
    return line;
}

/*
 * Assembles a saved quote from its main JSON object and up to four separately passed parts, and
 * derives the subject for a customer analysis from it. fromMap reads the quote's own fields first
 * and then hands the parts that are present to their own readers. Dates and the status are lenient
 * and become none when unusable, while fields read through ReplyReader follow its stricter checks.
 */
#include "quote_matrix_quote_remote_model.h"

#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/remote/reply_reader.h"

#include <QRegularExpression>

namespace {
constexpr const char *kQuoteRecord = "The quote";
} // namespace

// Gives none for a missing key, a null or another JSON type, which is the optional form that
// fromMap takes for its parts.
std::optional<QJsonObject> QuoteMatrixQuoteRemoteModel::objectOrNone(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<QDateTime> QuoteMatrixQuoteRemoteModel::parseDate(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // Static, so the pattern is compiled once. The time is optional, and a zone is accepted only
    // after a time. The pattern checks the shape alone: month 13 passes here and is turned away by
    // isValid below.
    static const QRegularExpression shape(QStringLiteral(
        R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{2}:\d{2}(?::\d{2}(?:[.,]\d+)?)?)(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const QRegularExpressionMatch match = shape.match(value.toString().trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Rebuilds the text in one form: a space before the time becomes T and a decimal comma a
    // point, so 09:05:07,25 ends as T09:05:07.25. A date alone gets midnight.
    QString text = match.captured(1);
    if (match.hasCaptured(2))
        text += QLatin1Char('T') + match.captured(2).replace(QLatin1Char(','), QLatin1Char('.'));
    else
        text += QStringLiteral("T00:00:00");
    if (match.hasCaptured(3))
        text += match.captured(3);
    // Without a zone in the text, Qt reads the value as local time.
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

// The am, customer and fromCompany arguments share one type, so swapping them still compiles.
QuoteMatrixQuoteRemoteModel QuoteMatrixQuoteRemoteModel::fromMap(const QJsonObject &quote,
                                                                 const std::optional<QJsonObject> &am,
                                                                 const std::optional<QJsonObject> &customer,
                                                                 const std::optional<QJsonObject> &fromCompany,
                                                                 const std::optional<QJsonArray> &products)
{
    using ReplyReader::requiredText;
    using ReplyReader::text;
    QuoteMatrixQuoteRemoteModel q;
    q.quoteId = requiredText(quote, QStringLiteral("quote_id"), kQuoteRecord);
    q.quoteNo = requiredText(quote, QStringLiteral("quote_no"), kQuoteRecord);
    q.quoteType = text(quote, QStringLiteral("quote_type"), kQuoteRecord);
    q.exwork = text(quote, QStringLiteral("exwork"), kQuoteRecord);
    q.currency = text(quote, QStringLiteral("currency"), kQuoteRecord);
    q.country = text(quote, QStringLiteral("country"), kQuoteRecord);
    q.quoteDate = parseDate(quote.value(QLatin1String("quote_date")));
    q.priceType = QuoteToolWire::globalPriceFormatFromName(text(quote, QStringLiteral("price_type"), kQuoteRecord));
    q.priceLevel = QuoteToolWire::priceLevelFromLetter(text(quote, QStringLiteral("price_level"), kQuoteRecord));
    q.discountTitle = text(quote, QStringLiteral("discount_title"), kQuoteRecord);
    q.companyDiscount = text(quote, QStringLiteral("company_discount"), kQuoteRecord);
    q.taxAmount = text(quote, QStringLiteral("tax_amount"), kQuoteRecord);
    q.taxType = text(quote, QStringLiteral("tax_type"), kQuoteRecord);
    q.shipment = text(quote, QStringLiteral("shipment"), kQuoteRecord);
    q.totalQuantity = text(quote, QStringLiteral("total_quantity"), kQuoteRecord);
    // Unlike its neighbours, a status of the wrong type is ignored instead of reported. Trimming
    // serves only the blank test; the stored text keeps its spaces.
    const QJsonValue status = quote.value(QLatin1String("status"));
    if (status.isString() && !status.toString().trimmed().isEmpty())
        q.status = status.toString();
    q.totalPrice = text(quote, QStringLiteral("total_price"), kQuoteRecord);
    q.localCurrency = text(quote, QStringLiteral("local_currency"), kQuoteRecord);
    q.createdAt = parseDate(quote.value(QLatin1String("created_at")));
    q.createdBy = text(quote, QStringLiteral("created_by"), kQuoteRecord);
    q.email1 = text(quote, QStringLiteral("email1"), kQuoteRecord);
    q.email2 = text(quote, QStringLiteral("email2"), kQuoteRecord);
    if (fromCompany)
        q.fromCompany = QuoteMatrixQuoteFromCompanyRemoteModel::fromMap(*fromCompany);
    if (customer)
        q.customer = QuoteMatrixQuoteCustomerRemoteModel::fromMap(*customer);
    if (am)
        q.am = QuoteMatrixQuoteAM::fromMap(*am);
    // An empty array gives an empty list, while a missing one leaves products untouched.
    if (products) {
        QList<QuoteMatrixQuoteProductRemoteModel> lines;
        for (const QJsonValue &entry : *products) {
            if (entry.isObject()) {
                // An object without a line id is skipped before its required fields are read,
                // since those could fail the whole quote. Of three lines with ids 7, null and
                // none, one is kept. An entry that is not an object is not skipped but goes on to
                // objectElement.
                const QJsonValue lineId = entry.toObject().value(QLatin1String("quote_product_id"));
                if (lineId.isUndefined() || lineId.isNull())
                    continue;
            }
            lines.append(QuoteMatrixQuoteProductRemoteModel::fromMap(
                ReplyReader::objectElement(entry, QStringLiteral("product_list"))));
        }
        q.products = lines;
    }
    return q;
}

// Without a customer, the three customer fields keep their defaults. The country comes from the
// quote itself, so it is set in either case.
CustomerAnalysisParamsEntity QuoteMatrixQuoteRemoteModel::analysisSubject() const
{
    CustomerAnalysisParamsEntity subject;
    if (customer) {
        subject.customerId = customer->id;
        subject.customerName = customer->name;
        subject.customerType = customer->type;
    }
    subject.country = country;
    return subject;
}

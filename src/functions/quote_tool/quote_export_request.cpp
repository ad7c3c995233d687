/*
 * Builds the text a quote is sent as and the name its document is saved under. postData writes
 * each product line as its own JSON object, joins these into an array, and places that array in
 * the outer object by swapping out a placeholder. Amounts and rates go out as strings through two
 * formatters with different rules, so exchanging one for the other changes what is sent. Missing
 * values become empty strings or fixed defaults and do not drop their key.
 */
#include "quote_export_request.h"

#include "data/models/remote/params/ordered_json.h"
#include "functions/file_operations.h"
#include "functions/status_colors.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>

#include <cmath>

QString QuoteExportRequest::amountText(const std::optional<double> &value)
{
    // Infinity and NaN have no JSON number form and are sent like a missing amount.
    if (!value || !std::isfinite(*value))
        return QStringLiteral("0");
    QString text = QString::number(*value, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        // Zeros are stripped only behind a decimal point: "12.50" becomes "12.5" and "12.00"
        // becomes "12", while the zeros of "100.00" before the point remain.
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -0.001 rounds to "-0.00" and is stripped to "-0"; the sign is
    // dropped here.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString QuoteExportRequest::rateText(const std::optional<double> &value)
{
    // A missing rate gives an empty text, where amountText would give "0", so the two cases stay
    // apart for rates.
    if (!value || !std::isfinite(*value))
        return QString();
    // The shortest text that reads back to the same value, as a number is written in a decimal
    // text: 20 is "20", never "2e+01"; only a number too small or too large for that keeps its
    // exponent ("1e-07").
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    // Whole numbers get a decimal part, 20 becoming "20.0"; 7.25 and "1e-07" already show a point
    // or an exponent and stay unchanged.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString QuoteExportRequest::postData(const QuoteEntity &quote, const QuoteExportContext &context)
{
    const auto orEmpty = [](const std::optional<QString> &text) { return text.value_or(QString()); };
    // Holds finished JSON texts, one per product, in the order of the quote's products.
    QStringList lines;
    for (const QuoteProductEntity &line : quote.products)
        lines.append(
            orderedJsonObject({{QStringLiteral("model_id"), line.modelId},
                               {QStringLiteral("product_code"), line.partcode},
                               {QStringLiteral("qty"), QString::number(line.qty)},
                               {QStringLiteral("unit_price"), amountText(line.unitPrice)},
                               {QStringLiteral("discount"), amountText(line.discount)},
                               {QStringLiteral("product_pl"), QuoteToolWire::priceLevelLetter(line.priceFormat)},
                               {QStringLiteral("list_price"), amountText(line.listPrice)}}));
    const std::optional<CustomerRemoteModel> &customer = quote.customer;
    // A shipping amount of zero is sent as an empty text, the same as none at all, and not as
    // "0.0".
    const bool noShipping = !quote.shippingAmount || *quote.shippingAmount == 0;
    // The grand total falls back to "0", whereas the tax and discount amounts below fall back to
    // an empty text.
    const QString grandTotal = context.grandTotalText.value_or(QStringLiteral("0"));
    // The product list is an array value: written as text, then read back in place.
    const QString productList = jsonArrayOfTexts(lines);

    // The keys are listed in the order they are to be written. The tax rate is a fraction sent as
    // a whole percentage, so 0.05 goes out as "5" and 0.054 does too. The product list holds a
    // single control character for now, because values passed here are texts and the array would
    // otherwise be quoted and escaped as one.
    OrderedJsonPairs pairs{
        {QStringLiteral("rmb_rate"), rateText(context.rmbRate)},
        {QStringLiteral("aed_rate"), rateText(context.aedRate)},
        {QStringLiteral("inr_rate"), rateText(context.inrRate)},
        {QStringLiteral("exwork"), quote.exwork.value},
        {QStringLiteral("customer_type"), StatusColors::getCustomerType(customer ? customer->type : std::nullopt)},
        {QStringLiteral("customer_id"), customer ? orEmpty(customer->id) : QString()},
        {QStringLiteral("quote_type"), quote.quoteType.value},
        {QStringLiteral("from_company_id"),
         quote.fromCompany ? orEmpty(quote.fromCompany->branchCompanyId) : QString()},
        {QStringLiteral("country"), customer ? orEmpty(customer->country) : QString()},
        {QStringLiteral("currency"), quote.currency.value},
        {QStringLiteral("am_id"), context.userId},
        {QStringLiteral("role"), context.role && !context.role->isEmpty() ? *context.role : QStringLiteral("user")},
        {QStringLiteral("type"), QuoteToolWire::exportTypeName(context.type)},
        {QStringLiteral("local_currency"), quote.showLocalCurrency ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("local_rate"), rateText(context.localRate)},
        {QStringLiteral("tax_amount"), orEmpty(context.taxAmountText)},
        {QStringLiteral("tax_type"), quote.tax.shortName},
        {QStringLiteral("tax_percentage"), QString::number(qRound64(quote.tax.rate * 100.0))},
        {QStringLiteral("company_discount_amount"), orEmpty(context.discountAmountText)},
        {QStringLiteral("quote_no"), orEmpty(context.quoteNumber)},
        {QStringLiteral("shipment"), noShipping ? QString() : rateText(quote.shippingAmount)},
        {QStringLiteral("edit_mode"), QStringLiteral("1")},
        {QStringLiteral("total_price"), grandTotal},
        {QStringLiteral("product_list"), QStringLiteral("\x01")},
        {QStringLiteral("discount_title"), quote.discountTitle},
        {QStringLiteral("customer_user_id"), context.customerUserId},
        {QStringLiteral("quote_date"), quote.quoteDate.toString(QStringLiteral("dd-MM-yyyy"))},
        {QStringLiteral("price_type"), QuoteToolWire::globalPriceFormatName(quote.globalPriceFormat)},
        {QStringLiteral("price_level"), QuoteToolWire::priceLevelLetter(quote.levelPriceFormat)},
    };
    QString text = orderedJsonObject(pairs);
    // The list goes in place of its placeholder, found with its key so no other value can match.
    text.replace(QStringLiteral("\"product_list\":\"\\u0001\""), QStringLiteral("\"product_list\":") + productList);
    return text;
}

QString QuoteExportRequest::documentExtension(ExportQuoteType type)
{
    // Types other than pdf all get the spreadsheet extension, so a new type needs its own case
    // here.
    return type == ExportQuoteType::pdf ? QStringLiteral("pdf") : QStringLiteral("xlsx");
}

QString QuoteExportRequest::documentBaseName(const QString &replyName, ExportQuoteType type)
{
    // Name and extension come from the same type, which keeps the saved name in step with
    // documentExtension; "quote" is handed over as the fallback name.
    return FileOperations::safeFileName(replyName, documentExtension(type), QStringLiteral("quote"));
}

/*
 * Builds the form fields for the quote tool's, customer and branch calls. Flat records are copied
 * field by field; ids that exist only when something is being edited go through setPresent(), so a
 * new entry sends no id. Rows of customers are first written as JSON texts and then packed into
 * one "customer_list" field beside the plain ones. The order of the entries is the order of
 * sending.
 */
#include "quote_tool_params_models.h"

#include "data/models/remote/params/ordered_json.h"

#include <QJsonArray>

RequestFields QuoteToolFromCompanyParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("partner_id"), partnerId},
                         {QStringLiteral("user_id"), userId},
                         {QStringLiteral("group"), group}};
    // The list cannot be given in the braces above, which take one text per key; it is added
    // afterwards and so comes last.
    fields.setList(QStringLiteral("branch_location"), branchLocation);
    return fields;
}

RequestFields QuoteToolCurrencyParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("country"), country}};
}

RequestFields QuoteToolCheckCustomerCompanyNameValidationParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("company_name"), companyName}, {QStringLiteral("cus_country"), cusCountry}};
    // Without an id the field is missing altogether, which differs from an id that is set but
    // empty: that one is sent as an empty text.
    fields.setPresent(QStringLiteral("customer_id"), customerId);
    return fields;
}

RequestFields QuoteToolCheckCustomerPrimaryEmailValidationParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("email"), email}};
    fields.setPresent(QStringLiteral("customer_id"), customerId);
    return fields;
}

RequestFields QuoteToolSaveCustomerParamsModel::toMap() const
{
    RequestFields fields;
    // Set first so that an existing customer's id leads the request; for a new customer
    // "partner_id" is the first field.
    fields.setPresent(QStringLiteral("customer_id"), customerId);
    fields.set(QStringLiteral("partner_id"), partnerId);
    fields.set(QStringLiteral("cname"), cname);
    fields.set(QStringLiteral("email"), email);
    // Goes out as one "email2[]" field per address, between "email" and "website"; no addresses
    // means no such field.
    fields.setList(QStringLiteral("email2"), email2);
    fields.set(QStringLiteral("website"), website);
    fields.set(QStringLiteral("office"), office);
    fields.set(QStringLiteral("country"), country);
    fields.set(QStringLiteral("state"), state);
    fields.set(QStringLiteral("city"), city);
    fields.set(QStringLiteral("baddress"), baddress);
    fields.set(QStringLiteral("ship"), ship);
    fields.set(QStringLiteral("saddress"), saddress);
    fields.set(QStringLiteral("currency"), currency);
    fields.set(QStringLiteral("trn"), trn);
    fields.set(QStringLiteral("countrycode"), countrycode);
    return fields;
}

RequestFields QuoteToolCustomerUserSaveParamsModel::toMap() const
{
    // The user record is nested as JSON text inside a single form field, not spread over fields of
    // its own.
    return RequestFields{{QStringLiteral("customer_id"), customerId},
                         {QStringLiteral("user_id"), userId},
                         {QStringLiteral("users"), users.toJson()}};
}

RequestFields QuoteToolMultiCustomersValidationParamsModel::toMap() const
{
    // Each row becomes a JSON text of its own, in list order, before all are joined into one
    // value. An empty list still sends the "customer_list" field.
    QStringList rows;
    for (const auto &row : customerList)
        rows.append(orderedJsonObject({{QStringLiteral("company_name"), row.companyName},
                                       {QStringLiteral("email"), row.email},
                                       {QStringLiteral("country"), row.country}}));
    return RequestFields{{QStringLiteral("customer_list"), jsonArrayOfTexts(rows)}};
}

QString QuoteToolSingleCustomerRemoteModel::toJson() const
{
    // The key is sent as an array even though a row holds at most one such address: a missing or
    // empty address gives [], a filled one an array with that single text.
    QJsonArray secondary;
    if (secondaryEmail && !secondaryEmail->isEmpty())
        secondary.append(*secondaryEmail);
    // Built with orderedJsonObject() because a QJsonObject sorts its keys and would lose the order
    // given here.
    return orderedJsonObject({{QStringLiteral("company_name"), companyName},
                              {QStringLiteral("primary_email"), primaryEmail},
                              {QStringLiteral("secondary_email"), secondary},
                              {QStringLiteral("currency"), currency},
                              {QStringLiteral("company_website"), companyWebsite},
                              {QStringLiteral("country"), country},
                              {QStringLiteral("country_code"), countryCode},
                              {QStringLiteral("person_name"), personName},
                              {QStringLiteral("telephone"), telephone},
                              {QStringLiteral("mobile"), mobile},
                              {QStringLiteral("whatsapp"), whatsapp},
                              {QStringLiteral("designation"), designation},
                              {QStringLiteral("address"), address}});
}

QString QuoteToolSingleCustomerRemoteModel::currencyOfChoice(const QString &choice)
{
    // For "USD - $" the last "-" is at index 4, so the text from index 5, " $", is trimmed to "$".
    // With no "-" lastIndexOf() gives -1, the cut starts at 0 and the whole choice comes back
    // trimmed. A choice ending in "-" gives an empty text.
    return choice.mid(choice.lastIndexOf(QLatin1Char('-')) + 1).trimmed();
}

RequestFields QuoteToolMultiCustomersParamsModel::toMap() const
{
    // The rows rely on toJson() for their shape; partner, user and role are sent once for the
    // whole import, not per row.
    QStringList rows;
    for (const auto &row : customerList)
        rows.append(row.toJson());
    return RequestFields{{QStringLiteral("customer_list"), jsonArrayOfTexts(rows)},
                         {QStringLiteral("partner_id"), partnerId},
                         {QStringLiteral("user_id"), userId},
                         {QStringLiteral("role"), role}};
}

RequestFields FromCompanyBranchParamsModel::toMap() const
{
    RequestFields fields;
    // Present only when an existing branch is meant; the fields after it are sent in either case,
    // empty or not.
    fields.setPresent(QStringLiteral("branch_company_id"), branchCompanyId);
    fields.set(QStringLiteral("company_name"), companyName);
    fields.set(QStringLiteral("country"), country);
    fields.set(QStringLiteral("iso"), iso);
    fields.set(QStringLiteral("phone_code"), phoneCode);
    fields.set(QStringLiteral("state"), state);
    fields.set(QStringLiteral("city"), city);
    fields.set(QStringLiteral("address"), address);
    fields.set(QStringLiteral("email"), email);
    fields.set(QStringLiteral("company_tel"), companyTel);
    fields.set(QStringLiteral("mobile"), mobile);
    return fields;
}

RequestFields QuoteToolExportDownloadFileParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("quote_id"), quoteId}, {QStringLiteral("export_type"), exportType}};
}

RequestFields QuoteToolExportParamsModel::toMap() const
{
    // The text is passed on unchanged, so the caller must have finished the quote's JSON before
    // filling the record.
    return RequestFields{{QStringLiteral("post_data"), postData}};
}

/*
 * Flattens a partner application into one form whose set of fields never varies with the input.
 * Values that are lists pass through jsonList() first; the others go as text as they stand. The
 * no-brand flag acts on two fields at once, the sentence and the brand list, so the two agree in
 * what is sent.
 */
#include "auth_partner_signup_form_params_model.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString jsonList(const QStringList &list)
{
    // Compact output has no line breaks or padding; an empty list gives "[]", not an empty text.
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}
} // namespace

RequestFields AuthPartnerSignupFormParamsModel::toMap() const
{
    // The flag wins over the list: when it is set, brands still held in networkingBrands are not
    // sent and the field goes as ["Other"].
    const QStringList brands = partnerNoAnyBrand ? QStringList{QStringLiteral("Other")} : networkingBrands;
    // The initialiser order is the sending order, so a new field belongs at its place in the form.
    // The key loom_video_link has no member behind it and always goes out empty.
    return RequestFields{
        {QStringLiteral("partner_type"), partnerType},
        {QStringLiteral("message"), message},
        {QStringLiteral("comapny_name"), companyName},
        {QStringLiteral("company_website"), companyWebsite},
        {QStringLiteral("country"), country},
        {QStringLiteral("country_code"), countryCode},
        {QStringLiteral("country_iso2"), countryIso2},
        {QStringLiteral("state"), state.value_or(QString())},
        {QStringLiteral("city"), city.value_or(QString())},
        {QStringLiteral("doc_list"), docList},
        {QStringLiteral("partner_no_any_brand"), partnerNoAnyBrand ? QString::fromLatin1(noBrandSentence) : QString()},
        {QStringLiteral("networkingbrand"), jsonList(brands)},
        {QStringLiteral("company_is"), jsonList(companyIs)},
        {QStringLiteral("category_intersted"), jsonList(categoryInterested)},
        {QStringLiteral("specialization_other"), specializationOther},
        {QStringLiteral("about"), about},
        {QStringLiteral("company_business"), companyBusiness},
        {QStringLiteral("company_main_services"), companyMainServices},
        {QStringLiteral("comapny_core_expertise"), coreExpertise},
        {QStringLiteral("company_top_selling_brand"), topSellingBrands},
        {QStringLiteral("num_emp"), numEmployees},
        {QStringLiteral("total_sales"), totalSales},
        {QStringLiteral("annual_turn"), annualTurnover},
        {QStringLiteral("annual_sales"), annualSales},
        {QStringLiteral("youtube"), youtube.value_or(QString())},
        {QStringLiteral("facebook"), facebook.value_or(QString())},
        {QStringLiteral("twitter"), twitter.value_or(QString())},
        {QStringLiteral("fname"), firstName},
        {QStringLiteral("lname"), lastName},
        {QStringLiteral("email1"), email1},
        {QStringLiteral("email2"), email2},
        {QStringLiteral("whatsapp"), whatsapp},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("company_tel"), companyTel},
        {QStringLiteral("loom_video_link"), QString()},
    };
}

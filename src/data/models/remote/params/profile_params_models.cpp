/*
 * Turns the records of the profile calls into the form fields they are sent as. A toMap() builds a
 * fresh RequestFields from the record's members and leaves the record unchanged, and where a
 * record has a toJson(), that runs on the same result. The order of the entries is the order of
 * sending, so moving a line changes the request. An empty text still goes out as an empty field; a
 * field is left out only where the role, an absent user id or an empty branch list decides it.
 */
#include "profile_params_models.h"

#include "functions/hash_password.h"

#include <tuple>

namespace {

// The four social links that both profile forms send, in this order.
template<class Model>
void setSocialLinks(RequestFields &f, const Model &m)
{
    // A template, because the two records share no base type; it needs only these four text
    // members. A link left blank is sent as an empty text.
    f.set(QStringLiteral("facebook"), m.facebook);
    f.set(QStringLiteral("twitter"), m.twitter);
    f.set(QStringLiteral("linkedin"), m.linkedin);
    f.set(QStringLiteral("skype"), m.skype);
}

} // namespace

RequestFields UpdateUserStatusParamsModel::toMap() const
{
    // Fields hold text only, so the number is written in decimal: 1 goes out as "1".
    return {{QStringLiteral("user_id"), userId},
            {QStringLiteral("partner_id"), partnerId},
            {QStringLiteral("status"), QString::number(status)}};
}

RequestFields GetUserAccessLevelParamsModel::toMap() const
{
    return {
        {QStringLiteral("role"), role}, {QStringLiteral("partner_id"), partnerId}, {QStringLiteral("user_id"), userId}};
}

RequestFields ProfileChangePasswordParamsModel::toMap() const
{
    // Hashing happens on each call, so the record must hold the typed passwords; a digest stored
    // there would be hashed a second time.
    return {{QStringLiteral("partner_id"), partnerId},
            {QStringLiteral("role"), role},
            {QStringLiteral("old_password"), hashPassword(oldPassword)},
            {QStringLiteral("new_password"), hashPassword(newPassword)}};
}

RequestFields ProfileUpdateProfileSettingsParamsModel::toMap() const
{
    // An exact, case-sensitive match: "User" or an empty role counts as another role and sends
    // neither "user_id" nor "brief".
    const bool isUser = role == QLatin1String("user");
    RequestFields f;
    f.set(QStringLiteral("role"), role);
    if (isUser)
        f.set(QStringLiteral("user_id"), userId);
    f.set(QStringLiteral("partner_id"), partnerId);
    f.set(QStringLiteral("fname"), fname);
    f.set(QStringLiteral("lname"), lname);
    f.set(QStringLiteral("email"), email);
    f.set(QStringLiteral("wa_number"), waNumber);
    f.set(QStringLiteral("mob_number"), mobNumber);
    f.set(QStringLiteral("tel"), tel);
    f.set(QStringLiteral("dept"), dept);
    f.set(QStringLiteral("degnitation"), degnitation);
    if (isUser)
        f.set(QStringLiteral("brief"), brief);
    setSocialLinks(f, *this);
    return f;
}

RequestFields ProfileUpdateGeneralSettingsParamsModel::toMap() const
{
    return {{QStringLiteral("partner_id"), partnerId},
            {QStringLiteral("company_name"), companyName},
            {QStringLiteral("email1"), email1},
            {QStringLiteral("company_website"), companyWebsite},
            {QStringLiteral("country"), country},
            {QStringLiteral("state"), state},
            {QStringLiteral("city"), city},
            {QStringLiteral("whatsapp"), whatsapp},
            {QStringLiteral("mobile"), mobile},
            {QStringLiteral("company_tel"), companyTel},
            {QStringLiteral("address"), address},
            {QStringLiteral("about"), about},
            {QStringLiteral("role"), role},
            {QStringLiteral("group"), group},
            {QStringLiteral("partner_type"), partnerType},
            {QStringLiteral("email2"), email2},
            {QStringLiteral("company_business"), companyBusiness},
            {QStringLiteral("annual_turn"), annualTurn},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("expiry_date"), expiryDate}};
}

bool ProfileUpdateGeneralSettingsParamsModel::operator==(const ProfileUpdateGeneralSettingsParamsModel &o) const
{
    // The tie holds references into the record, so the lambda must take it by reference; a copy
    // would be gone before the comparison. Two records that differ only in currency compare equal,
    // and a new form field must be added here to count.
    const auto own = [](const ProfileUpdateGeneralSettingsParamsModel &m) {
        return std::tie(m.partnerId, m.companyName, m.email1, m.companyWebsite, m.country, m.state, m.city, m.whatsapp,
                        m.mobile, m.companyTel, m.address, m.about);
    };
    return own(*this) == own(o);
}

RequestFields UpdateUserProfileParamsModel::toMap() const
{
    RequestFields f;
    f.setPresent(QStringLiteral("user_id"), userId);
    f.set(QStringLiteral("partner_id"), partnerId);
    f.set(QStringLiteral("user_fname"), userFname);
    f.set(QStringLiteral("user_lname"), userLname);
    f.set(QStringLiteral("email"), email);
    // The test is for an absent id, not an empty one: a user id that is set but empty still sends
    // "user_id" and holds the password back.
    if (!userId)
        f.set(QStringLiteral("password"), password);
    f.set(QStringLiteral("wa_number"), waNumber);
    f.set(QStringLiteral("mob_number"), mobNumber);
    f.set(QStringLiteral("dept"), dept);
    f.set(QStringLiteral("degnitation"), degnitation);
    f.set(QStringLiteral("secondary_email"), secondaryEmail);
    f.set(QStringLiteral("tel"), tel);
    f.set(QStringLiteral("brief"), brief);
    setSocialLinks(f, *this);
    // Two branches give two "branch_location[]" fields; with no branches the name is not sent at
    // all.
    f.setList(QStringLiteral("branch_location"), branchLocation);
    return f;
}

RequestFields ProfileUserPicParamsModel::toMap() const
{
    return {{QStringLiteral("partner_id"), partnerId},
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("image"), image}};
}

RequestFields ProfilePartnerPicParamsModel::toMap() const
{
    return {{QStringLiteral("partner_id"), partnerId}, {QStringLiteral("image"), image}};
}

#pragma once

// The general (company and account) profile of a sign-in, in declaration order:
// X(field, reply key). The reply and the stored record share the list.
#define VTX_LOGIN_PROFILE_GENERAL_FIELDS(X)                                                                            \
    X(role, "role")                                                                                                    \
    X(group, "group")                                                                                                  \
    X(userType, "user_type")                                                                                           \
    X(partnerId, "partner_id")                                                                                         \
    X(userId, "user_id")                                                                                               \
    X(email1, "email1")                                                                                                \
    X(email2, "email2")                                                                                                \
    X(whatsapp, "whatsapp")                                                                                            \
    X(mobile, "mobile")                                                                                                \
    X(name, "name")                                                                                                    \
    X(country, "country")                                                                                              \
    X(countryCode, "country_code")                                                                                     \
    X(countryIso, "country_iso")                                                                                       \
    X(currency, "currency")                                                                                            \
    X(sellingCurrency, "sellingCurrency")                                                                              \
    X(address, "address")                                                                                              \
    X(companyWebsite, "company_website")                                                                               \
    X(companyLogo, "company_logo")                                                                                     \
    X(companyTel, "company_tel")                                                                                       \
    X(companyBusiness, "company_business")                                                                             \
    X(state, "state")                                                                                                  \
    X(city, "city")                                                                                                    \
    X(companyName, "company_name")                                                                                     \
    X(guestaccount, "guestaccount")                                                                                    \
    X(accountType, "account_type")                                                                                     \
    X(partnerType, "partner_type")                                                                                     \
    X(partnerDate, "partner_date")                                                                                     \
    X(approvedDate, "approved_date")                                                                                   \
    X(passchanged, "passchanged")                                                                                      \
    X(annualTurn, "annual_turn")                                                                                       \
    X(referredBy, "referred_by")                                                                                       \
    X(review, "review")                                                                                                \
    X(about, "about")                                                                                                  \
    X(expiryDate, "expiry_date")                                                                                       \
    X(am, "am")                                                                                                        \
    X(facebook, "facebook")                                                                                            \
    X(twitter, "twitter")                                                                                              \
    X(linkedin, "linkedin")                                                                                            \
    X(skype, "skype")

// The person half of the profile's texts (first and last name and the branch list aside):
// X(field, key for role "user", key otherwise); an empty key is never read.
#define VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(X)                                                                          \
    X(email, "email", "admin_email")                                                                                   \
    X(mobile, "mob_number", "admin_mobile")                                                                            \
    X(whatsapp, "wa_number", "admin_whatsapp")                                                                         \
    X(tel, "", "admin_tel")                                                                                            \
    X(facebook, "facebook", "admin_fb")                                                                                \
    X(twitter, "twitter", "admin_twitter")                                                                             \
    X(linkedin, "linkedin", "admin_linkedin")                                                                          \
    X(skype, "skype", "admin_skype")                                                                                   \
    X(department, "dept", "admin_department")                                                                          \
    X(designation, "degnitation", "admin_designation")                                                                 \
    X(pic, "user_profile_pic", "")                                                                                     \
    X(brief, "brief", "")

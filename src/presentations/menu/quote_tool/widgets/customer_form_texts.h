#pragma once

#include "functions/utils_texts.h"
#include "l10n/app_localizations.h"

#include <QString>

// The texts of the customer and sender company forms, their pickers and the contacts table:
// the current catalog's text, the English one when no catalog is set.
namespace CustomerFormTexts {

#define VTX_CUSTOMER_FORM_TEXT(fn, key, english)                                                   \
    inline QString fn() { return VTX_L10N(AppLocalizations::current(), key, english); }

VTX_CUSTOMER_FORM_TEXT(selectCountry, partnerLocatorPageDropDownButtonSelectCountry, "Select Country")
VTX_CUSTOMER_FORM_TEXT(selectState, constantSelectState, "Select State")
VTX_CUSTOMER_FORM_TEXT(selectCity, constantSelectCity, "Select City")
VTX_CUSTOMER_FORM_TEXT(pleaseSelectCountry, constantPleaseSelectCountry, "Please Select Country")
VTX_CUSTOMER_FORM_TEXT(pleaseSelectState, constantPleaseSelectState, "Please Select State")
VTX_CUSTOMER_FORM_TEXT(add, constantAdd, "Add")
VTX_CUSTOMER_FORM_TEXT(edit, constantEdit, "Edit")
VTX_CUSTOMER_FORM_TEXT(customer, constantCustomer, "Customer")
VTX_CUSTOMER_FORM_TEXT(company, constantCompany, "Company")
VTX_CUSTOMER_FORM_TEXT(closeWithEsc, buttonTooltipCloseWithEsc, "Close (Esc)")
VTX_CUSTOMER_FORM_TEXT(companyDetails, constantCompanyDetails, "Company Details")
VTX_CUSTOMER_FORM_TEXT(companyName, constantCompanyName, "Company Name")
VTX_CUSTOMER_FORM_TEXT(currency, constantCurrency, "Currency")
VTX_CUSTOMER_FORM_TEXT(contactDetails, constantContactDetails, "Contact Details")
VTX_CUSTOMER_FORM_TEXT(primaryEmail, constantPrimaryEmail, "Primary Email")
VTX_CUSTOMER_FORM_TEXT(companyWebsite, constantCompanyWebsite, "Company Website")
VTX_CUSTOMER_FORM_TEXT(telephone, constantTelephone, "Telephone")
VTX_CUSTOMER_FORM_TEXT(mobile, constantMobile, "Mobile")
VTX_CUSTOMER_FORM_TEXT(secondaryEmail, constantSecondaryEmail, "Secondary Email")
VTX_CUSTOMER_FORM_TEXT(address, constantAddress, "Address")
VTX_CUSTOMER_FORM_TEXT(billingAddress, constantBillingAddress, "Billing Address")
VTX_CUSTOMER_FORM_TEXT(shippingAddress, constantShippingAddress, "Shipping Address")
VTX_CUSTOMER_FORM_TEXT(billingAndShippingIfDifferent, constantBillingAndShippingAddressIfDifferent,
                       "Billing and Shipping address if different")
VTX_CUSTOMER_FORM_TEXT(capitalizeAll, constantCapitalizeAll, "Capitalize All")
VTX_CUSTOMER_FORM_TEXT(cancel, buttonCancel, "Cancel")
VTX_CUSTOMER_FORM_TEXT(save, constantSave, "Save")
VTX_CUSTOMER_FORM_TEXT(submit, constantSubmit, "Submit")
VTX_CUSTOMER_FORM_TEXT(copy, buttonCopy, "Copy")
VTX_CUSTOMER_FORM_TEXT(copied, messageBannerCopied, "Copied")
VTX_CUSTOMER_FORM_TEXT(failedToCopy, constantFailedToCopy, "Failed to Copy")
VTX_CUSTOMER_FORM_TEXT(retry, constantRetry, "Retry")
VTX_CUSTOMER_FORM_TEXT(loadFailed, constantSomethingWentWrongPleaseCheckYourInternetConnectionAndRetry,
                       "Something went wrong. Please check your Internet Connection and Retry")
VTX_CUSTOMER_FORM_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_CUSTOMER_FORM_TEXT(companyNameAlreadyExists, constantCompanyNameAlreadyExists, "Company Name Already Exists")
VTX_CUSTOMER_FORM_TEXT(validCompanyName, constantValidCompanyName, "Valid Company Name")
VTX_CUSTOMER_FORM_TEXT(emailAlreadyExists, constantEmailAlreadyExists, "Email already exists")
VTX_CUSTOMER_FORM_TEXT(validEmailMessage, constantPleaseProvideTheValidEmailAddress,
                       "Please provide the valid Email Address")
VTX_CUSTOMER_FORM_TEXT(validCompanyNameMessage, constantPleaseProvideAValidCompanyName,
                       "Please provide a valid Company Name")
VTX_CUSTOMER_FORM_TEXT(validWebsiteMessage, constantPleaseProvideAValidWebsiteLink, "Please provide a valid Website Link")
VTX_CUSTOMER_FORM_TEXT(addAtLeastOneUser, constantPleaseAddAtleast1User, "Please Add atleast 1 User")
VTX_CUSTOMER_FORM_TEXT(makeOneUserActive, constantPleaseMakeAny1UserActive, "Please make any 1 User Active")
VTX_CUSTOMER_FORM_TEXT(customerAdded, constantCustomerAddedSuccessfully, "Customer Added Successfully")
VTX_CUSTOMER_FORM_TEXT(customerUpdated, constantCustomerUpdatedSuccessfully, "Customer Updated Successfully")
VTX_CUSTOMER_FORM_TEXT(users, constantUsers, "Users")
VTX_CUSTOMER_FORM_TEXT(user, constantUser, "User")
VTX_CUSTOMER_FORM_TEXT(search, textFieldHintTextSearch, "Search")
VTX_CUSTOMER_FORM_TEXT(name, constantName, "Name")
VTX_CUSTOMER_FORM_TEXT(email, constantEmail, "Email")
VTX_CUSTOMER_FORM_TEXT(designation, constantDesignation, "Designation")
VTX_CUSTOMER_FORM_TEXT(actions, constantActions, "Actions")
VTX_CUSTOMER_FORM_TEXT(active, constantActive, "Active")
VTX_CUSTOMER_FORM_TEXT(inactive, constantInactive, "Inactive")
VTX_CUSTOMER_FORM_TEXT(deleteText, constantDelete, "Delete")
VTX_CUSTOMER_FORM_TEXT(failedToDeleteUser, constantFailedToDeleteTheUser, "Failed to delete the user")
VTX_CUSTOMER_FORM_TEXT(areYouSureDeleteUser, constantAreYouSureYouWantToDeleteTheUser,
                       "Are you sure you want to delete the User")
VTX_CUSTOMER_FORM_TEXT(cannotBeUndone, constantThisActionCannotBeUndone, "This action cannot be undone")
VTX_CUSTOMER_FORM_TEXT(kindlyProvideRequired, constantKindlyProvideTheRequiredInformation,
                       "Kindly Provide the \u2731 Required Information")
VTX_CUSTOMER_FORM_TEXT(companyAdded, constantCompanyAddedSuccessfully, "Company added successfully")
VTX_CUSTOMER_FORM_TEXT(companyUpdated, constantCompanyUpdatedSuccessfully, "Company updated successfully")
VTX_CUSTOMER_FORM_TEXT(country, constantCountry, "Country")
VTX_CUSTOMER_FORM_TEXT(contactPerson, constantContactPerson, "Contact Person")
VTX_CUSTOMER_FORM_TEXT(trn, constantTrn, "TRN")
VTX_CUSTOMER_FORM_TEXT(trnHint, constantTrnHint, "TRN #")
VTX_CUSTOMER_FORM_TEXT(validEmailAddress, constantValidEmailAddress, "Valid email address")

#undef VTX_CUSTOMER_FORM_TEXT

// "Company name already exists in " the countries (as given) and ".".
inline QString companyNameExistsIn(const QString &countries)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    return l10n ? l10n->constantCompanyNameAlreadyExistsInCustom(countries)
                : QStringLiteral("Company name already exists in %1.").arg(countries);
}

// Fixed texts (not in the catalog).
inline constexpr const char *websitePrefix = "https://";
inline constexpr const char *websiteHint = "www.example.com";
inline constexpr const char *secondaryEmailsHint = "sales@example.com  accounts@example.com";
inline constexpr const char *senderEmailHint = "office@example.com";

// The text lower-cased, then its first letter upper-cased.
inline QString sentence(const QString &text)
{
    const QString lower = text.toLower();
    return lower.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
}

} // namespace CustomerFormTexts

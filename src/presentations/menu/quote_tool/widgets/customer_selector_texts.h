/*
 * Defines one small inline function per text, all generated by a single macro. A call looks up the
 * current catalog at that moment and holds nothing between calls, so a caller that stores the
 * result must ask again after the catalog changes. The macro is undefined at the end of the
 * namespace and so does not reach files that include this one.
 */
#pragma once

#include "functions/utils_texts.h"
#include "l10n/app_localizations.h"

#include <QString>

// The texts of the quote tool's customer, contact-person and sender-company fields and of the
// customer block: the current catalog's text, the English one when no catalog is set.
namespace CustomerSelectorTexts {

// `fn` becomes the function to call, `key` names the catalog's text and `english` is the fallback.
// For example, the first use below defines `selectCustomer()`, which asks for
// `constantSelectCustomer` and falls back to "Select Customer".
#define VTX_CUSTOMER_TEXT(fn, key, english)                                                        \
    inline QString fn() { return VTX_L10N(AppLocalizations::current(), key, english); }

// Function names need not match their keys: `copied` reads `messageBannerCopied`, and `deleteText`
// cannot be shortened because `delete` is a C++ keyword. A new text needs a key the lookup knows
// and a name not yet used in this namespace.
VTX_CUSTOMER_TEXT(selectCustomer, constantSelectCustomer, "Select Customer")
VTX_CUSTOMER_TEXT(selectUser, constantSelectUser, "Select User")
VTX_CUSTOMER_TEXT(selectCompany, constantSelectCompany, "Select Company")
VTX_CUSTOMER_TEXT(pleaseSelectCustomer, constantPleaseSelectCustomer, "Please Select Customer")
VTX_CUSTOMER_TEXT(pleaseAddUser, constantPleaseAddUser, "Please Add User")
VTX_CUSTOMER_TEXT(contactPerson, constantContactPerson, "Contact Person")
VTX_CUSTOMER_TEXT(active, constantActive, "Active")
VTX_CUSTOMER_TEXT(copied, messageBannerCopied, "Copied")
VTX_CUSTOMER_TEXT(failedToCopy, constantFailedToCopy, "Failed to Copy")
VTX_CUSTOMER_TEXT(lock, constantLock, "Lock")
VTX_CUSTOMER_TEXT(retry, constantRetry, "Retry")
VTX_CUSTOMER_TEXT(customersFetchFailed, constantErrorFetchingCustomersDataPleaseCheckYourInternetConnectionAndRetry,
                  "Error Fetching Customers Data. Please check your Internet Connection and Retry")
VTX_CUSTOMER_TEXT(companiesFetchFailed, constantErrorFetchingCompaniesDataPleaseCheckYourInternetConnectionAndRetry,
                  "Error Fetching Companies Data. Please check your Internet Connection and Retry")
VTX_CUSTOMER_TEXT(from, constantFrom, "From")
VTX_CUSTOMER_TEXT(customer, constantCustomer, "Customer")
VTX_CUSTOMER_TEXT(company, constantCompany, "Company")
VTX_CUSTOMER_TEXT(add, constantAdd, "Add")
VTX_CUSTOMER_TEXT(edit, constantEdit, "Edit")
VTX_CUSTOMER_TEXT(deleteText, constantDelete, "Delete")
VTX_CUSTOMER_TEXT(user, constantUser, "User")
VTX_CUSTOMER_TEXT(users, constantUsers, "Users")
VTX_CUSTOMER_TEXT(more, constantMore, "More")
VTX_CUSTOMER_TEXT(addCustomer, constantAddCustomer, "Add Customer")
VTX_CUSTOMER_TEXT(addCustomers, constantAddCustomers, "Add Customers")
VTX_CUSTOMER_TEXT(editCustomer, constantEditCustomer, "Edit Customer")
VTX_CUSTOMER_TEXT(analysis, constantAnalysis, "Analysis")
VTX_CUSTOMER_TEXT(failedToLoadDetails, constantFailedToLoadTheCustomerDetails, "Failed to Load the Customer Details")
VTX_CUSTOMER_TEXT(areYouSureDeleteUser, constantAreYouSureYouWantToDeleteTheUser,
                  "Are you sure you want to delete the User")
VTX_CUSTOMER_TEXT(cannotBeUndone, constantThisActionCannotBeUndone, "This action cannot be undone")
VTX_CUSTOMER_TEXT(name, constantName, "Name")
VTX_CUSTOMER_TEXT(email, constantEmail, "Email")

#undef VTX_CUSTOMER_TEXT

} // namespace CustomerSelectorTexts

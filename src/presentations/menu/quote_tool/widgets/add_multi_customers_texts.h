/*
 * Supplies the wording of the bulk import as small functions, one per text. A macro generates the
 * ones without arguments, each naming a catalog entry and its English fallback, while the row
 * removal question is written out by hand because it takes an ordinal. The catalog is asked for on
 * every call and nothing is stored here, so a caller that keeps a returned string must call again
 * to pick up another catalog.
 */
#pragma once

#include "functions/utils_texts.h"
#include "l10n/app_localizations.h"

#include <QString>

// The texts of the bulk customer import: the current catalog's text, the English one when no
// catalog is set.
namespace AddMultiCustomersTexts {

// Defines one function: fn is its name here, key the catalog's entry and english the fallback. The
// functions are inline so that several source files can include the header without clashing
// definitions, and the macro is undefined after the list to keep its name away from the includers.
#define VTX_BULK_CUSTOMERS_TEXT(fn, key, english)                                                  \
    inline QString fn() { return VTX_L10N(AppLocalizations::current(), key, english); }

// To add a text, add a line with a name not yet used in this namespace and a key the catalog has.
// Numbers inside the texts, such as 5MB and 5,000 rows, are plain wording: no value is passed in,
// so a changed limit needs a changed text and catalog entry.
VTX_BULK_CUSTOMERS_TEXT(addCustomers, constantAddCustomers, "Add Customers")
VTX_BULK_CUSTOMERS_TEXT(upload, constantUpload, "Upload")
VTX_BULK_CUSTOMERS_TEXT(reset, constantReset, "Reset")
VTX_BULK_CUSTOMERS_TEXT(add, constantAdd, "Add")
VTX_BULK_CUSTOMERS_TEXT(addMore, constantAddMore, "Add more")
VTX_BULK_CUSTOMERS_TEXT(format, constantFormat, "Format")
VTX_BULK_CUSTOMERS_TEXT(validating, constantValidating, "Validating")
VTX_BULK_CUSTOMERS_TEXT(clearAll, buttonClearAll, "Clear All")
VTX_BULK_CUSTOMERS_TEXT(submit, constantSubmit, "Submit")
VTX_BULK_CUSTOMERS_TEXT(remove, constantRemove, "Remove")
VTX_BULK_CUSTOMERS_TEXT(removeRow, constantRemoveRow, "Remove row")
VTX_BULK_CUSTOMERS_TEXT(areYouSure, constantAreYouSure, "Are you sure")
VTX_BULK_CUSTOMERS_TEXT(clearAllQuestion, constantAreYouSureYouWantToClearAllTheCustomers,
                        "Are you sure you want to clear all the customers")
VTX_BULK_CUSTOMERS_TEXT(changesLost, constantAllTheChangesThatYouHaveDoneWillBeLost,
                        "All the changes that you have done will be lost")
VTX_BULK_CUSTOMERS_TEXT(download, buttonDownload, "Download")
VTX_BULK_CUSTOMERS_TEXT(textFile, constantTextFile, "Text File")
VTX_BULK_CUSTOMERS_TEXT(excelFile, constantExcelFile, "Excel File")
VTX_BULK_CUSTOMERS_TEXT(downloadComplete, messageBannerDownloadComplete, "Download Complete")
VTX_BULK_CUSTOMERS_TEXT(open, constantOpen, "Open")
VTX_BULK_CUSTOMERS_TEXT(noDownloadsFolder, constantUnableToFindTheDownloadsFolder, "Unable to find the Downloads Folder")
VTX_BULK_CUSTOMERS_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_BULK_CUSTOMERS_TEXT(fileOver5MB, constantFileSizeIsGreaterThan5MBTryCompressingTheFileOrReduceTheFileSize,
                        "File size is greater than 5MB. Try compressing the file or reduce the file size")
VTX_BULK_CUSTOMERS_TEXT(fileOver5000Rows, constantTheFileHasMoreThan5000RowsSplitItIntoSmallerFiles,
                        "The file has more than 5,000 rows. Split it into smaller files")
VTX_BULK_CUSTOMERS_TEXT(enterOrPaste, constantEnterOrPasteCustomersDataBelow, "Enter or Paste customers data below")
VTX_BULK_CUSTOMERS_TEXT(validName, constantPleaseProvideTheValidName, "Please provide the valid name")
VTX_BULK_CUSTOMERS_TEXT(duplicateCompanyName, constantDuplicateCompanyNameExistsAmongTheseRecords,
                        "Duplicate company name exists among these records")
VTX_BULK_CUSTOMERS_TEXT(duplicateEmail, constantDuplicateEmailAddressExistsAmongTheseRecords,
                        "Duplicate email address exists among these records")
VTX_BULK_CUSTOMERS_TEXT(customersAdded, constantCustomersAddedSuccessfully, "Customers added successfully")
VTX_BULK_CUSTOMERS_TEXT(keep, constantKeep, "Keep")
VTX_BULK_CUSTOMERS_TEXT(removeThisCustomerRow, constantDoYouWantToRemoveThisCustomerRowFromTheBulkAddList,
                        "Do you want to remove this customer row from the bulk add list")
VTX_BULK_CUSTOMERS_TEXT(closeWithEsc, buttonTooltipCloseWithEsc, "Close (Esc)")

#undef VTX_BULK_CUSTOMERS_TEXT

// "Are you sure you want to remove " the ordinal " row".
inline QString removeNthRow(const QString &ordinal)
{
    // Fetched once, so the test and the call use the same pointer. Without a catalog the ordinal
    // is put into the English sentence: "3rd" gives "Are you sure you want to remove 3rd row". The
    // caller supplies the finished ordinal, ending included.
    const AppLocalizations *l10n = AppLocalizations::current();
    return l10n ? l10n->constantAreYouSureYouWantToRemoveNthRow(ordinal)
                : QStringLiteral("Are you sure you want to remove %1 row").arg(ordinal);
}

} // namespace AddMultiCustomersTexts

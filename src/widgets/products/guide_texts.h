/*
 * Generates a small inline function for each caption and message from one macro, pairing a lookup
 * in the current AppLocalizations with an English literal. The current object is asked for at
 * every call and nothing is stored here, so a text fetched after that object changes comes from
 * the new one, while a QString already handed out keeps its old value. The macro is undefined at
 * the end and does not reach the files that include this header.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The catalog screens' texts: the current catalog's text, the English one when none is set.
namespace GuideTexts {

// The key is pasted in as a member call, not looked up as a string, so a misspelt one fails to
// compile. QStringLiteral builds its data at compile time, so the English text has to be a string
// literal. Only a null current() leads to it: an empty text from the catalog is returned as it is.
#define VTX_GUIDE_TEXT(fn, key, english)                                                            \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

// Expands to cliGuide(), which returns l10n->buttonCLIGuide(), or "CLI Guide" when current() is
// null.
VTX_GUIDE_TEXT(cliGuide, buttonCLIGuide, "CLI Guide")
VTX_GUIDE_TEXT(guiGuide, buttonGUIGuide, "GUI Guide")
VTX_GUIDE_TEXT(dataSheet, buttonDatasheet, "Data Sheet")
VTX_GUIDE_TEXT(cliNotDownloaded, messageBannerCLIGuideHasNotDownloadedYet, "CLI Guide has not Downloaded Yet")
VTX_GUIDE_TEXT(guiNotDownloaded, messageBannerGUIGuideHasNotDownloadedYet, "GUI Guide has not Downloaded Yet")
VTX_GUIDE_TEXT(dataSheetNotDownloaded, messageBannerDataSheetHasNotDownloadedYet, "Data Sheet has not Downloaded Yet")
VTX_GUIDE_TEXT(cliNotFound, messageBannerCLIGuideNotFound, "CLI Guide Not Found")
VTX_GUIDE_TEXT(guiNotFound, messageBannerGUIGuideNotFound, "GUI Guide Not Found")
VTX_GUIDE_TEXT(dataSheetNotFound, messageBannerDataSheetNotFound, "Data Sheet Not Found")
VTX_GUIDE_TEXT(back, buttonBack, "Back")
VTX_GUIDE_TEXT(previous, buttonPrevious, "Previous")
VTX_GUIDE_TEXT(next, buttonNext, "Next")
VTX_GUIDE_TEXT(search, textFieldHintTextSearch, "Search")
VTX_GUIDE_TEXT(closeWithEsc, buttonTooltipCloseWithEsc, "Close (Esc)")
VTX_GUIDE_TEXT(previousArrowUp, buttonTooltipPreviousArrowUp, "Previous (Arrow Up)")
VTX_GUIDE_TEXT(nextArrowDown, buttonTooltipNextArrowDown, "Next (Arrow Down)")
VTX_GUIDE_TEXT(unableToLoadFile, noResultFoundUnableToLoadTheFileOrFileMayNotExistsDoesNotExists,
               "Unable to load the file or File may not exists does not exists")
VTX_GUIDE_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_GUIDE_TEXT(cancel, buttonCancel, "Cancel")
VTX_GUIDE_TEXT(download, buttonDownload, "Download")
VTX_GUIDE_TEXT(downloadComplete, messageBannerDownloadComplete, "Download Complete")
VTX_GUIDE_TEXT(open, constantOpen, "Open")
VTX_GUIDE_TEXT(share, constantShare, "Share")
VTX_GUIDE_TEXT(copy, buttonCopy, "Copy")
VTX_GUIDE_TEXT(imageCopied, messageBannerImageCopied, "Image Copied")
VTX_GUIDE_TEXT(failedToCopy, constantFailedToCopy, "Failed to Copy")
VTX_GUIDE_TEXT(failedToShareImage, constantFailedToShareImage, "Failed to Share Image")
VTX_GUIDE_TEXT(downloadFailed, constantDownloadFailed, "Download Failed")
VTX_GUIDE_TEXT(noDownloadsFolder, constantUnableToFindTheDownloadsFolder, "Unable to find the Downloads Folder")
VTX_GUIDE_TEXT(copied, messageBannerCopied, "Copied")
VTX_GUIDE_TEXT(downloading, buttonTooltipDownloading, "Downloading")

#undef VTX_GUIDE_TEXT

} // namespace GuideTexts

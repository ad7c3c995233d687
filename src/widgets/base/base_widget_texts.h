/*
 * Gives the widgets their own texts in the current interface language. Each function pairs a
 * catalog method with an English literal, and fromCatalog() chooses between the two at the time of
 * the call. Nothing is cached here, so a caller that keeps a returned string has to ask again
 * after the language changes.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The kit's own texts, from the catalog of the interface language (English before one is set).
namespace BaseWidgetTexts {

namespace detail {
// `key` points to a member function of the catalog's base class and is called on the current
// catalog, so one helper serves all the texts. `english` is read only when there is no catalog; a
// catalog's answer is returned as it is, even if empty.
inline QString fromCatalog(QString (AppLocalizationsTexts::*key)() const, const char *english)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    return l10n ? (l10n->*key)() : QString::fromUtf8(english);
}
} // namespace detail

// With no catalog set this returns "Cancel"; otherwise it returns what buttonCancel() gives.
inline QString cancel() { return detail::fromCatalog(&AppLocalizationsTexts::buttonCancel, "Cancel"); }
// The suffix is needed because `delete` is a C++ keyword, and so is `continue` in the next
// function.
inline QString deleteLabel() { return detail::fromCatalog(&AppLocalizationsTexts::constantDelete, "Delete"); }
inline QString continueLabel() { return detail::fromCatalog(&AppLocalizationsTexts::constantContinue, "Continue"); }
inline QString closeWithEsc()
{
    return detail::fromCatalog(&AppLocalizationsTexts::buttonTooltipCloseWithEsc, "Close (Esc)");
}
inline QString pickDate() { return detail::fromCatalog(&AppLocalizationsTexts::constantPickDate, "Pick Date"); }
inline QString previous() { return detail::fromCatalog(&AppLocalizationsTexts::buttonPrevious, "Previous"); }
inline QString next() { return detail::fromCatalog(&AppLocalizationsTexts::buttonNext, "Next"); }
inline QString reset() { return detail::fromCatalog(&AppLocalizationsTexts::constantReset, "Reset"); }
inline QString apply() { return detail::fromCatalog(&AppLocalizationsTexts::constantApply, "Apply"); }
inline QString selectTime() { return detail::fromCatalog(&AppLocalizationsTexts::constantSelectTime, "Select time"); }
inline QString retry() { return detail::fromCatalog(&AppLocalizationsTexts::constantRetry, "Retry"); }
inline QString search() { return detail::fromCatalog(&AppLocalizationsTexts::textFieldHintTextSearch, "Search"); }
inline QString selectCountry()
{
    return detail::fromCatalog(&AppLocalizationsTexts::constantSelectCountry, "Select Country");
}
inline QString selectState()
{
    return detail::fromCatalog(&AppLocalizationsTexts::constantSelectState, "Select State");
}
inline QString selectCity() { return detail::fromCatalog(&AppLocalizationsTexts::constantSelectCity, "Select City"); }
inline QString pleaseSelectCountry()
{
    return detail::fromCatalog(&AppLocalizationsTexts::constantPleaseSelectCountry, "Please Select Country");
}
inline QString pleaseSelectState()
{
    return detail::fromCatalog(&AppLocalizationsTexts::constantPleaseSelectState, "Please Select State");
}
inline QString imageNotFound()
{
    return detail::fromCatalog(&AppLocalizationsTexts::constantImageNotFound, "Image Not Found");
}
inline QString somethingWentWrongRetry()
{
    return detail::fromCatalog(
        &AppLocalizationsTexts::constantSomethingWentWrongPleaseCheckYourInternetConnectionAndRetry,
        "Something went wrong. Please check your Internet Connection and Retry");
}

} // namespace BaseWidgetTexts

#pragma once

#include <QString>

// English texts of the kit's second half, kept together until the localized catalogue is in reach.
namespace BaseWidgetTexts {

inline QString cancel() { return QStringLiteral("Cancel"); }
inline QString deleteLabel() { return QStringLiteral("Delete"); }
inline QString continueLabel() { return QStringLiteral("Continue"); }
inline QString closeWithEsc() { return QStringLiteral("Close (Esc)"); }
inline QString close() { return QStringLiteral("Close"); }
inline QString pickDate() { return QStringLiteral("Pick Date"); }
inline QString previous() { return QStringLiteral("Previous"); }
inline QString next() { return QStringLiteral("Next"); }
inline QString reset() { return QStringLiteral("Reset"); }
inline QString apply() { return QStringLiteral("Apply"); }
inline QString selectTime() { return QStringLiteral("Select time"); }
inline QString retry() { return QStringLiteral("Retry"); }
inline QString search() { return QStringLiteral("Search"); }
inline QString selectCountry() { return QStringLiteral("Select Country"); }
inline QString selectState() { return QStringLiteral("Select State"); }
inline QString selectCity() { return QStringLiteral("Select City"); }
inline QString pleaseSelectCountry() { return QStringLiteral("Please Select Country"); }
inline QString pleaseSelectState() { return QStringLiteral("Please Select State"); }
inline QString imageNotFound() { return QStringLiteral("Image Not Found"); }
inline QString somethingWentWrongRetry()
{
    return QStringLiteral("Something went wrong. Please check your Internet Connection and Retry");
}

} // namespace BaseWidgetTexts

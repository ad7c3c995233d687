#pragma once

#include "l10n/app_localizations_texts.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLocale;

// The text catalog of one language: one read-only accessor per key (declared in the generated
// AppLocalizationsTexts, with the English text beside each) and the text-building operations,
// which put their value in unchanged. A catalog holds no data and never changes; two catalogs
// of one language are interchangeable.
//
// Screens show a text through its generated accessor, Tr::buttonCancel() from
// "l10n/text_accessors.h", which falls back to the English text while no catalog is set. Code
// that needs the catalog itself (its language, a key held as data) reads current(), a bindable
// read: inside Reactive::watch (or any Qt binding) the reader follows language changes on its own.
class AppLocalizations : public AppLocalizationsTexts {
public:
    ~AppLocalizations() override;

    // The language code of this catalog ("de").
    [[nodiscard]] virtual QString localeName() const = 0;

    // The active catalog, or nullptr before a language has been set (or after clearCurrent()).
    [[nodiscard]] static const AppLocalizations *current();
    // The language code the interface runs in ("en" before a language has been set). For a
    // language outside the catalog this is that language's code, while current() is English.
    [[nodiscard]] static QString currentLanguageCode();
    // Makes `languageCode` (a code or a locale name such as "pt_BR") the interface language:
    // installs its catalog (English for a language the catalog does not have) and sets the
    // application's layout direction. Setting the language in force again changes nothing.
    static void setCurrentLanguage(const QString &languageCode);
    static void setCurrentLocale(const QLocale &locale);
    // Removes the active catalog; screens show their English fallbacks.
    static void clearCurrent();

    // The supported language codes in the catalog's order: "af", "ar", "de", "en", ... "zh".
    [[nodiscard]] static QStringList supportedLanguageCodes();
    // The canonical language code of a locale (country and script dropped, deprecated codes
    // replaced: "iw" gives "he").
    [[nodiscard]] static QString canonicalLanguageCode(const QLocale &locale);
    [[nodiscard]] static QString canonicalLanguageCode(const QString &localeName);
    // Right to left for "ar", "fa", "he", "ps" and "ur", left to right otherwise.
    [[nodiscard]] static Qt::LayoutDirection textDirectionFor(const QString &languageCode);
    // The direction of the texts a language is shown in: a language the catalog lacks shows
    // English, left to right.
    [[nodiscard]] static Qt::LayoutDirection shownTextDirectionFor(const QString &languageCode);

protected:
    AppLocalizations() = default;
};

// The catalog variant for the locale's language; throws std::invalid_argument for a language
// outside the eleven. Only the loader calls it.
[[nodiscard]] std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);

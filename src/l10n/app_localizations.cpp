#include "l10n/app_localizations.h"

#include "l10n/app_localizations_af.h"
#include "l10n/app_localizations_ar.h"
#include "l10n/app_localizations_de.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_es.h"
#include "l10n/app_localizations_fr.h"
#include "l10n/app_localizations_pt.h"
#include "l10n/app_localizations_ru.h"
#include "l10n/app_localizations_sw.h"
#include "l10n/app_localizations_tr.h"
#include "l10n/app_localizations_zh.h"

#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QProperty>
#include <algorithm>

#include <stdexcept>

namespace {

const QString kEnglish = QStringLiteral("en");

// The active catalog. The pointer lives in a bindable property so that bindings which read
// current() follow a change; the catalog it points to is owned next to it.
struct ActiveCatalog {
    QProperty<const AppLocalizations *> catalog{nullptr};
    QProperty<QString> languageCode{kEnglish};
    std::unique_ptr<AppLocalizations> owned;
};

ActiveCatalog &active()
{
    static ActiveCatalog state;
    return state;
}

template<class Catalog>
std::unique_ptr<AppLocalizations> makeCatalog()
{
    return std::make_unique<Catalog>();
}

// The catalog's languages in its order, each with the texts it makes.
struct Variant {
    const char16_t *code;
    std::unique_ptr<AppLocalizations> (*make)();
};

constexpr Variant kVariants[] = {
    {u"af", &makeCatalog<AppLocalizationsAf>}, {u"ar", &makeCatalog<AppLocalizationsAr>},
    {u"de", &makeCatalog<AppLocalizationsDe>}, {u"en", &makeCatalog<AppLocalizationsEn>},
    {u"es", &makeCatalog<AppLocalizationsEs>}, {u"fr", &makeCatalog<AppLocalizationsFr>},
    {u"pt", &makeCatalog<AppLocalizationsPt>}, {u"ru", &makeCatalog<AppLocalizationsRu>},
    {u"sw", &makeCatalog<AppLocalizationsSw>}, {u"tr", &makeCatalog<AppLocalizationsTr>},
    {u"zh", &makeCatalog<AppLocalizationsZh>},
};

std::unique_ptr<AppLocalizations> makeVariant(const QString &code)
{
    for (const Variant &variant : kVariants) {
        if (code == QStringView(variant.code))
            return variant.make();
    }
    return nullptr;
}

void install(std::unique_ptr<AppLocalizations> catalog, const QString &code)
{
    ActiveCatalog &state = active();
    // Publish the new catalog before the old one goes, so no reader sees a dangling pointer.
    std::unique_ptr<AppLocalizations> previous = std::move(state.owned);
    state.owned = std::move(catalog);
    const Qt::LayoutDirection direction = AppLocalizations::shownTextDirectionFor(code);
    // Dates and the toolkit's own texts follow the language; the app's number texts name their
    // locale themselves (quantities stay en_US).
    QLocale::setDefault(QLocale(code));
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(direction);
    state.languageCode.setValue(code);
    state.catalog.setValue(state.owned.get());
}

} // namespace

AppLocalizations::~AppLocalizations() = default;

const AppLocalizations *AppLocalizations::current()
{
    return active().catalog.value();
}

QString AppLocalizations::currentLanguageCode()
{
    return active().languageCode.value();
}

void AppLocalizations::setCurrentLanguage(const QString &languageCode)
{
    QString code = canonicalLanguageCode(languageCode);
    if (code.isEmpty())
        code = kEnglish;
    ActiveCatalog &state = active();
    if (state.owned && state.languageCode.value() == code)
        return;
    const AppLocalizationsDelegate loader;
    const QLocale locale(code);
    // A language the catalog does not have shows the English texts, laid out as English is.
    install(loader.isSupported(locale) ? loader.load(locale) : makeVariant(kEnglish), code);
}

void AppLocalizations::setCurrentLocale(const QLocale &locale)
{
    setCurrentLanguage(canonicalLanguageCode(locale));
}

void AppLocalizations::clearCurrent()
{
    ActiveCatalog &state = active();
    std::unique_ptr<AppLocalizations> previous = std::move(state.owned);
    state.languageCode.setValue(kEnglish);
    state.catalog.setValue(nullptr);
}

QStringList AppLocalizations::supportedLanguageCodes()
{
    QStringList codes;
    for (const Variant &variant : kVariants)
        codes.append(QString::fromUtf16(variant.code));
    return codes;
}

QString AppLocalizations::canonicalLanguageCode(const QLocale &locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return kEnglish;
    return QLocale::languageToCode(locale.language());
}

QString AppLocalizations::canonicalLanguageCode(const QString &localeName)
{
    // Only the language subtag counts: "pt_BR", "zh-Hant-TW" and "en_GB" give "pt", "zh", "en".
    // Read on every painted row number: a scan for the first separator, not a pattern.
    const qsizetype end = std::find_if(localeName.cbegin(), localeName.cend(),
                                       [](QChar c) {
                                           return c == QLatin1Char('-') || c == QLatin1Char('_')
                                                  || c == QLatin1Char('.') || c == QLatin1Char('@');
                                       })
                          - localeName.cbegin();
    QString subtag = localeName.left(end).trimmed().toLower();
    if (subtag.isEmpty())
        return {};
    // Deprecated codes, not all of which the toolkit's tables still know.
    static const QHash<QString, QString> deprecated{{QStringLiteral("in"), QStringLiteral("id")},
                                                    {QStringLiteral("iw"), QStringLiteral("he")},
                                                    {QStringLiteral("ji"), QStringLiteral("yi")},
                                                    {QStringLiteral("jw"), QStringLiteral("jv")},
                                                    {QStringLiteral("mo"), QStringLiteral("ro")}};
    subtag = deprecated.value(subtag, subtag);
    const QLocale::Language language = QLocale::codeToLanguage(subtag);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return subtag;
    return QLocale::languageToCode(language);
}

Qt::LayoutDirection AppLocalizations::textDirectionFor(const QString &languageCode)
{
    static const QStringList rightToLeft = {QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he"),
                                            QStringLiteral("ps"), QStringLiteral("ur")};
    return rightToLeft.contains(canonicalLanguageCode(languageCode)) ? Qt::RightToLeft : Qt::LeftToRight;
}

Qt::LayoutDirection AppLocalizations::shownTextDirectionFor(const QString &languageCode)
{
    const QString code = canonicalLanguageCode(languageCode);
    return supportedLanguageCodes().contains(code) ? textDirectionFor(code) : Qt::LeftToRight;
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale)
{
    if (std::unique_ptr<AppLocalizations> catalog = makeVariant(AppLocalizations::canonicalLanguageCode(locale)))
        return catalog;
    throw std::invalid_argument(
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely a "
                       "fault of the text catalog generator; please report it to the makers of the generator.")
            .arg(locale.name())
            .toStdString());
}

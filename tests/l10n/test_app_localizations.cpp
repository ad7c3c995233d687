/*
 * Checks the catalogs of interface texts: which locale names lead to a catalog, whether the texts
 * are filled in and keep their exact characters, and what a change of language moves with it. The
 * sweeps and the table-driven tests load a catalog of their own and read it by key through
 * AppLocalizationsKeyTable, without the current language. The later tests go through the language
 * setter, which changes state shared by the whole process: the current catalog, the default
 * QLocale and the application's layout direction. kCatalogBoundTexts serves twice, as the table of
 * exact texts and as the list of exceptions for the sweeps.
 */
#include "l10n/app_localizations.h"

#include "catalog_bound_texts.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/app_localizations_key_table.h"

#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "functions/format_text.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <stdexcept>

class TestAppLocalizations final : public QObject {
    Q_OBJECT

private:
    // Hands the caller a catalog of its own, apart from AppLocalizations::current(). The lookup
    // throws for a language without a catalog, so pass supported codes here.
    static std::unique_ptr<AppLocalizations> catalog(const QString &code)
    {
        return lookupAppLocalizations(QLocale(code));
    }

private slots:
    // Qt Test runs this after each data row as well as after each test function, so a language set
    // in one row is not the starting state of the next. currentFollowsTheLanguageSetter relies on
    // it when it first expects a null catalog.
    void cleanup() { AppLocalizations::clearCurrent(); }

    void lookupUsesTheLanguageOnly_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // The rows come from the supported list itself, so a newly added language is tested
        // without an edit here, and its catalog must report the very code it is listed under.
        for (const QString &code : AppLocalizations::supportedLanguageCodes())
            QTest::newRow(qPrintable(code)) << code << code;
        QTest::newRow("pt with country BR") << u"pt_BR"_qs << u"pt"_qs;
        QTest::newRow("zh with script Hant and country TW") << u"zh_Hant_TW"_qs << u"zh"_qs;
        QTest::newRow("en with country GB") << u"en_GB"_qs << u"en"_qs;
        QTest::newRow("de with country CH") << u"de-CH"_qs << u"de"_qs;
    }
    void lookupUsesTheLanguageOnly()
    {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        const AppLocalizationsDelegate loader;
        QVERIFY(loader.isSupported(QLocale(locale)));
        const std::unique_ptr<AppLocalizations> loaded = loader.load(QLocale(locale));
        QVERIFY(loaded);
        // The name must be the bare language: pt_BR has to load the catalog called pt, with no
        // trace of the country.
        QCOMPARE(loaded->localeName(), expected);
    }

    void unsupportedLanguagesAreRefused_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("it") << u"it"_qs;
        QTest::newRow("nl") << u"nl"_qs;
        QTest::newRow("fa") << u"fa"_qs;
        QTest::newRow("he from the old code iw") << u"iw"_qs;
    }
    void unsupportedLanguagesAreRefused()
    {
        QFETCH(QString, locale);
        QVERIFY(!AppLocalizationsDelegate().isSupported(QLocale(locale)));
        // Only std::invalid_argument counts as a refusal; an exception of another type escapes the
        // test instead of passing it.
        try {
            (void)lookupAppLocalizations(QLocale(locale));
            QFAIL("lookup of an unsupported language must fail");
        } catch (const std::invalid_argument &error) {
            // Just the opening of the message is compared, up to the quote, so the way the locale
            // is spelled after it may vary.
            QVERIFY(QString::fromUtf8(error.what())
                        .startsWith(u"AppLocalizations.delegate failed to load unsupported locale \""_qs));
        }
    }

    void loaderNeverReloads() { QVERIFY(!AppLocalizationsDelegate().shouldReload(AppLocalizationsDelegate())); }

    // The result does not depend on a catalog existing: xx stays xx, and iw becomes he although
    // Hebrew falls back to English further down.
    void canonicalCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("old Hebrew code") << u"iw"_qs << u"he"_qs;
        QTest::newRow("old Indonesian code") << u"in"_qs << u"id"_qs;
        QTest::newRow("old Javanese code") << u"jw"_qs << u"jv"_qs;
        QTest::newRow("old Yiddish code") << u"ji_IL"_qs << u"yi"_qs;
        QTest::newRow("old Romanian code") << u"mo"_qs << u"ro"_qs;
        QTest::newRow("country and script dropped") << u"zh-Hans-CN"_qs << u"zh"_qs;
        QTest::newRow("upper case") << u"DE_at"_qs << u"de"_qs;
        QTest::newRow("unknown code kept") << u"xx"_qs << u"xx"_qs;
        QTest::newRow("encoding dropped") << u"en_US.UTF-8"_qs << u"en"_qs;
        QTest::newRow("modifier dropped") << u"sr@latin"_qs << u"sr"_qs;
        // The language part itself must lose its spaces. Trimming just the whole name would turn "
        // pt -BR" into "pt -BR", and the cut at the hyphen would then leave "pt " with a space.
        QTest::newRow("spaces around") << u" pt -BR"_qs << u"pt"_qs;
        // Nothing stands before the separator, so the language is empty; the en after it must not
        // be taken instead. QCOMPARE treats null and empty strings as equal.
        QTest::newRow("separator first") << u"_en"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void canonicalCodes()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(AppLocalizations::canonicalLanguageCode(name), expected);
    }

    // Every key gives a text in every language; a text equals the English one, or begins or
    // ends with a space, only where that is the bound text.
    void everyKeyHasItsOwnTextInEveryLanguage()
    {
        QSet<QString> equalToEnglishAllowed;
        // An entry excuses one key in one language, written as language/key. It lifts both the
        // equal-to-English check and the outer-space check, because boundTexts compares that text
        // exactly anyway.
        for (const CatalogBoundText &bound : kCatalogBoundTexts)
            equalToEnglishAllowed.insert(QLatin1String(bound.language) + u'/' + QLatin1String(bound.key));
        const std::unique_ptr<AppLocalizations> english = catalog(u"en"_qs);
        const QStringList keys = AppLocalizationsKeyTable::textKeys();
        // The total covers plain texts and texts built around a value, so adding or removing a key
        // of either kind means changing this number. The loops below read the plain ones only.
        QCOMPARE(keys.size() + AppLocalizationsKeyTable::builderKeys().size(), 909);
        // Faults are collected rather than failing at the first, so one run shows how far a
        // problem spreads.
        QStringList faults;
        for (const QString &code : AppLocalizations::supportedLanguageCodes()) {
            const std::unique_ptr<AppLocalizations> l10n = catalog(code);
            for (const QString &key : keys) {
                // A key that yields no text becomes an empty string here and is reported as empty.
                const QString text = AppLocalizationsKeyTable::text(*l10n, key).value_or(QString());
                // The checks form one chain, so a text gets one fault at most and an empty one is
                // not also called untranslated. English skips the comparison, as it would equal
                // itself.
                if (text.trimmed().isEmpty())
                    faults << code + u'/' + key + u" is empty"_qs;
                else if (code != u"en" && text == AppLocalizationsKeyTable::text(*english, key)
                         && !equalToEnglishAllowed.contains(code + u'/' + key))
                    faults << code + u'/' + key + u" is not translated"_qs;
                else if (text != text.trimmed() && !equalToEnglishAllowed.contains(code + u'/' + key))
                    faults << code + u'/' + key + u" has an unbound leading or trailing space"_qs;
            }
        }
        // The message gives the full count but lists no more than 20 faults; mid() returns the
        // whole list when it is shorter.
        if (!faults.isEmpty())
            QFAIL(qPrintable(u"%1 faults, first: %2"_qs.arg(faults.size()).arg(faults.mid(0, 20).join(u", "_qs))));
    }

    // Arabic, Russian and Chinese keep Latin-script terms only where the bound text does.
    void latinScriptOnlyWhereBound()
    {
        QSet<QString> bound;
        for (const CatalogBoundText &text : kCatalogBoundTexts)
            bound.insert(QLatin1String(text.language) + u'/' + QLatin1String(text.key));
        // Matches the unaccented letters A to Z in either case, so digits, punctuation and signs
        // such as % do not count as Latin script.
        static const QRegularExpression latin(u"[A-Za-z]"_qs);
        QStringList faults;
        for (const QString &code : {u"ar"_qs, u"ru"_qs, u"zh"_qs}) {
            const std::unique_ptr<AppLocalizations> l10n = catalog(code);
            for (const QString &key : AppLocalizationsKeyTable::textKeys()) {
                if (!bound.contains(code + u'/' + key)
                    && AppLocalizationsKeyTable::text(*l10n, key).value_or(QString()).contains(latin))
                    faults << code + u'/' + key;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u", "_qs)));
    }

    void boundTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        for (const CatalogBoundText &bound : kCatalogBoundTexts) {
            QTest::newRow(qPrintable(QLatin1String(bound.language) + u'/' + QLatin1String(bound.key)))
                << QString::fromLatin1(bound.language) << QString::fromLatin1(bound.key)
                << QString::fromUtf16(bound.text);
        }
    }
    void boundTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const std::unique_ptr<AppLocalizations> l10n = catalog(language);
        // The placeholder decides the route: a text with {value} is made by build(), any other is
        // read by text(). With "3", a template such as "Upcoming in {value} days" must give
        // "Upcoming in 3 days".
        if (expected.contains(u"{value}"_qs)) {
            // The value goes in unchanged, whatever it holds.
            for (const QString &value : {u"3"_qs, QString(), u" \"x\" "_qs}) {
                // replace() edits in place, so each round works on a copy and the template still
                // holds its placeholder for the next value.
                QCOMPARE(AppLocalizationsKeyTable::build(*l10n, key, value),
                         QString(expected).replace(u"{value}"_qs, value));
            }
        } else {
            // text() returns an optional, and an empty optional equals no string, so a missing key
            // fails even where the expected text is empty.
            QCOMPARE(AppLocalizationsKeyTable::text(*l10n, key), expected);
        }
    }

    // The odd characters, written out here independently of the data file.
    void oddCharactersAreKept_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The rows store the texts as QString values, so these catalogs may be destroyed when this
        // function returns, before the first row is tested.
        const auto en = catalog(u"en"_qs);
        const auto af = catalog(u"af"_qs);
        const auto fr = catalog(u"fr"_qs);
        const auto ru = catalog(u"ru"_qs);
        const auto tr = catalog(u"tr"_qs);
        const auto zh = catalog(u"zh"_qs);
        QTest::newRow("line break") << u"en"_qs << en->constantAddProductsToPrepareQuote()
                                    << u"Add Products\nTo Prepare Quote"_qs;
        // Both apostrophes belong to the stored text and must not be folded into one, as a message
        // formatter with quoting rules would do.
        QTest::newRow("doubled apostrophe") << u"en"_qs << en->constantExtras() << u"Extra''s"_qs;
        QTest::newRow("doubled apostrophe in a sentence")
            << u"en"_qs << en->constantYouDontHavePermissionToEditAnyDataOfTheProducts()
            << u"You don''t have permission to Edit any data of the products"_qs;
        QTest::newRow("typographic apostrophe")
            << u"en"_qs << en->constantCompanysMainProduct() << QStringLiteral("Company\u2019s Main Product");
        QTest::newRow("star") << u"en"_qs << en->constantKindlyProvideTheRequiredInformation()
                              << QStringLiteral("Kindly Provide the \u2731 Required Information");
        QTest::newRow("lower-case view") << u"en"_qs << en->buttonView() << u"view"_qs;
        // Zero-width spaces cannot be seen in an editor, so they are written as escapes; two of
        // them stand between the ordinary space and the next word.
        QTest::newRow("zero-width spaces, French")
            << u"fr"_qs << fr->constantUnitPrice() << QStringLiteral("Prix \u200B\u200Bunitaire");
        QTest::newRow("zero-width spaces, Russian")
            << u"ru"_qs << ru->constantEmailSentSuccessfully()
            << QStringLiteral(
                   "\u042D\u043B\u0435\u043A\u0442\u0440\u043E\u043D\u043D\u0430\u044F \u043F\u043E\u0447\u0442\u0430 "
                   "\u043E\u0442\u043F\u0440\u0430\u0432\u043B\u0435\u043D\u0430 "
                   "\u200B\u200B\u0443\u0441\u043F\u0435\u0448\u043D\u043E");
        QTest::newRow("zero-width spaces, Afrikaans")
            << u"af"_qs << af->constantEmailAlreadyExists() << QStringLiteral("E -pos bestaan \u200B\u200Breeds");
        QTest::newRow("leading space") << u"af"_qs << af->constantProductsStockColorsUpdated()
                                       << u" Produkte -kleure opgedateer"_qs;
        // The percent sign is ordinary text here: this accessor takes no value and nothing is
        // filled in.
        QTest::newRow("format sign kept") << u"tr"_qs << tr->constantPrices() << u"Fiyat:% s"_qs;
        QTest::newRow("Latin letters in Chinese") << u"zh"_qs << zh->constantUnpin() << u"Uncin"_qs;
        QTest::newRow("two spaces around an empty value")
            << u"en"_qs << en->constantUpcomingInXDays(QString()) << u"Upcoming in  days"_qs;
        // Each language places the value itself: first in Turkish, in the middle in English.
        // Callers therefore pass the value in rather than joining it on.
        QTest::newRow("value first") << u"tr"_qs << tr->constantUpcomingInXDays(u"3"_qs)
                                     << QStringLiteral("3 g\u00fcn i\u00e7inde gelecek");
    }
    void oddCharactersAreKept()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void currentFollowsTheLanguageSetter()
    {
        QCOMPARE(AppLocalizations::current(), nullptr);
        QObject owner;
        QStringList seen;
        // The first lambda reads current(), which ties the watch to the language. It also runs
        // once at the start, so the fallback text is recorded before any language is set.
        Reactive::watch<QString>(
            &owner,
            [] {
                const AppLocalizations *l10n = AppLocalizations::current();
                return l10n ? l10n->localeName() + u':' + l10n->buttonCancel() : u"Cancel (fallback)"_qs;
            },
            [&seen](const QString &text) { seen << text; });

        AppLocalizations::setCurrentLanguage(u"de"_qs);
        QCOMPARE(AppLocalizations::current()->localeName(), u"de"_qs);
        QCOMPARE(qApp->layoutDirection(), Qt::LeftToRight);
        // Kept to compare addresses rather than texts: de_AT reduces to de, so the setter must
        // leave this same object in place.
        const AppLocalizations *german = AppLocalizations::current();
        AppLocalizations::setCurrentLanguage(u"de_AT"_qs);
        QCOMPARE(AppLocalizations::current(), german); // the same language is not loaded again

        // The layout direction has to move together with the catalog, here from left to right
        // under German to right to left under Arabic.
        AppLocalizations::setCurrentLocale(QLocale(u"ar_AE"_qs));
        QCOMPARE(AppLocalizations::currentLanguageCode(), u"ar"_qs);
        QCOMPARE(qApp->layoutDirection(), Qt::RightToLeft);

        AppLocalizations::clearCurrent();
        QCOMPARE(AppLocalizations::current(), nullptr);
        // Four entries for five calls and reads of the state: the start, de, ar and the clearing.
        // The de_AT call must not have added one. The expected words come from separately loaded
        // catalogs.
        QCOMPARE(seen, (QStringList{u"Cancel (fallback)"_qs, u"de:"_qs + catalog(u"de"_qs)->buttonCancel(),
                                    u"ar:"_qs + catalog(u"ar"_qs)->buttonCancel(), u"Cancel (fallback)"_qs}));
    }

    // The kit's own words come from the catalog of the interface language, English without one.
    void kitTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QString() << QStringList{"Cancel", "Retry", "Select time", "Select Country"};
        QTest::newRow("de") << u"de"_qs
                            << QStringList{"Abbrechen", "Erneut versuchen", "Zeit auswählen", "Land auswählen"};
        QTest::newRow("zh") << u"zh"_qs << QStringList{"取消", "重试", "选择时间", "选择国家"};
    }
    void kitTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // An empty language means the setter is not called at all, so the accessors run with no
        // current catalog. Passing an empty code to the setter is another case, tested in
        // otherLanguagesFallBackToEnglish.
        if (!language.isEmpty())
            AppLocalizations::setCurrentLanguage(language);
        // The Tr accessors take no catalog and follow the current one, so the language must be set
        // before this line. The order matches the expected lists.
        const QStringList shown{Tr::buttonCancel(), Tr::constantRetry(), Tr::constantSelectTime(),
                                Tr::constantSelectCountry()};
        QCOMPARE(shown, expected);
    }

    // A language change moves the default locale with it; the number texts stay en_US
    // (German would group with "." and write decimals with ",").
    void defaultLocaleFollowsTheLanguage()
    {
        AppLocalizations::setCurrentLanguage(u"de"_qs);
        QCOMPARE(QLocale().language(), QLocale::German);
        // With these options the last three digits form one group and the rest go in pairs:
        // 1234567 splits into 12, 34 and 567.
        QCOMPARE(::formatText(u"1234567"_qs, {0, true}), u"12,34,567"_qs);
        // The default options group by thousands here and fill up to two decimals, so 1234.5 ends
        // in .50.
        QCOMPARE(::formatText(u"1234.5"_qs, {}), u"1,234.50"_qs);
        AppLocalizations::setCurrentLanguage(u"en"_qs);
        QCOMPARE(QLocale().language(), QLocale::English);
    }

    // A language outside the catalog shows English, laid out left to right as English is,
    // right-to-left languages too.
    void otherLanguagesFallBackToEnglish_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("it") << u"it"_qs << Qt::LeftToRight;
        QTest::newRow("he") << u"he"_qs << Qt::LeftToRight;
        QTest::newRow("fa") << u"fa"_qs << Qt::LeftToRight;
        QTest::newRow("ps") << u"ps"_qs << Qt::LeftToRight;
        QTest::newRow("ur") << u"ur_PK"_qs << Qt::LeftToRight;
        QTest::newRow("empty") << QString() << Qt::LeftToRight;
    }
    // The setter is lenient where lookupAppLocalizations throws: it, for one, is refused there but
    // gives the English catalog here.
    void otherLanguagesFallBackToEnglish()
    {
        QFETCH(QString, code);
        QFETCH(Qt::LayoutDirection, direction);
        // Arabic comes first to turn the layout right to left. Without it, a fallback that forgot
        // to reset the direction would still pass, since the layout could already be left to
        // right.
        AppLocalizations::setCurrentLanguage(u"ar"_qs);
        AppLocalizations::setCurrentLanguage(code);
        QVERIFY(AppLocalizations::current());
        QCOMPARE(AppLocalizations::current()->localeName(), u"en"_qs);
        QCOMPARE(qApp->layoutDirection(), direction);
    }
};

QTEST_MAIN(TestAppLocalizations)
#include "test_app_localizations.moc"

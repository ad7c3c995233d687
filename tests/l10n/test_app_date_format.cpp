/*
 * Checks that dates are written in the current interface language and that ordinal endings appear
 * for English but not for Arabic or French. Each test function reads its rows from its _data()
 * partner and sets the language through AppLocalizations. That setting outlives a row, so
 * cleanup(), which QtTest runs after every row, clears it.
 */
#include "l10n/app_date_format.h"

#include "l10n/app_localizations.h"

#include <QDate>
#include <QLocale>
#include <QtTest>

class TestAppDateFormat final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizations::clearCurrent(); }

    // The names and digits of a date are the interface language's; "en_US" only where asked for.
    void datesFollowTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en") << u"en"_qs << u"Mar 05, 2025"_qs;
        // Taken from QLocale because month names and digits depend on the locale data of the Qt in
        // use.
        QTest::newRow("de") << u"de"_qs << QLocale(u"de"_qs).toString(QDate(2025, 3, 5), u"MMM dd, yyyy"_qs);
        QTest::newRow("ar") << u"ar"_qs << QLocale(u"ar"_qs).toString(QDate(2025, 3, 5), u"MMM dd, yyyy"_qs);
    }
    void datesFollowTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        AppLocalizations::setCurrentLanguage(language);
        const QDate day(2025, 3, 5);
        QCOMPARE(AppDateFormat::format(day, u"MMM dd, yyyy"_qs), shown);
        QCOMPARE(AppDateFormat::format(day.startOfDay(), u"MMM dd, yyyy"_qs), shown);
        // 5 March 2025 is a Wednesday, and the name stays English in the German and Arabic rows
        // too.
        QCOMPARE(AppDateFormat::formatEnUs(day, u"ddd"_qs), u"Wed"_qs);
    }

    void ordinalEndingOnlyInEnglish_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("en 1") << u"en"_qs << 1 << u"st"_qs;
        QTest::newRow("en 2") << u"en"_qs << 22 << u"nd"_qs;
        QTest::newRow("en 3") << u"en"_qs << 23 << u"rd"_qs;
        // 11 ends in 1 but takes "th", unlike 1 itself.
        QTest::newRow("en 11") << u"en"_qs << 11 << u"th"_qs;
        QTest::newRow("en 27") << u"en"_qs << 27 << u"th"_qs;
        QTest::newRow("ar 27") << u"ar"_qs << 27 << QString();
        QTest::newRow("fr 1") << u"fr"_qs << 1 << QString();
    }
    void ordinalEndingOnlyInEnglish()
    {
        QFETCH(QString, language);
        QFETCH(int, day);
        QFETCH(QString, suffix);
        // The language is passed explicitly here, before any is set; the shorter call below must
        // find it as the current one.
        QCOMPARE(AppDateFormat::ordinalSuffix(day, language), suffix);
        AppLocalizations::setCurrentLanguage(language);
        QCOMPARE(AppDateFormat::ordinalSuffix(day), suffix);
    }
};

QTEST_MAIN(TestAppDateFormat)
#include "test_app_date_format.moc"

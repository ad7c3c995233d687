/*
 * Pins the short relative-time texts that TimeagoFormatter gives for an elapsed time and a
 * language code, mostly at the points where the unit or the rounded count changes. The messages
 * are registered once before the tests, and the lookups by code depend on that. The moment taken
 * as now is passed in rather than read from the clock, so the results do not depend on when the
 * tests run.
 */
#include "l10n/short_timeago_messages.h"

#include "l10n/timeago_formatter.h"

#include <QDateTime>
#include <QtTest>

class TestShortTimeagoMessages final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ShortTimeagoMessages::registerAll(); }

    void thresholds_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("expected");
        // Milliseconds need 64 bits: 30 * d is already 2,592,000,000, beyond a 32-bit int. The LL
        // literals below match the column's type, which Qt Test requires.
        constexpr qint64 s = 1000, min = 60 * s, h = 60 * min, d = 24 * h;
        QTest::newRow("en 30 s") << u"en"_qs << 30 * s << u"30s ago"_qs;
        // The unit is chosen from the unrounded time and the count is rounded afterwards: 44.6 s
        // is under 45 s, so it stays in seconds and shows 45, while 45 s itself becomes 1m.
        QTest::newRow("en 44.6 s rounds up") << u"en"_qs << 44'600LL << u"45s ago"_qs;
        QTest::newRow("en 0.5 s rounds away from zero") << u"en"_qs << 500LL << u"1s ago"_qs;
        QTest::newRow("en 45 s") << u"en"_qs << 45 * s << u"1m ago"_qs;
        QTest::newRow("en 89.999 s") << u"en"_qs << 89'999LL << u"1m ago"_qs;
        QTest::newRow("en 90 s") << u"en"_qs << 90 * s << u"2m ago"_qs;
        QTest::newRow("en 44 min 59 s") << u"en"_qs << 45 * min - s << u"45m ago"_qs;
        QTest::newRow("en 45 min") << u"en"_qs << 45 * min << u"1h ago"_qs;
        QTest::newRow("en 90 min") << u"en"_qs << 90 * min << u"2h ago"_qs;
        QTest::newRow("en 2.5 h") << u"en"_qs << 150 * min << u"3h ago"_qs;
        QTest::newRow("en 24 h") << u"en"_qs << 24 * h << u"1d ago"_qs;
        QTest::newRow("en 48 h") << u"en"_qs << 48 * h << u"2d ago"_qs;
        QTest::newRow("en 30 d") << u"en"_qs << 30 * d << u"1mo ago"_qs;
        QTest::newRow("en 60 d") << u"en"_qs << 60 * d << u"2mo ago"_qs;
        // Months count as 30 days and years as 365: 100 / 30 = 3.33 gives 3mo, 364 / 30 = 12.13
        // gives 12mo, and 800 / 365 = 2.19 gives 2y.
        QTest::newRow("en 100 d") << u"en"_qs << 100 * d << u"3mo ago"_qs;
        QTest::newRow("en 364 d") << u"en"_qs << 364 * d << u"12mo ago"_qs;
        QTest::newRow("en 400 d") << u"en"_qs << 400 * d << u"1y ago"_qs;
        QTest::newRow("en 730 d") << u"en"_qs << 730 * d << u"2y ago"_qs;
        QTest::newRow("en 800 d") << u"en"_qs << 800 * d << u"2y ago"_qs;
        QTest::newRow("de 30 s, prefix") << u"de"_qs << 30 * s << u"vor 30 Sek"_qs;
        QTest::newRow("de 45 s") << u"de"_qs << 45 * s << u"vor 1 Min"_qs;
        QTest::newRow("fr 3 d") << u"fr"_qs << 3 * d << u"il y a 3 j"_qs;
        QTest::newRow("sw 5 min") << u"sw"_qs << 5 * min << u"iliyopita 5 dk"_qs;
        QTest::newRow("zh 30 s, no separator") << u"zh"_qs << 30 * s << QStringLiteral("30\u79d2\u524d");
        QTest::newRow("ar 2 h") << u"ar"_qs << 2 * h << QStringLiteral("2 \u0633 \u0645\u0646\u0630");
        // The Arabic year text carries the same unit letter as the 2 h row above, so only the
        // count differs.
        QTest::newRow("ar 3 years as hours")
            << u"ar"_qs << 3 * 365 * d << QStringLiteral("3 \u0633 \u0645\u0646\u0630");
        QTest::newRow("ru 1 year") << u"ru"_qs << 400 * d << QStringLiteral("1 \u0433 \u043d\u0430\u0437\u0430\u0434");
        QTest::newRow("tr 1 day") << u"tr"_qs << 30 * h << QStringLiteral("1 g \u00f6nce");
    }
    void thresholds()
    {
        QFETCH(QString, code);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, expected);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL, Qt::UTC);
        QCOMPARE(TimeagoFormatter::format(now.addMSecs(-elapsedMs), code, now), expected);
    }

    void registersEveryCatalogLanguage()
    {
        for (const char *code : {"af", "ar", "de", "en", "es", "fr", "pt", "ru", "sw", "tr", "zh"})
            QVERIFY2(TimeagoFormatter::hasLocaleMessages(QString::fromLatin1(code)), code);
    }

    void unregisteredCodeGivesLongEnglish()
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL, Qt::UTC);
        // Must precede the call that warns. It also makes the warning compulsory, since Qt Test
        // fails a test whose announced message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"No relative-time messages for it"_qs));
        QCOMPARE(TimeagoFormatter::format(now.addSecs(-5 * 60), u"it"_qs, now), u"5 minutes ago"_qs);
    }

    void futureDateCountsAsNow()
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL, Qt::UTC);
        // A negative elapsed time is treated as zero, not shown as its distance.
        QCOMPARE(TimeagoFormatter::format(now.addDays(3), u"en"_qs, now), u"0s ago"_qs);
    }
};

QTEST_MAIN(TestShortTimeagoMessages)
#include "test_short_timeago_messages.moc"

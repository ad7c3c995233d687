/*
 * Feeds date texts to ReplyReader::parseDate and ReplyReader::isoDate and requires the same answer
 * from both, with isoDate as the reference. The data method crosses four time zones with one list
 * of texts, and the test method switches the whole process to the row's zone before either read.
 * That zone is shared state, so it is dropped again once the last row has run.
 */
#include "data/models/remote/reply_reader.h"

#include <QtTest>

#include <ctime>

// The back-end's own date form read without the general ISO reader gives what that reader gives:
// the same local date and time, or none, in several time zones.
class TestReplyReaderDates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void sameAsTheIsoReader_data();
    void sameAsTheIsoReader();
};

void TestReplyReaderDates::cleanupTestCase()
{
    // TZ stays set from one row to the next and is removed only here; tzset makes the C library
    // take up the change.
    qunsetenv("TZ");
    tzset();
}

void TestReplyReaderDates::sameAsTheIsoReader_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("text");
    // No row holds an expected date: it passes when both reads agree, on a date or on none. Berlin
    // skips 2026-03-29 02:30 and has 2026-10-25 02:30 twice; New York skips 2026-03-08 02:30 and
    // has 2026-11-01 01:30 twice.
    const QStringList texts{
        QStringLiteral("2026-12-01 09:30:00"),
        QStringLiteral("2026-12-01T09:30:00"),
        QStringLiteral("  2026-12-01 09:30:00  "),
        QStringLiteral("2026-03-29 02:30:00"),
        QStringLiteral("2026-10-25 02:30:00"),
        QStringLiteral("2026-03-08 02:30:00"),
        QStringLiteral("2026-11-01 01:30:00"),
        QStringLiteral("2024-02-29 23:59:59"),
        QStringLiteral("2026-02-29 12:00:00"),
        QStringLiteral("2026-02-30 12:00:00"),
        QStringLiteral("2026-13-01 12:00:00"),
        QStringLiteral("2026-00-10 12:00:00"),
        QStringLiteral("2026-12-00 12:00:00"),
        QStringLiteral("2026-12-01 24:00:00"),
        QStringLiteral("2026-12-01 23:60:00"),
        QStringLiteral("2026-12-01 23:59:60"),
        QStringLiteral("0000-01-01 00:00:00"),
        QStringLiteral("0001-01-01 00:00:00"),
        QStringLiteral("9999-12-31 23:59:59"),
        QStringLiteral("1970-01-01 00:00:00"),
        QStringLiteral("2026-12-01 09:30:00.250"),
        QStringLiteral("2026-12-01 09:30"),
        QStringLiteral("2026-12-01"),
        QStringLiteral("2026-12-01X09:30:00"),
        QStringLiteral("2026/12/01 09:30:00"),
        QStringLiteral("2026-12-01 09-30-00"),
        QStringLiteral("2026-1a-01 09:30:00"),
        QStringLiteral("+026-12-01 09:30:00"),
        QStringLiteral("2026-12-01 09:30:0 "),
        QStringLiteral("2026-12-01 09:30:00Z"),
        QStringLiteral("2026-12-01 09:30:00+04:00"),
        QString::fromUtf8("\u0662\u0660\u0662\u0666-12-01 09:30:00"),
        QString(),
    };
    for (const QString &zone : {QStringLiteral("UTC"), QStringLiteral("Europe/Berlin"),
                                QStringLiteral("America/New_York"), QStringLiteral("Asia/Kolkata")})
        for (const QString &text : texts)
            QTest::newRow(qPrintable(zone + QStringLiteral(" [") + text + QLatin1Char(']'))) << zone << text;
}

void TestReplyReaderDates::sameAsTheIsoReader()
{
    QFETCH(QString, zone);
    QFETCH(QString, text);
    // The zone must be in place before either read, since both resolve the text as local time.
    qputenv("TZ", zone.toLatin1());
    tzset();
    const std::optional<QDateTime> read = ReplyReader::parseDate(text);
    const std::optional<QDateTime> iso = ReplyReader::isoDate(text);
    QCOMPARE(read.has_value(), iso.has_value());
    if (!read)
        return;
    // Equal QDateTime values need only name the same instant, as 09:30Z and 13:30+04:00 do, so the
    // time spec, offset and printed form are compared as well.
    QCOMPARE(*read, *iso);
    QCOMPARE(read->timeSpec(), iso->timeSpec());
    QCOMPARE(read->offsetFromUtc(), iso->offsetFromUtc());
    QCOMPARE(read->toMSecsSinceEpoch(), iso->toMSecsSinceEpoch());
    QCOMPARE(read->toString(Qt::ISODateWithMs), iso->toString(Qt::ISODateWithMs));
}

QTEST_GUILESS_MAIN(TestReplyReaderDates)
#include "test_reply_reader_dates.moc"

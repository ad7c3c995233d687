#include "wine_run.h"

#include <QTemporaryDir>
#include <QtTest>

// The host's entry under Wine: the Windows probe (the host's start-up order with its Win32 step
// functions, and a stand-in app library) started with a command line as Windows hands it over.
class TestWineHostEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentsReachTheAppAsUtf8_data();
    void argumentsReachTheAppAsUtf8();
    void withoutAParentConsoleThereIsNone();
    void aViewThatCannotBeMadeExitsWithOne();
};

namespace {

struct EntryRun {
    WineRun::Result result;
    QStringList report;
};

EntryRun runEntry(QTemporaryDir &folder, const QString &commandLineTail, bool parentHasConsole,
                  const QStringList &environment = {})
{
    const QString report = folder.filePath(QStringLiteral("report.txt"));
    QFile::remove(report);
    const QStringList variables =
        QStringList{QStringLiteral("VTX_PROBE_REPORT=") + WineRun::windowsPath(report)} + environment;
    EntryRun run;
    const QString line = QLatin1Char('"') + WineRun::windowsPath(WineRun::probeProgram()) + QLatin1Char('"')
                         + (commandLineTail.isEmpty() ? QString() : QLatin1Char(' ') + commandLineTail);
    run.result = WineRun::runCommandLine(line, parentHasConsole, variables);
    run.report = WineRun::readLines(report);
    return run;
}

QList<QByteArray> reportedArguments(const QStringList &report)
{
    QList<QByteArray> arguments;
    for (const QString &line : report)
        if (line.startsWith(QLatin1String("argument ")))
            arguments.append(QByteArray::fromHex(line.mid(9).toLatin1()));
    return arguments;
}

} // namespace

// Windows' own splitting: quotes group and go, a backslash run before a quote halves, one elsewhere
// stays; an argument that is no valid UTF-16 arrives empty, in its place.
void TestWineHostEntry::argumentsReachTheAppAsUtf8_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("none") << QString() << QList<QByteArray>{};
    QTest::newRow("blanks in quotes and an empty pair")
        << QStringLiteral(u"a \"b c\" \"\"") << QList<QByteArray>{"a", "b c", ""};
    QTest::newRow("escaped quote") << QStringLiteral(u"c\\\"d") << QList<QByteArray>{"c\"d"};
    QTest::newRow("backslashes before quotes")
        << QStringLiteral(u"\"C:\\dir\\\\\" x\\\\\\\"y") << QList<QByteArray>{"C:\\dir\\", "x\\\"y"};
    QTest::newRow("backslashes elsewhere") << QStringLiteral(u"C:\\a\\\\b") << QList<QByteArray>{"C:\\a\\\\b"};
    QTest::newRow("non-ASCII") << QStringLiteral(u"é \"日本 語\"") << QList<QByteArray>{"é", "日本 語"};
    QTest::newRow("unpaired surrogate") << (QStringLiteral(u"x ") + QChar(0xD800) + QStringLiteral(u" y"))
                                        << QList<QByteArray>{"x", "", "y"};
}

void TestWineHostEntry::argumentsReachTheAppAsUtf8()
{
    QFETCH(QString, tail);
    QFETCH(QList<QByteArray>, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const EntryRun run = runEntry(folder, tail, true);
    QVERIFY2(run.result.finished, run.result.output.constData());
    QCOMPARE(run.result.exitCode, 0);
    QCOMPARE(reportedArguments(run.report), expected);
    QVERIFY(run.report.contains(QStringLiteral("arguments %1").arg(expected.size())));
    // Started from a command prompt, the probe attaches to the prompt's console.
    QCOMPARE(run.report.value(0), QStringLiteral("console parent"));
    // The app runs in the single-threaded apartment, which is left once the loop has ended.
    QVERIFY(run.report.contains(QStringLiteral("apartment single-threaded")));
    const qsizetype loopEnd = run.report.indexOf(QStringLiteral("loop ended"));
    QVERIFY(loopEnd > 0);
    QCOMPARE(run.report.mid(loopEnd),
             (QStringList{QStringLiteral("loop ended"), QStringLiteral("apartment after the loop none"),
                          QStringLiteral("exit 0")}));
}

// Started from the desktop (a parent without a console) and without a debugger: none.
void TestWineHostEntry::withoutAParentConsoleThereIsNone()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const EntryRun run = runEntry(folder, QString(), false);
    QVERIFY2(run.result.finished, run.result.output.constData());
    QCOMPARE(run.result.exitCode, 0);
    QCOMPARE(run.report.value(0), QStringLiteral("console none"));
    QVERIFY(run.report.contains(QStringLiteral("arguments 0")));
}

void TestWineHostEntry::aViewThatCannotBeMadeExitsWithOne()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const EntryRun run = runEntry(folder, QStringLiteral("a"), true, {QStringLiteral("VTX_PROBE_APP_FAILS=1")});
    QVERIFY2(run.result.finished, run.result.output.constData());
    QCOMPARE(run.result.exitCode, 1);
    QVERIFY(!run.report.contains(QStringLiteral("loop ended")));
    QCOMPARE(run.report.mid(run.report.size() - 2),
             (QStringList{QStringLiteral("apartment after the loop none"), QStringLiteral("exit 1")}));
}

QTEST_GUILESS_MAIN(TestWineHostEntry)
#include "test_wine_host_entry.moc"

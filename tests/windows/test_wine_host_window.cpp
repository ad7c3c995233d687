#include "wine_run.h"

#include <QTemporaryDir>
#include <QtTest>

// The host window's Win32 functions under Wine, fed by the probe's bare window: where and how big
// the window is made for the desktop's DPI, what it carries, and how it follows the app mode, a
// move to another monitor (also once Qt's platform has applied the same rectangle after the host)
// and a font change. Wine draws no dark title bar, whatever it answers, so the request the host
// made is what is checked.
class TestWineHostWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void windowIsScaledForTheDesktopsDpi_data();
    void windowIsScaledForTheDesktopsDpi();
    void messagesSetOffTheirRulesOnly_data();
    void messagesSetOffTheirRulesOnly();
};

namespace {

const QString kDesktopKey = QStringLiteral("HKCU\\Control Panel\\Desktop");
const QString kThemeKey = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");

QStringList runWindow(QTemporaryDir &folder, WineRun::Result &result)
{
    const QString report = folder.filePath(QStringLiteral("report.txt"));
    result =
        WineRun::run(WineRun::probeProgram(), {}, {QStringLiteral("VTX_PROBE_REPORT=") + WineRun::windowsPath(report)});
    return WineRun::readLines(report);
}

// The numbers after a report line's first word(s), e.g. "window 10 10 1280 720".
QList<int> numbersOf(const QStringList &report, const QString &prefix)
{
    for (const QString &line : report)
        if (line.startsWith(prefix + QLatin1Char(' '))) {
            QList<int> numbers;
            for (const QString &word : line.mid(prefix.size() + 1).split(QLatin1Char(' ')))
                if (bool ok = false; word.toInt(&ok), ok)
                    numbers.append(word.toInt());
            return numbers;
        }
    return {};
}

} // namespace

void TestWineHostWindow::cleanup()
{
    QVERIFY(WineRun::setUserDword(kDesktopKey, QStringLiteral("LogPixels"), QStringLiteral("96")));
    QVERIFY(WineRun::setUserDword(kThemeKey, QStringLiteral("AppsUseLightTheme"), QString()));
}

void TestWineHostWindow::windowIsScaledForTheDesktopsDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QList<int>>("requested");
    QTest::newRow("96") << 96 << QList<int>{10, 10, 1280, 720};
    QTest::newRow("120, fractions dropped") << 120 << QList<int>{12, 12, 1600, 900};
    QTest::newRow("144") << 144 << QList<int>{15, 15, 1920, 1080};
    QTest::newRow("192") << 192 << QList<int>{20, 20, 2560, 1440};
}

void TestWineHostWindow::windowIsScaledForTheDesktopsDpi()
{
    QFETCH(int, dpi);
    QFETCH(QList<int>, requested);
    QVERIFY(WineRun::setUserDword(kDesktopKey, QStringLiteral("LogPixels"), QString::number(dpi)));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WineRun::Result result;
    const QStringList report = runWindow(folder, result);
    QVERIFY2(result.finished, result.output.constData());
    QCOMPARE(result.exitCode, 0);

    // "create x y width height largest width height": the request, and the largest window the
    // desktop allows (Windows makes a larger one that size; Wine's display without a screen is
    // small).
    const QList<int> create = numbersOf(report, QStringLiteral("create"));
    QCOMPARE(create.size(), 6);
    QCOMPARE(create.mid(0, 4), requested);
    const QList<int> made{requested[0], requested[1], std::min(requested[2], create[4]),
                          std::min(requested[3], create[5])};
    QCOMPARE(numbersOf(report, QStringLiteral("window")), made);
    QVERIFY(report.contains(QStringLiteral("visible no")));
    QVERIFY(report.contains(QStringLiteral("title vantorixdesk")));
    QVERIFY(report.contains(QStringLiteral("icon 64 64")));

    // Moved to a monitor of another DPI: Windows' rectangle, without showing or activating it; Qt's
    // platform applying the same rectangle afterwards leaves it there.
    const QList<int> moved = numbersOf(report, QStringLiteral("moved"));
    QCOMPARE(moved, (QList<int>{40, 50, std::min(1500, create[4]), std::min(900, create[5])}));
    QCOMPARE(numbersOf(report, QStringLiteral("after the toolkit")), moved);
    QCOMPARE(report.count(QStringLiteral("visible no")), 2);
    QVERIFY(report.contains(QStringLiteral("loop ended")));
}

// At creation the title bar takes the app mode when one is set; afterwards an "ImmersiveColorSet"
// setting change or a colorisation change applies it again, any other setting change does not; a
// move to another monitor takes Windows' rectangle, and a font change tells the app. Nothing else
// sets off a rule: not the messages that Qt's own handling of the move brings.
void TestWineHostWindow::messagesSetOffTheirRulesOnly_data()
{
    QTest::addColumn<QString>("light");
    QTest::addColumn<QStringList>("atCreation");
    QTest::newRow("no app mode") << QString() << QStringList{};
    QTest::newRow("dark") << QStringLiteral("0") << QStringList{QStringLiteral("title bar dark on")};
    QTest::newRow("light") << QStringLiteral("1") << QStringList{QStringLiteral("title bar dark off")};
}

void TestWineHostWindow::messagesSetOffTheirRulesOnly()
{
    QFETCH(QString, light);
    QFETCH(QStringList, atCreation);
    QVERIFY(WineRun::setUserDword(kThemeKey, QStringLiteral("AppsUseLightTheme"), light));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WineRun::Result result;
    const QStringList report = runWindow(folder, result);
    QVERIFY2(result.finished, result.output.constData());
    QCOMPARE(result.exitCode, 0);

    QStringList rules;
    for (const QString &line : report)
        for (const char *kind : {"title bar ", "rule ", "mode ", "setting ", "toolkit ", "fonts "})
            if (line.startsWith(QLatin1String(kind)))
                rules.append(line.section(QStringLiteral(" answer "), 0, 0));
    const QStringList expected = atCreation
                                 + QStringList{QStringLiteral("mode dark"),
                                               QStringLiteral("title bar dark on"),
                                               QStringLiteral("setting other"),
                                               QStringLiteral("mode light"),
                                               QStringLiteral("title bar dark off"),
                                               QStringLiteral("rule suggested frame"),
                                               QStringLiteral("toolkit applies the suggestion"),
                                               QStringLiteral("fonts installed"),
                                               QStringLiteral("fonts reloaded"),
                                               QStringLiteral("rule fonts changed")};
    QCOMPARE(rules, expected);
}

QTEST_GUILESS_MAIN(TestWineHostWindow)
#include "test_wine_host_window.moc"

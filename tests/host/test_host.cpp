#include "engine_project.h"
#include "host_platform.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentsWithoutProgramPath_data();
    void argumentsWithoutProgramPath();
    void projectLooksBesideTheProgram();
    void bundledAppPaintsItsFirstWindow();
};

void TestHost::argumentsWithoutProgramPath_data()
{
    QTest::addColumn<QList<QByteArray>>("argv");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("none") << QList<QByteArray>{"/opt/vtx/vantorixdesk"} << QList<QByteArray>{};
    QTest::newRow("three") << QList<QByteArray>{"prog", "a", "b c", ""} << QList<QByteArray>{"a", "b c", ""};
    QTest::newRow("not UTF-8 becomes empty")
        << QList<QByteArray>{"prog", "ok", "bad\xff\xfe", "ü"} << QList<QByteArray>{"ok", "", "ü"};
}

void TestHost::argumentsWithoutProgramPath()
{
    QFETCH(QList<QByteArray>, argv);
    QFETCH(QList<QByteArray>, expected);
    std::vector<char *> raw;
    for (QByteArray &a : argv)
        raw.push_back(a.data());
    QCOMPARE(HostPlatform::commandLineArgumentsUtf8(int(raw.size()), raw.data()), expected);
}

void TestHost::projectLooksBesideTheProgram()
{
    const EngineProject p = EngineProject::fromProgramFolder("/opt/vtx");
    QCOMPARE(p.appLibraryPath, QStringLiteral("/opt/vtx/data/libapp.so"));
    QCOMPARE(p.assetsPath, QStringLiteral("/opt/vtx/data/assets"));
    QCOMPARE(p.resolvedEntryPointName(), QByteArray("vtx_app_main"));
}

// The host as shipped, with the library of the bundle (linked apart from the one the tests use),
// started in a home of its own: it loads the library, finds both entry points and the library's
// resources, and paints its first window.
void TestHost::bundledAppPaintsItsFirstWindow()
{
    const QString program = qEnvironmentVariable("VTX_BUILD_DIR") + QStringLiteral("/bundle/vantorixdesk");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QDir(home.path()).mkpath(QStringLiteral("work"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VTX_QUIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    for (const char *key : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(key), home.filePath(QString::fromLatin1(key)));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.setWorkingDirectory(home.filePath(QStringLiteral("work")));
    host.start(program, {});
    QVERIFY(host.waitForFinished(120000));
    const QByteArray errors = host.readAllStandardError();
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY2(host.exitCode() == 0, errors.constData());
    QVERIFY2(host.readAllStandardOutput().contains("first paint"), errors.constData());
    QVERIFY2(!errors.contains("Unhandled failure"), errors.constData());
}

QTEST_GUILESS_MAIN(TestHost)
#include "test_host.moc"

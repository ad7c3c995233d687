#include "engine_project.h"
#include "host_platform.h"

#include <QtTest>

class TestHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentsWithoutProgramPath_data();
    void argumentsWithoutProgramPath();
    void projectLooksBesideTheProgram();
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

QTEST_GUILESS_MAIN(TestHost)
#include "test_host.moc"

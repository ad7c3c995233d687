#include "platform/app_library_folder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The libraries the app loads on first use are found beside the app library under the names the
// build gives them, whatever the working folder is.
class TestAppLibraryFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void librariesBesideTheAppLibrary_data();
    void librariesBesideTheAppLibrary();
    void resolveTellsWhyNoFunctionWasHad_data();
    void resolveTellsWhyNoFunctionWasHad();
};

void TestAppLibraryFolder::librariesBesideTheAppLibrary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("network") << QStringLiteral("vtx_network") << QByteArray("vtx_create_http_transport");
    QTest::newRow("charts") << QStringLiteral("vtx_analysis_chart") << QByteArray("vtx_make_analysis_graph");
    QTest::newRow("web view") << QStringLiteral("vtx_web_view") << QByteArray();
}

void TestAppLibraryFolder::librariesBesideTheAppLibrary()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, entry);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QString path = AppLibraryFolder::libraryPath(name);
    QVERIFY(QDir::setCurrent(before));

    QCOMPARE(QFileInfo(path).absolutePath(), AppLibraryFolder::path());
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    if (!entry.isEmpty()) {
        const AppLibraryFolder::ResolvedFunction resolved =
            AppLibraryFolder::resolve(name, entry.constData(), QStringLiteral("unlocated"));
        QVERIFY2(resolved.function, qPrintable(resolved.error));
        QVERIFY(resolved.error.isEmpty());
    }
}

// A library that is not there, or a function it does not export, gives no function and the
// loader's own reason, never the text meant for a folder that cannot be told.
void TestAppLibraryFolder::resolveTellsWhyNoFunctionWasHad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("no such library") << QStringLiteral("vtx_no_such_library")
                                     << QByteArray("vtx_create_http_transport");
    QTest::newRow("no such function") << QStringLiteral("vtx_network") << QByteArray("vtx_no_such_function");
}

void TestAppLibraryFolder::resolveTellsWhyNoFunctionWasHad()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, entry);
    const AppLibraryFolder::ResolvedFunction resolved =
        AppLibraryFolder::resolve(name, entry.constData(), QStringLiteral("unlocated"));
    QVERIFY(!resolved.function);
    QVERIFY(!resolved.error.isEmpty());
    QVERIFY(resolved.error != QStringLiteral("unlocated"));
}

QTEST_GUILESS_MAIN(TestAppLibraryFolder)
#include "test_app_library_folder.moc"

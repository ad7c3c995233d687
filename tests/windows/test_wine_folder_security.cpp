/*
 * Runs a small Windows program under Wine once for each kind of folder and compares its exit code.
 * A row's first column names the state to prepare, which goes to the program together with the
 * path; 0 means that the folder counts as the user's own and 1 that it does not.
 */
#include "wine_run.h"

#include <QTemporaryDir>
#include <QtTest>

// The data folder's owner check and private folders in their Windows form, under Wine: a folder
// counts as the user's own only when the user owns it and nobody else may write to it.
class TestWineFolderSecurity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ownUnsharedFolder_data();
    void ownUnsharedFolder();
};

void TestWineFolderSecurity::ownUnsharedFolder_data()
{
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("made private") << QStringLiteral("private") << 0;
    QTest::newRow("Everyone may also read") << QStringLiteral("everyone-reads") << 0;
    QTest::newRow("Everyone may write") << QStringLiteral("everyone-writes") << 1;
    QTest::newRow("Users may add files") << QStringLiteral("users-write") << 1;
    QTest::newRow("Authenticated Users have full control") << QStringLiteral("authenticated-write") << 1;
    QTest::newRow("owned by the administrators") << QStringLiteral("other-owner") << 1;
    QTest::newRow("no access list") << QStringLiteral("open") << 1;
    QTest::newRow("no folder") << QStringLiteral("missing") << 1;
    QTest::newRow("a file") << QStringLiteral("file") << 1;
}

void TestWineFolderSecurity::ownUnsharedFolder()
{
    QFETCH(QString, prepared);
    QFETCH(int, exitCode);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Only the temporary root exists at this point, and the folder itself is left to the program.
    // Its name also tests that an accent, blanks, an ampersand and a percent sign survive the way
    // there.
    const QString folder = WineRun::windowsPath(root.filePath(QStringLiteral(u"Zoë R&D (1%)")));
    const WineRun::Result result =
        WineRun::run(WineRun::tool(QStringLiteral("folder_security_check.exe")), {prepared, folder});
    QVERIFY2(result.finished, result.output.constData());
    // Must come before the comparison: 3 means the state could not be prepared, so the row is
    // skipped instead of failing.
    if (result.exitCode == 3)
        QSKIP("Wine keeps no such access entry or owner (only what Unix modes can say)");
    QCOMPARE(result.exitCode, exitCode);
}

QTEST_GUILESS_MAIN(TestWineFolderSecurity)
#include "test_wine_folder_security.moc"

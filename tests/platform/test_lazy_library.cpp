#include "platform/lazy_library.h"

#include <QtTest>

#include <stdexcept>
#include <zlib.h>

// A library opened on first use: its functions work as linked ones, and a missing library or
// function is a failure naming both, asked again each time rather than remembered as found.
class TestLazyLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void functionsOfTheLibrary();
    void missingLibraryOrFunction_data();
    void missingLibraryOrFunction();
};

void TestLazyLibrary::functionsOfTheLibrary()
{
    LazyLibrary zlib(QStringLiteral("libz.so.1"));
    auto *version = zlib.function<decltype(zlibVersion)>("zlibVersion");
    QVERIFY(version);
    QCOMPARE(QByteArray(version()).left(2), QByteArray(ZLIB_VERSION).left(2));
    // Asked again, the same function.
    QVERIFY(zlib.function<decltype(zlibVersion)>("zlibVersion") == version);
}

void TestLazyLibrary::missingLibraryOrFunction_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("named");
    QTest::newRow("no such library") << QStringLiteral("libvtx-none.so.7") << QByteArray("zlibVersion")
                                     << QStringLiteral("libvtx-none.so.7");
    QTest::newRow("no such function") << QStringLiteral("libz.so.1") << QByteArray("vtxNoSuchFunction")
                                      << QStringLiteral("vtxNoSuchFunction");
}

void TestLazyLibrary::missingLibraryOrFunction()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, function);
    QFETCH(QString, named);
    LazyLibrary lazy(library);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            (void)lazy.function<void()>(function.constData());
            QFAIL("no failure");
        } catch (const std::runtime_error &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(named), error.what());
        }
    }
}

QTEST_GUILESS_MAIN(TestLazyLibrary)
#include "test_lazy_library.moc"

/*
 * Checks how the AppException family compares, names itself, is recognised and is thrown again.
 * The equality rows hold factories, so each run builds its two objects afresh with their exact
 * subtypes and compares them through the base type.
 */
#include "core/app_exception.h"

#include <QtTest>

#include <memory>

class TestAppException : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void equality_data();
    void equality();
    void textFormIsTheTypeName();
    void familyTest();
};

using Maker = std::function<std::shared_ptr<AppException>()>;
// Lets the test table store the factories and QFETCH read them back.
Q_DECLARE_METATYPE(Maker)

void TestAppException::equality_data()
{
    QTest::addColumn<Maker>("a");
    QTest::addColumn<Maker>("b");
    QTest::addColumn<bool>("equal");
    // The detail takes no part in equality; type, code and message do, as the other rows show.
    QTest::newRow("same values, different detail")
        << Maker([] { return std::make_shared<AppUnknownException>("M", 404, "one"); })
        << Maker([] { return std::make_shared<AppUnknownException>("M", 404, "two"); }) << true;
    QTest::newRow("different subtype") << Maker([] { return std::make_shared<AppUnknownException>("M", 404, ""); })
                                       << Maker([] { return std::make_shared<AppHttpException>("M", 404, ""); })
                                       << false;
    QTest::newRow("different code") << Maker([] { return std::make_shared<AppHttpException>("M", 404, ""); })
                                    << Maker([] { return std::make_shared<AppHttpException>("M", 500, ""); }) << false;
    QTest::newRow("different message") << Maker([] {
        return std::make_shared<AppNoInternetConnectionException>("A", 404, "");
    }) << Maker([] { return std::make_shared<AppNoInternetConnectionException>("B", 404, ""); })
                                       << false;
}

void TestAppException::equality()
{
    QFETCH(Maker, a);
    QFETCH(Maker, b);
    QFETCH(bool, equal);
    const auto x = a();
    const auto y = b();
    QCOMPARE(*x == *y, equal);
    // Equal objects must hash alike. Unequal ones may collide, so nothing is asked of them.
    if (equal)
        QCOMPARE(x->hash(), y->hash());
}

void TestAppException::textFormIsTheTypeName()
{
    const AppMissingPlatformDirectoryException e("No Download Directory Found", 404, "detail");
    // The text form is the type's name and leaves out the message.
    QCOMPARE(e.toString(), QStringLiteral("AppMissingPlatformDirectoryException"));
    QCOMPARE(QByteArray(e.what()), QByteArray("AppMissingPlatformDirectoryException"));
    QCOMPARE(e.actualMessage(), QStringLiteral("detail"));
}

void TestAppException::familyTest()
{
    QVERIFY(isAppException(std::make_exception_ptr(AppHttpException("m", 1, ""))));
    QVERIFY(!isAppException(std::make_exception_ptr(std::runtime_error("x"))));
    // A null pointer holds no exception and must be answered without rethrowing it.
    QVERIFY(!isAppException(nullptr));
    // raise() keeps the dynamic type through a base reference.
    const AppException &base = AppNoInternetConnectionException("No Internet Connection", 404, "");
    // The reference keeps the temporary alive to the end of the function, so base is still valid
    // here.
    QVERIFY_THROWS_EXCEPTION(AppNoInternetConnectionException, base.raise());
}

QTEST_GUILESS_MAIN(TestAppException)
#include "test_app_exception.moc"

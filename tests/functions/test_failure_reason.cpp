/*
 * Checks how FailureReason sorts a failure into refusal, connection or unexpected, and which
 * sentence it gives the user. Each row makes an exception pointer, and failureKinds() passes it to
 * of() for the kind and to textFor() for the text. A last check ties the unexpected kind to
 * isAppException.
 */
#include "core/app_exception.h"
#include "functions/failure_reason.h"

#include <QtTest>

#include <stdexcept>

using FailureKind = FailureReason::Kind;
Q_DECLARE_METATYPE(std::exception_ptr)
Q_DECLARE_METATYPE(FailureReason::Kind)

// The one mapping from a failure of the exception family to what a screen tells the user: every
// kind a repository's failure block raises, and what lies outside the family.
class TestFailureReason final : public QObject {
    Q_OBJECT
private slots:
    void failureKinds_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("shown"); // with the connection sentence "CHECK"
        // Takes the failure by value with its own type, so the pointer holds the derived exception
        // and not a slice of a base class.
        const auto of = [](auto failure) { return std::make_exception_ptr(failure); };
        QTest::newRow("refusal: the reply's message")
            << of(AppUnknownException(QStringLiteral("Customer is locked"), 404, QString())) << FailureKind::refusal
            << "Customer is locked";
        // A message of blanks counts as none, so the general sentence takes its place while the
        // kind stays refusal.
        QTest::newRow("refusal without a message") << of(AppUnknownException(QStringLiteral("  "), 404, QString()))
                                                   << FailureKind::refusal << "Something went wrong";
        QTest::newRow("refusal with a code of its own")
            << of(AppUnknownException(QStringLiteral("Invalid code"), -10, QString())) << FailureKind::refusal
            << "Invalid code";
        // This row and the next raise the same class but end in different kinds, so the class
        // alone does not decide. The exception's own message, "Connection refused", is not shown.
        QTest::newRow("client failure without a reply")
            << of(AppHttpException(QStringLiteral("Connection refused"), 404, QStringLiteral("full text")))
            << FailureKind::connection << "CHECK";
        QTest::newRow("service failure with the reply's status")
            << of(AppHttpException(QStringLiteral("No Service Found"), 503, QString())) << FailureKind::refusal
            << "No Service Found";
        QTest::newRow("socket failure") << of(
            AppNoInternetConnectionException(QStringLiteral("No Internet Connection"), 404, QString()))
                                        << FailureKind::connection << "CHECK";
        QTest::newRow("no Downloads folder")
            << of(AppMissingPlatformDirectoryException(QStringLiteral("No Download Directory Found"), 404, QString()))
            << FailureKind::refusal << "No Download Directory Found";
        QTest::newRow("a reply of the wrong shape")
            << of(std::runtime_error("status is not a text")) << FailureKind::unexpected << "Something went wrong";
        // A null pointer is accepted and reads as unexpected. It is left out of the last check in
        // failureKinds(), since it holds no exception to classify.
        QTest::newRow("no failure") << std::exception_ptr() << FailureKind::unexpected << "Something went wrong";
    }
    void failureKinds()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(FailureKind, kind);
        QFETCH(QString, shown);
        QCOMPARE(FailureReason::of(error).kind, kind);
        // The caller supplies the connection sentence, so "CHECK" should appear just in the rows
        // of the connection kind.
        QCOMPARE(FailureReason::textFor(error, QStringLiteral("CHECK")), shown);
        // Only a failure outside the family is unexpected, the kind the global handler is for.
        if (error)
            QCOMPARE(kind == FailureKind::unexpected, !isAppException(error));
    }
};

QTEST_GUILESS_MAIN(TestFailureReason)
#include "test_failure_reason.moc"

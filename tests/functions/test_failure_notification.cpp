/*
 * Checks that a failure leads to one error notification with the right body, and that an
 * unexpected one is also reported. Each test places a NotificationRecorder on the stream, calls
 * showFailureNotification and waits for the result. The reports are collected in m_reported by a
 * handler that init() installs, so both the stream and the list start empty for every test and
 * data row.
 */
#include "functions/failure_notification.h"

#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/notification_stream.h"
#include "l10n/text_accessors.h"

#include "notification_recorder.h"

#include <QtTest>

#include <stdexcept>

// Lets an exception pointer be stored in a column of the test table and fetched again with QFETCH.
Q_DECLARE_METATYPE(std::exception_ptr)

class TestFailureNotification final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The stream is one shared instance, so anything left from the test before must be cleared
        // first.
        NotificationStream::instance().reset();
        m_reported.clear();
        FailureReport::setHandler([this](std::exception_ptr, const QString &library, const QString &context,
                                         const QString &) { m_reported.append(library + QLatin1Char('/') + context); });
    }
    // The handler holds a pointer to this object, so it is taken out again after each test.
    void cleanup() { FailureReport::setHandler({}); }

    // A refusal shows its own message and reports nothing; any other failure is reported under
    // its library and context and shows "Something went wrong".
    void oneNotificationPerFailure_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("refusal") << std::make_exception_ptr(AppUnknownException("Lead is locked", 404, "detail"))
                                 << "Lead is locked" << QStringList();
        QTest::newRow("no connection") << std::make_exception_ptr(
            AppNoInternetConnectionException("No internet connection", 0, QString()))
                                       << "No internet connection" << QStringList();
        // The body is the general sentence, not "bad shape"; the handler joins library and context
        // to "CRM/add label".
        QTest::newRow("unexpected") << std::make_exception_ptr(std::runtime_error("bad shape"))
                                    << Tr::messageBannerSomethingWentWrong() << QStringList{"CRM/add label"};
    }
    void oneNotificationPerFailure()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, body);
        QFETCH(QStringList, reported);
        // The recorder is created before the call so that it is there when the notification
        // arrives. The checks below wait, as delivery may come after the call returns.
        NotificationRecorder notes;
        showFailureNotification(error, QStringLiteral("CRM"), QStringLiteral("add label"));
        QTRY_COMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().type(), NotificationType::error);
        QCOMPARE(notes.lastBody(NotificationType::error), body);
        QTRY_COMPARE(m_reported, reported);
    }

    // No failure: nothing is shown. The notification after it is the first to arrive.
    void noFailureShowsNothing()
    {
        NotificationRecorder notes;
        // The second call serves as a marker: had the null pointer shown anything, "after" would
        // not be the one notification seen.
        showFailureNotification(std::exception_ptr(), QStringLiteral("CRM"));
        showFailureNotification(std::make_exception_ptr(AppUnknownException("after", 404, QString())),
                                QStringLiteral("CRM"));
        QTRY_COMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.lastBody(NotificationType::error), QStringLiteral("after"));
        QVERIFY(m_reported.isEmpty());
    }

private:
    QStringList m_reported;
};

QTEST_MAIN(TestFailureNotification)
#include "test_failure_notification.moc"

/*
 * Fills a CRM details card and a follow-ups list from a loopback server whose replies carry markup
 * in their free-text fields, then checks that the labels holding it are set to plain text. The
 * set-up makes a named pipe, builds one text around its path and puts that text into two canned
 * replies. The server picks between them by the request's fields. Each test signs in, shows its
 * widget, waits for the data, draws it and counts the labels.
 */
#include "loopback_http_server.h"
#include "presentations/menu/crm/details/crm_customer_details_widget.h"
#include "presentations/menu/crm/details/crm_customer_followups_list_view_widget.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A lead's text as a hostile back-end sends it: markup, and a picture that names a local pipe
// (opening it would hang the window for good).
QString crmHostileText(const QString &pipe)
{
    // The `<b>x</b>` part is what crmPlainLabelsShowing() looks for, so the two literals have to
    // change together. With the pipe at /tmp/t/pipe the picture part becomes `<img
    // src="/tmp/t/pipe">`.
    return QStringLiteral("<b>x</b><img src=\"%1\">").arg(pipe);
}

// Ids, type, currency, emails and flags keep ordinary values, while the free-text fields carry the
// text.
QByteArray crmHostileDetails(const QString &text)
{
    QJsonObject customer{{"id", "L-1"},
                         {"value", "L-1"},
                         {"type", "lead"},
                         {"country", text},
                         {"email", "a@b.test"},
                         {"currency", "USD"},
                         {"text", text},
                         {"contact_person", text},
                         {"whatsapp", text},
                         {"country_iso2", "AE"},
                         {"am_name", text},
                         {"expired", "0"},
                         {"customer_code", text},
                         {"unsubscribe", "0"},
                         {"city", text},
                         {"state", text},
                         {"website", text},
                         {"trn", text},
                         {"billing_address", text},
                         {"shipping_address", text},
                         {"remark", text},
                         {"office", text},
                         {"status", "1"},
                         {"isLocked", "0"},
                         {"last_status", text},
                         {"cus_status", text}};
    const QJsonObject am{{"id", "AM-1"}, {"name", text}, {"email", "am@b.test"}, {"whatsapp", text}};
    const QJsonArray users{QJsonObject{{"id", "U-1"},
                                       {"fname", text},
                                       {"lname", text},
                                       {"email", "u@b.test"},
                                       {"mobile", text},
                                       {"designation", text},
                                       {"default", "1"}}};
    const QJsonObject response{{"customer", customer}, {"am", am}, {"cus_user_list", users}};
    return QJsonDocument(QJsonObject{{"status", "1"}, {"message", "Success"}, {"response", response}}).toJson();
}

QByteArray crmHostileFollowups(const QString &text)
{
    // The row's am_id is the key used in followup_am_list below, and the total of 1 matches the
    // single row.
    const QJsonObject followup{{"am_id", "AM-1"},
                               {"am_name", text},
                               {"remark", text},
                               {"followup_status", text},
                               {"followup_date", "2026-01-02 10:00:00"}};
    const QJsonObject response{
        {"total", "1"}, {"followup_am_list", QJsonObject{{"AM-1", text}}}, {"followup", QJsonArray{followup}}};
    return QJsonDocument(QJsonObject{{"status", "1"}, {"message", "Success"}, {"response", response}}).toJson();
}

// Every label of the widget that shows the hostile text shows it as typed; how many do.
int crmPlainLabelsShowing(QWidget *root, const QString &text)
{
    int showing = 0;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // Goes by the markup piece alone, so a label that puts its own words around the server's
        // text counts too. Hidden labels are searched as well.
        if (!label->text().contains(QLatin1String("<b>x</b>")))
            continue;
        // QLabel starts out as AutoText, which draws a string that looks like markup as rich text,
        // so only an explicit PlainText passes. The -1 fails the lower bound in both callers,
        // however many other labels were right.
        if (label->textFormat() != Qt::PlainText) {
            qWarning().noquote() << "markup label:" << label->objectName() << label->text();
            return -1;
        }
        ++showing;
    }
    Q_UNUSED(text);
    return showing;
}

} // namespace

class TestCrmServerTextPlain final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pipe = m_dir.filePath(QStringLiteral("pipe"));
        // mkfifo() fails when the path exists, which a fresh temporary directory rules out. A
        // failed check here makes Qt Test skip the test functions.
        QCOMPARE(::mkfifo(m_pipe.toLocal8Bit().constData(), 0600), 0);
        m_text = crmHostileText(m_pipe);
        QVERIFY(m_server.listen() != 0);
        TestSupport::useServerForAllEndpoints(m_server);
        const QByteArray details = crmHostileDetails(m_text);
        const QByteArray followups = crmHostileFollowups(m_text);
        // The replies are captured by value because the handler outlives this function. Any
        // request with a "page" field gets the follow-ups, whatever its path; the others get the
        // details.
        m_server.setFallback([details, followups](const LoopbackRequest &request) {
            if (request.fields.contains(QStringLiteral("page")))
                return LoopbackResponse::json(followups);
            return LoopbackResponse::json(details);
        });
    }

    // The lead's card: every value cell, the header and the people show the lead's fields as
    // typed, and the window draws (no picture they name is opened).
    void leadCardShowsServerTextAsTyped()
    {
        // Declared before the card, so the session ends only after the widget is gone.
        const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
        CRMCustomerDetailsWidget card(QStringLiteral("L-1"), QStringLiteral("lead"), QStringLiteral("all"), {}, {});
        card.resize(1200, 900);
        card.show();
        QTRY_COMPARE_WITH_TIMEOUT(card.view(), CRMCustomerDetailsWidget::View::loaded, 10000);
        // grab() paints the whole widget, so a label that loaded its picture while drawing would
        // do so here.
        QVERIFY(!card.grab().isNull());
        const int shown = crmPlainLabelsShowing(&card, m_text);
        QVERIFY2(shown >= 8, qPrintable(QString::number(shown)));
    }

    void followupsShowServerTextAsTyped()
    {
        const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
        CRMCustomerFollowupsListViewWidget list(QStringLiteral("L-1"), m_text, QStringLiteral("lead"), false);
        list.resize(600, 700);
        list.show();
        list.loadFollowups();
        // Polls the labels themselves. A result of -1 also keeps the wait going and fails it at
        // the timeout.
        QTRY_VERIFY_WITH_TIMEOUT(crmPlainLabelsShowing(&list, m_text) >= 1, 10000);
        QVERIFY(!list.grab().isNull());
        QVERIFY(crmPlainLabelsShowing(&list, m_text) >= 1);
    }

private:
    // Declared first and so destroyed last: the folder with the pipe is removed after the server
    // has gone.
    QTemporaryDir m_dir;
    QString m_pipe;
    QString m_text;
    LoopbackHttpServer m_server;
};

QTEST_MAIN(TestCrmServerTextPlain)
#include "test_crm_server_text_plain.moc"

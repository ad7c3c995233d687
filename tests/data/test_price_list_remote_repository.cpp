/*
 * Awaits the updateProducts() overloads of PriceListRemoteRepository and checks the recorded
 * request, the parsed answers or the exception. The row type of the list picks the overload, and
 * with it the endpoint's form field and reply list. A test calls answer() first to install a fixed
 * reply, then starts the update, then looks at the server's last request where the sent data
 * matters. The installed reply stays until the next answer(), so a test has to set its own before
 * it calls the repository.
 */
#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/price_list/price_list_remote_repository.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// The four bulk product updates against a loopback server: what they send, how "status" and the
// reply lists are read, refusals, and replies of a wrong shape.
class TestPriceListRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The server must be up before the endpoints are pointed at it, and a result of 0 stops
        // the run here.
        QVERIFY(m_server.listen() != 0);
        TestSupport::useServerForAllEndpoints(m_server);
    }
    // Qt Test calls this before each test function and each data row, so lastRequest() can't
    // return a request from an earlier one.
    void init() { m_server.clearRequests(); }

    void rowsGoAsOneJsonListWithTheRoleFieldsAndToken()
    {
        // The session holds a different token from the one passed to the call, so the header check
        // below shows that the passed token wins. The scope is a named local so that it outlives
        // the request.
        SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("session-tok")));
        answer(R"({"status":"1","data":[{"model_id":"m1","carton_qty":"12","carton_weight":null}]})");
        const QList<PriceListCartonUpdateParamsModel> rows{{"P-1", "12", "3.5", "0.25"}, {"P-2", "", "", ""}};
        const auto answers = await(m_repository.updateProducts(rows, QStringLiteral("editor-tok")));
        // The answers follow the reply and not the rows sent: two rows go out and the one entry in
        // "data" comes back.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().modelId, QStringLiteral("m1"));
        QCOMPARE(answers.first().cartonQty, std::optional<QString>(QStringLiteral("12")));
        QCOMPARE(answers.first().cartonWeight, std::nullopt);
        const LoopbackRequest sent = m_server.lastRequest();
        QCOMPARE(sent.path, QStringLiteral("/api/price-list-carton-update"));
        // The text is compared as a whole, so the key order counts, and so does sending the empty
        // values of P-2 instead of leaving them out.
        QCOMPARE(
            sent.fields.value(QStringLiteral("carton_list")),
            QStringLiteral(R"([{"product_code":"P-1","carton_qty":"12","carton_weight":"3.5","product_weight":"0.25"},)"
                           R"({"product_code":"P-2","carton_qty":"","carton_weight":"","product_weight":""}])"));
        QVERIFY(sent.fields.contains(QStringLiteral("loggedin_role")));
        QCOMPARE(sent.header("authorization"), QByteArray("token editor-tok"));
    }

    void priceRowKeepsItsKeyOrder()
    {
        answer(R"({"status":"1","data":[{"model_id":"m1"}]})");
        // The level prices are key and value pairs that are written between "gpl" and "v1" in
        // their given order. A QJsonObject would sort the keys and put "gpl" ahead of "part_code".
        PriceListPriceUpdateParamsModel row{"P-1", "150", {{"uae_usd_l1", "10"}, {"uae_usd_l2", ""}}, "1", "", "3"};
        const auto answers = await(m_repository.updateProducts(QList{row}, QString()));
        QCOMPARE(answers.first().priceV2.has_value(), false);
        QCOMPARE(
            m_server.lastRequest().fields.value(QStringLiteral("price_list")),
            QStringLiteral(
                R"([{"part_code":"P-1","gpl":"150","uae_usd_l1":"10","uae_usd_l2":"","v1":"1","v2":"","v3":"3"}])"));
    }

    // Each of the four calls succeeds on a status of exactly "1" alone; a status that merely holds
    // a "1" is an unexpected reply, never a success.
    void successOnlyOnStatusOne_data()
    {
        // Four calls with eight statuses each give 32 rows, named like "cartons: number 10".
        QTest::addColumn<QString>("call");
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<bool>("succeeds");
        const QStringList calls{"stock", "prices", "cartons", "stock colours"};
        for (const QString &call : calls) {
            const auto row = [&](const char *name, const QJsonValue &status, bool succeeds) {
                QTest::addRow("%s: %s", qPrintable(call), name) << call << status << succeeds;
            };
            row("\"1\"", QJsonValue("1"), true);
            // A JSON number 1 counts as the text "1". The number 10 must still fail, so a search
            // for the digit wouldn't do.
            row("number 1", QJsonValue(1), true);
            row("\"10\"", QJsonValue("10"), false);
            row("number 10", QJsonValue(10), false);
            row("\"-1\"", QJsonValue("-1"), false);
            row("\"01\"", QJsonValue("01"), false);
            row("\" 1\"", QJsonValue(" 1"), false);
            // Undefined stands for a reply that has no "status" key.
            row("none", QJsonValue(QJsonValue::Undefined), false);
        }
    }
    void successOnlyOnStatusOne()
    {
        QFETCH(QString, call);
        QFETCH(QJsonValue, status);
        QFETCH(bool, succeeds);
        // Both lists are filled with one entry, since stock colours are read from "product_list"
        // and the other calls from "data". The same reply then gives a count of 1 for all four.
        QJsonObject reply{{"data", QJsonArray{QJsonObject{{"model_id", "m"}}}},
                          {"product_list", QJsonArray{QJsonObject{{"model_id", "m"}}}}};
        if (!status.isUndefined())
            reply.insert("status", status);
        answer(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        std::exception_ptr error;
        // Starting at -1 keeps a call that never delivered a list apart from one that delivered an
        // empty list.
        qsizetype count = -1;
        try {
            // No rows are sent; the empty list's element type is there to select the overload.
            if (call == QLatin1String("stock"))
                count = await(m_repository.updateProducts(QList<PriceListStockUpdateParamsModel>{}, QString())).size();
            else if (call == QLatin1String("prices"))
                count = await(m_repository.updateProducts(QList<PriceListPriceUpdateParamsModel>{}, QString())).size();
            else if (call == QLatin1String("cartons"))
                count = await(m_repository.updateProducts(QList<PriceListCartonUpdateParamsModel>{}, QString())).size();
            else
                count =
                    await(m_repository.updateProducts(QList<PriceListStockColorUpdateParamsModel>{}, QString())).size();
        } catch (...) {
            // The exception is kept and examined after the block, so a row that wrongly succeeds
            // is caught by the same checks.
            error = std::current_exception();
        }
        if (succeeds) {
            QVERIFY(!error);
            QCOMPARE(count, 1);
            return;
        }
        QVERIFY(error);
        // A status that is neither success nor refusal must not look like a refusal by the server
        // or like a lost connection, so both types are ruled out.
        QVERIFY(!as<AppUnknownException>(error));
        QVERIFY(!as<AppNoInternetConnectionException>(error));
    }

    void emptyListIsNoAnswers()
    {
        answer(R"({"status":"1","data":[]})");
        QCOMPARE(await(m_repository.updateProducts(QList<PriceListStockUpdateParamsModel>{}, QString())).size(), 0);
    }

    void stockColourReadsProductList()
    {
        // "data" is empty and "product_list" has one entry, so a size of 1 shows which list was
        // read.
        answer(R"({"status":"1","data":[],"product_list":[{"model_id":"m9","green":"50","updated_by":"100"}]})");
        const auto answers = await(
            m_repository.updateProducts(QList<PriceListStockColorUpdateParamsModel>{{"P-9", "50", "5"}}, QString()));
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().green, std::optional<QString>(QStringLiteral("50")));
        QVERIFY(m_server.lastRequest().fields.contains(QStringLiteral("stock_color")));
    }

    void refusalIsAnUnknownExceptionWithTheMessage()
    {
        answer(R"({"status":"0","message":"Stock is locked"})");
        const auto error = as<AppUnknownException>(
            failureOf(m_repository.updateProducts(QList<PriceListStockUpdateParamsModel>{}, QString())));
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Stock is locked"));
        // The refusal reports 404 as its code, though the reply set up here names no such status.
        QCOMPARE(error->statusCode(), 404);
    }

    void badShapesFailOutsideTheFamily_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no object") << QByteArray(R"(["status"])");
        QTest::newRow("no list") << QByteArray(R"({"status":"1","data":{}})");
        // The number 7 isn't turned into a text, although a numeric status is.
        QTest::newRow("model id no text") << QByteArray(R"({"status":"1","data":[{"model_id":7}]})");
        QTest::newRow("total stock no text")
            << QByteArray(R"({"status":"1","data":[{"model_id":"m","total_stock":5}]})");
        QTest::newRow("unknown status") << QByteArray(R"({"status":"maybe","data":[]})");
    }
    void badShapesFailOutsideTheFamily()
    {
        QFETCH(QByteArray, reply);
        answer(reply);
        const std::exception_ptr error =
            failureOf(m_repository.updateProducts(QList<PriceListStockUpdateParamsModel>{}, QString()));
        QVERIFY(error);
        QVERIFY(!as<AppUnknownException>(error));
        QVERIFY(!as<AppNoInternetConnectionException>(error));
    }

private:
    void answer(const QByteArray &body)
    {
        // The body is captured by value because the handler runs later, when the caller's
        // temporary is already gone.
        m_server.setFallback([body](const LoopbackRequest &) { return LoopbackResponse::json(body); });
    }
    LoopbackHttpServer m_server;
    PriceListRemoteRepository m_repository;
};

// A QCoreApplication supplies the event loop for the network calls, and no display is needed.
QTEST_GUILESS_MAIN(TestPriceListRemoteRepository)
#include "test_price_list_remote_repository.moc"

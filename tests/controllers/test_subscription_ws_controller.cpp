/*
 * Checks how a poll of the subscription feed turns the server's time stamps into changes, and what
 * those changes do to stored guides, files and products. The comparison tests build their input by
 * hand and call compareSubscriptionChanges directly. The poll tests go through
 * SubscriptionWsController::instance(), with hooks that count the runs it starts, against a
 * loopback server that answers with m_feed. A test therefore sets the hooks and m_feed before it
 * calls updateData(). The data folder, the server and the controller are shared, so state left by
 * one test can reach the next.
 */
#include "core/env.h"
#include "core/local_data_folder.h"
#include "controllers/products_controller.h"
#include "controllers/subscription_change_comparison.h"
#include "controllers/subscription_ws_controller.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/repositories/local/catalog/guide_local_store.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/repositories/remote/catalog/subscription_ws_remote_repo.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/hash_password.h"

#include "loopback_http_server.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

namespace {

// Base instant of the comparison tests. They move it with addSecs(), because only a stamp later
// than the remembered one counts as a change; an equal or older one does not.
const QDateTime kStamp = QDateTime::fromString(QStringLiteral("2026-01-05T08:00:00Z"), Qt::ISODate);

// All products get the same stamp, and all datasheet ids go into one guide entry. An empty
// datasheets list adds no guide entry at all, so feed({"a", "b"}) is two products and no guides.
SubscriptionWsRemoteModel feed(const QStringList &products, const QDateTime &stamp = kStamp,
                               const QStringList &datasheets = {}, const QDateTime &datasheetStamp = kStamp)
{
    SubscriptionWsRemoteModel reply;
    for (const QString &modelId : products) {
        SubscriptionWsProductsRemoteModel product;
        product.modelId = modelId;
        product.lastModified = stamp;
        reply.products.append(product);
    }
    if (!datasheets.isEmpty()) {
        SubscriptionWsGuidesRemoteModel guide;
        guide.modelIds = datasheets;
        guide.lastModified = datasheetStamp;
        reply.datasheetGuides.append(guide);
    }
    return reply;
}

// The stamps come in as text, so a test can also send one with a UTC offset or one that is no
// date. Only sw-1 is named in the datasheet entry; sw-2 is the control product that a datasheet
// change must leave alone.
QJsonObject feedJson(const QString &productStamp, const QString &datasheetStamp)
{
    const QJsonArray products{QJsonObject{{"model_id", "sw-1"}, {"last_modified", productStamp}},
                              QJsonObject{{"model_id", "sw-2"}, {"last_modified", productStamp}}};
    const QJsonArray datasheets{
        QJsonObject{{"guide_id", "ds-1"}, {"model_ids", QJsonArray{"sw-1"}}, {"last_modified", datasheetStamp}}};
    return {{"status", "1"},
            {"message", "Success"},
            {"data", QJsonObject{{"products", products}, {"datasheet_guides", datasheets}}}};
}

// Hooks of an idle app after its first run; every run the poll starts is counted.
SubscriptionWsController::Hooks countingHooks(int &runs)
{
    SubscriptionWsController::Hooks hooks;
    hooks.isSyncing = [] { return false; };
    hooks.isFirstSyncDone = [] { return true; };
    // The counter is captured by reference, so it has to be alive whenever a poll can start a run.
    // The task awaits nothing and brings no data back, which lets a test see what the poll itself
    // did to the records.
    hooks.startNewDataSync = [&runs]() -> QCoro::Task<void> {
        ++runs;
        co_return;
    };
    return hooks;
}

} // namespace

// QtTest runs the private slots in the order of their declaration, after initTestCase(), and calls
// a slot once for each row of the _data slot of the same name.
class TestSubscriptionWsController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void comparisonFindsEachServerChangeOnce_data();
    void comparisonFindsEachServerChangeOnce();
    void staleGuideFilesGoOnlyInsideDataFolder();
    void eachGuideKindFindsOnlyItsOwnChanges_data();
    void eachGuideKindFindsOnlyItsOwnChanges();
    void pollRefreshesStaleDatasheetAndStartsOneRun();
    void badReplyEndsPollQuietly();

private:
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    // Read when a request arrives, not when the handler is registered, so assigning it between two
    // polls changes what the second one gets.
    QJsonObject m_feed;
};

void TestSubscriptionWsController::initTestCase()
{
    QVERIFY(m_data.isValid());
    m_data.openAsDataFolder();
    QVERIFY(m_server.listen() != 0);
    // The handler computes the key for the current day itself and compares. A poll that sends
    // another key gets a status "0" reply without data, and the tests that expect a change would
    // then fail.
    m_server.handle(QStringLiteral("/api/vtx-server-subscription"), [this](const LoopbackRequest &request) {
        if (request.fields.value(QStringLiteral("auth")) != SubscriptionWsRemoteRepo::authKeyFor(QDate::currentDate()))
            return LoopbackResponse::json(R"({"status":"0","message":"Unauthorised request"})");
        return LoopbackResponse::json(QJsonDocument(m_feed).toJson(QJsonDocument::Compact));
    });
    // Comes after listen(), so that the endpoints point to a server that already accepts requests.
    TestSupport::useServerForAllEndpoints(m_server);
}

void TestSubscriptionWsController::comparisonFindsEachServerChangeOnce_data()
{
    // "previous" holds the ids stamped at an earlier poll, empty for a first poll; "served" holds
    // the ids in the reply; "productShift" is the number of seconds added to the reply's stamps.
    // The local catalog is a and b in every row.
    QTest::addColumn<QStringList>("previous");
    QTest::addColumn<QStringList>("served");
    QTest::addColumn<int>("productShift");
    QTest::addColumn<QStringList>("expected");
    const QStringList catalog{"a", "b"};
    // Without remembered stamps the catalog is the measure: a and b are both in it, so neither
    // counts as added or updated.
    QTest::newRow("first poll, nothing changed") << QStringList() << catalog << 0 << QStringList();
    QTest::newRow("same stamps again") << catalog << catalog << 0 << QStringList();
    QTest::newRow("product changed on the server") << catalog << catalog << 60 << QStringList{"productsUpdated"};
    QTest::newRow("older stamp is no change") << catalog << catalog << -60 << QStringList();
    QTest::newRow("product removed") << catalog << QStringList{"a"} << 0 << QStringList{"productsRemoved"};
    // b is in the catalog but not in the reply. It was missing at the previous poll too, so its
    // removal is not reported again.
    QTest::newRow("removal already seen") << QStringList{"a"} << QStringList{"a"} << 0 << QStringList();
    // The counterpart of the row above: with no earlier poll to compare with, the catalog shows
    // that b has gone.
    QTest::newRow("first poll, catalog holds a product no longer served")
        << QStringList() << QStringList{"a"} << 0 << QStringList{"productsRemoved"};
    // c is neither among the remembered stamps nor in the catalog, which makes it new.
    QTest::newRow("new product") << catalog << QStringList{"a", "b", "c"} << 0 << QStringList{"productsAdded"};
    // Served but never delivered by the product list: found once, not at every poll.
    QTest::newRow("unlisted product already seen")
        << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"} << 0 << QStringList();
}

void TestSubscriptionWsController::comparisonFindsEachServerChangeOnce()
{
    QFETCH(QStringList, previous);
    QFETCH(QStringList, served);
    QFETCH(int, productShift);
    QFETCH(QStringList, expected);
    SubscriptionComparisonInput input;
    input.catalogModelIds = {QStringLiteral("a"), QStringLiteral("b")};
    input.reply = feed(served, kStamp.addSecs(productShift));
    // An empty list leaves input.previous untouched, as at a first poll. Otherwise the earlier
    // stamps are exactly kStamp, so productShift is the whole difference: 60 means one minute
    // newer.
    if (!previous.isEmpty())
        input.previous = SubscriptionStamps::of(feed(previous));
    const SubscriptionIsolateDataEntity result = compareSubscriptionChanges(input);
    // The flags are gathered in the order removed, updated, added. A row that expects several has
    // to list them in that order, because the lists are compared element by element.
    QStringList found;
    if (result.productsRemoved)
        found << "productsRemoved";
    if (result.productsUpdated)
        found << "productsUpdated";
    if (result.productsAdded)
        found << "productsAdded";
    QCOMPARE(found, expected);
    // The replies here hold no guides, so anyChange() has to agree with the three product flags.
    QCOMPARE(result.anyChange(), !expected.isEmpty());
}

// The comparison deletes the files of a stale guide itself. Of the three paths stored for a, one
// lies in the data folder, one in a separate temporary folder and one is absent; only the first
// file may go.
void TestSubscriptionWsController::staleGuideFilesGoOnlyInsideDataFolder()
{
    QTemporaryDir outside;
    const QString own = m_data.filePath(QStringLiteral("guides/d/a.html"));
    QDir().mkpath(QFileInfo(own).path());
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. Without a real file the checks on its existence would prove nothing.
    QFile(own).open(QIODevice::WriteOnly);
    const QString foreign = outside.filePath(QStringLiteral("keep.html"));
    QFile(foreign).open(QIODevice::WriteOnly);

    SubscriptionComparisonInput input;
    input.dataFolder = m_data.path();
    input.catalogModelIds = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // b is left out of the remembered datasheets, while the reply stamps a, b and c 30 seconds
    // later. So a, which has a stored guide, is updated and gives id 7; b is added; c is newer
    // too, but has nothing stored and was known before, so it gets no reset.
    input.previous = SubscriptionStamps::of(feed({"a", "b", "c"}, kStamp, {"a", "c"}));
    // One datasheet entry serves two products; "b" gets a datasheet it never had.
    input.reply = feed({"a", "b", "c"}, kStamp, {"a", "b", "c"}, kStamp.addSecs(30));
    SubscriptionStoredGuide stored;
    stored.id = 7;
    stored.localPaths = {own, foreign, std::nullopt};
    input.datasheets.insert(QStringLiteral("a"), stored);

    const SubscriptionIsolateDataEntity result = compareSubscriptionChanges(input);
    QVERIFY(result.datasheetsUpdated);
    QVERIFY(result.datasheetsAdded);
    QCOMPARE(result.datasheetIds, QList<qint64>{7});
    QVERIFY(!QFileInfo::exists(own));
    QVERIFY(QFileInfo::exists(foreign));
    // Compared as sets because the order is not settled. The parentheses around the expected set
    // keep the macro from taking the comma inside the braces as the end of an argument.
    QCOMPARE(QSet<QString>(result.resetOrder.cbegin(), result.resetOrder.cend()), (QSet<QString>{"a", "b"}));
    QVERIFY(result.guideResets.value(QStringLiteral("a")).datasheet);
    // A reset names the guide kinds it applies to, so a datasheet change must not send the CLI
    // guide back as well.
    QVERIFY(!result.guideResets.value(QStringLiteral("a")).cli);
}

void TestSubscriptionWsController::eachGuideKindFindsOnlyItsOwnChanges_data()
{
    // An index: 0 datasheets, 1 CLI guides, 2 GUI guides. The arrays in the test, from the lists
    // filled to the flags read, have to keep this order.
    QTest::addColumn<int>("kind");
    QTest::newRow("datasheets") << 0;
    QTest::newRow("CLI guides") << 1;
    QTest::newRow("GUI guides") << 2;
}

// "a" is stored and served again later, "b" is newly served: only the served kind finds them.
void TestSubscriptionWsController::eachGuideKindFindsOnlyItsOwnChanges()
{
    QFETCH(int, kind);
    const auto served = [kind](const QStringList &modelIds, const QDateTime &stamp) {
        SubscriptionWsRemoteModel reply = feed({"a", "b"});
        SubscriptionWsGuidesRemoteModel guide;
        guide.modelIds = modelIds;
        guide.lastModified = stamp;
        // Pointers to the members let kind choose the list. They point into the local reply, so
        // the array is built anew in each call.
        QList<SubscriptionWsGuidesRemoteModel> *lists[] = {&reply.datasheetGuides, &reply.cliGuides, &reply.guiGuides};
        lists[kind]->append(guide);
        return reply;
    };
    SubscriptionComparisonInput input;
    input.dataFolder = m_data.path();
    input.catalogModelIds = {QStringLiteral("a"), QStringLiteral("b")};
    // The earlier stamps come from the same kind of guide. With them a is 30 seconds newer and
    // stored, which makes it updated with id 5, while b has no earlier stamp, which makes it
    // added.
    input.previous = SubscriptionStamps::of(served({"a"}, kStamp));
    input.reply = served({"a", "b"}, kStamp.addSecs(30));
    SubscriptionStoredGuide stored;
    stored.id = 5;
    QHash<QString, SubscriptionStoredGuide> *storedLists[] = {&input.datasheets, &input.cliGuides, &input.guiGuides};
    storedLists[kind]->insert(QStringLiteral("a"), stored);

    const SubscriptionIsolateDataEntity result = compareSubscriptionChanges(input);
    const QList<bool> updated{result.datasheetsUpdated, result.cliGuidesUpdated, result.guiGuidesUpdated};
    const QList<bool> added{result.datasheetsAdded, result.cliGuidesAdded, result.guiGuidesAdded};
    const QList<QList<qint64>> ids{result.datasheetIds, result.cliGuideIds, result.guiGuideIds};
    // For kind 1 only position 1 may be true and only ids[1] may hold 5. A change that leaked into
    // another kind shows up at its own index.
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(updated[k], k == kind);
        QCOMPARE(added[k], k == kind);
        QCOMPARE(ids[k], k == kind ? QList<qint64>{5} : QList<qint64>{});
    }
    // The served stamps are a hash: the order of the resets is the hash's, so compare the set.
    QStringList resetIds = result.resetOrder;
    resetIds.sort();
    QCOMPARE(resetIds, (QStringList{"a", "b"}));
    for (const QString &modelId : result.resetOrder) {
        const ProductGuideResetEntity reset = result.guideResets.value(modelId);
        const QList<bool> flags{reset.datasheet, reset.cli, reset.gui};
        for (int k = 0; k < 3; ++k)
            QCOMPARE(flags[k], k == kind);
    }
}

void TestSubscriptionWsController::pollRefreshesStaleDatasheetAndStartsOneRun()
{
    // Stamps in the data folder stand for an earlier poll. Removing the file makes the first
    // updateData() below a first poll.
    QFile::remove(m_data.filePath(QStringLiteral("subscription-stamps.json")));
    ProductsLocalRepository products;
    for (const QString &modelId : {QStringLiteral("sw-1"), QStringLiteral("sw-2")}) {
        ProductLocalModelV2 product;
        product.modelId = modelId;
        product.partcode = modelId.toUpper();
        product.hasDatasheet = true;
        // Any value would do to show that the reset clears it later; without one the has_value()
        // check at the end would pass for nothing.
        product.updatedAt = QDateTime::currentDateTime().addDays(1);
        await(products.saveProductLocalModelV2(product));
    }
    const QString section = m_data.filePath(QStringLiteral("guides/datasheets/sw-1/overview.html"));
    QDir().mkpath(QFileInfo(section).path());
    QFile(section).open(QIODevice::WriteOnly);
    DatasheetLocalModelV2 sheet;
    // The stored sheet goes by the model id, while the feed calls its entry "ds-1". The two meet
    // through the entry's model_ids.
    sheet.guideId = QStringLiteral("sw-1");
    DatasheetSectionDataLocalModelV2 stored;
    stored.localContentPath = section;
    sheet.sections = {stored};
    GuideLocalStore<DatasheetLocalModelV2> datasheets;
    await(datasheets.save(sheet));
    auto &catalog = ProductsController::instance();
    // Loaded before the polls, so that the test can also see whether the copy in memory follows
    // the database.
    await(catalog.loadProducts());

    int runs = 0;
    auto &poll = SubscriptionWsController::instance();
    poll.setHooks(countingHooks(runs));

    m_feed = feedJson(QStringLiteral("2026-01-05T08:00:00Z"), QStringLiteral("2026-01-05T08:00:00Z"));
    // Both products are in the catalog, so this first poll finds no change. The stamps it saw are
    // what the controller after the restart compares with.
    QVERIFY(!await(poll.updateData()));
    QCOMPARE(runs, 0);
    QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("auth")).size(), 64);

    // The app closes; the server's datasheet changes meanwhile. The first poll after the start
    // finds it: its record and files go, the product is due again.
    ControllerRegistry::remove<SubscriptionWsController>();
    // poll refers to the controller just removed and must not be used any more. The new one has no
    // hooks until they are set again.
    auto &restarted = SubscriptionWsController::instance();
    restarted.setHooks(countingHooks(runs));
    // 09:30 at +02:00 is 07:30 UTC on 6 January, 23 and a half hours after the first stamp. The
    // product stamps stay the same, so the datasheet alone causes the run.
    m_feed = feedJson(QStringLiteral("2026-01-05T08:00:00Z"), QStringLiteral("2026-01-06T09:30:00+02:00"));
    QVERIFY(await(restarted.updateData()));
    QCOMPARE(runs, 1);
    QVERIFY(!QFileInfo::exists(section));
    QVERIFY(await(datasheets.all()).isEmpty());
    const auto refreshed = await(products.getProductByIdV2(QStringLiteral("sw-1")));
    QVERIFY(!refreshed->hasDatasheet);
    QVERIFY(!refreshed->updatedAt.has_value());
    // The catalog in memory has to lose the flag together with the record in the database.
    QVERIFY(!catalog.products().value(QStringLiteral("sw-1"))->hasDatasheet);
    QVERIFY(await(products.getProductByIdV2(QStringLiteral("sw-2")))->hasDatasheet);

    // The same feed again starts nothing, although the run could not bring the datasheet back.
    QVERIFY(!await(restarted.updateData()));
    QCOMPARE(runs, 1);
    QVERIFY(!restarted.isUpdating());
}

// The product stamp "yesterday" is not an ISO date, while the datasheet stamp is valid, so the
// product stamp alone spoils the reply. The poll has to answer false, start no run and still lower
// its updating flag.
void TestSubscriptionWsController::badReplyEndsPollQuietly()
{
    int runs = 0;
    auto &poll = SubscriptionWsController::instance();
    poll.setHooks(countingHooks(runs));
    m_feed = feedJson(QStringLiteral("yesterday"), QStringLiteral("2026-01-05T08:00:00Z"));
    QVERIFY(!await(poll.updateData()));
    QCOMPARE(runs, 0);
    QVERIFY(!poll.isUpdating());
}

// The Q_OBJECT class is defined in a source file, so its generated moc code is included at the
// end, where the class is already known.
QTEST_MAIN(TestSubscriptionWsController)
#include "test_subscription_ws_controller.moc"

/*
 * Exercises the product editor widget against a local HTTP server, a temporary database and the
 * application's singleton controllers. The editor tests first set the access rights, then publish
 * and select products, and only then build the widget. An update leaves as JSON rows in a form
 * field; the server handlers record the rows, may run a hook or refuse, and otherwise answer with
 * rows keyed by model id. The assertions then look at the editor's rows, the recorded calls, the
 * in-memory catalog, the local store and the notifications. Database, server and controllers are
 * shared by the tests, so init() clears the recorded calls, refusals and hook before each one.
 */
#include "catalog_screen_fixture.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/show_notification.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/products/edit_vtx_products_widgets/controllers/edit_products_data_controller.h"
#include "widgets/products/edit_vtx_products_widgets/edit_product_settings_dialog_widget.h"
#include "widgets/products/edit_vtx_products_widgets/edit_product_tab_columns.h"
#include "widgets/products/edit_vtx_products_widgets/edit_products_table_model.h"
#include "widgets/products/edit_vtx_products_widgets/edit_vtx_products_widget.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using TestSupport::await;

namespace {

// Country, currency and price level together form the keys used in requests and rounding settings,
// such as uae_usd_l1 or india_inr_l2. The priceGrid in editorAccess has the same shape: one inner
// list per country, one flag per currency.
const QList<ProductPriceV2ColumnFilterDataEntity> kEditorColumns{
    {"uae", "AE", {{"usd", "$"}}},
    {"india", "IN", {{"inr", "\u20b9"}}},
};

// Turns short right names into flags. Price columns and grid are filled whatever the rights are,
// so a missing price tab comes from editPrice being false and not from an empty grid.
AppAccessLevelEntity editorAccess(const QStringList &rights)
{
    AppAccessLevelEntity a;
    a.priceColumns = kEditorColumns;
    a.priceGrid = {{true}, {true}};
    a.editPrice = rights.contains("price");
    a.cartonEdit = rights.contains("carton");
    a.canEditProductData = rights.contains("colour");
    a.editStockIndiaIncoming = rights.contains("indiaIncoming");
    a.canEditMinStock = rights.contains("minStock");
    return a;
}

// The product code is the model id in upper case: "vs-a1" gives "VS-A1". The server handlers
// depend on this, because they recover the model id by lower-casing the code they receive.
ProductLocalModelV2 editorProduct(const QString &modelId)
{
    ProductLocalModelV2 p = CatalogScreenFixture::product(modelId.toUpper(), "switches", "managed", "1.1.1");
    p.modelId = modelId;
    p.cartonQty = QStringLiteral("10");
    p.transitToIn = QStringLiteral("2");
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel uae{{}, "uae", "AE", {}};
    // L1 is "100.50" so that formatting (shown as $100.5) and rounding (to 101) both have
    // something to change. L2 is already whole, and L3 is left empty to check that blanks survive.
    uae.prices.append({{}, "usd", "$", "100.50", "95", {}, "120", {}});
    price.levelPrice = {uae};
    p.priceV2 = price;
    return p;
}

// The enum value is used as an index into the name list, so the list must keep the order of
// EditProductViewTabEnum. The result keeps the order in which the editor holds its tabs.
QStringList tabNames(const EditVTXProductsWidget &editor)
{
    QStringList names;
    for (EditProductViewTabEnum tab : editor.tabs())
        names.append(QStringList{"stock", "price", "carton", "stockColor"}.at(int(tab)));
    return names;
}

// Writes a typed text into a cell the way the cell field does.
void typeInto(EditVTXProductsWidget &editor, EditProductViewTabEnum tab, int row, const QString &heading,
              const QString &text)
{
    // The helper returns void because QVERIFY and QFAIL leave the function with a plain return
    // when they fail.
    QTableView *table = editor.table(tab);
    QVERIFY(table);
    auto *model = qobject_cast<EditProductsTableModel *>(table->model());
    for (int c = 0; c < model->columnCount(); ++c) {
        // Heading and tooltip are joined so that a search text may sit in either one or run across
        // both. Matching is by substring and the first column wins, so the text passed in must be
        // specific enough: "ETA" picks the date column, while "Incoming Stock" would stop at the
        // quantity column before it.
        const QString shown = model->columns().at(c).heading + QLatin1Char(' ')
                              + model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        if (shown.contains(heading)) {
            // Goes through the model's edit role, so parsing and change tracking happen without
            // opening an input field. A false result, meaning the model did not take the text,
            // fails the test.
            QVERIFY(model->setData(model->index(row, c), text, Qt::EditRole));
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no column ") + heading));
}

} // namespace

// The product editor against a loopback back-end: tabs by rights, which calls an Update makes,
// what it writes into the catalog and the store, refusals, the cell fields and the rounding.
class TestEditVTXProductsWidget final : public QObject {
    Q_OBJECT
private:
    TemporaryDatabase m_database;
    LoopbackHttpServer m_server;
    // A key appears only once a call for that field has arrived, so the number of keys is the
    // number of kinds sent. The outer list has one entry per call, the inner array one entry per
    // product row.
    QHash<QString, QList<QJsonArray>> m_calls; // form field -> rows of each call
    // The value is the complete JSON body to return. An entry refuses each call for its field
    // until init() clears it.
    QHash<QString, QByteArray> m_refusals;     // form field -> the refusal to answer
    // Runs once, inside the server handler, so the editor is still waiting for its reply at that
    // moment.
    std::function<void()> m_duringCall;        // runs while a call waits for its answer

    // Registers one route. The form field holds a JSON array of rows, and the reply carries one
    // answer per row under listKey, a name that differs between endpoints. The lambda copies field
    // and listKey because it is called long after this function has returned.
    void handleUpdate(const QString &path, const QString &field, const QString &listKey)
    {
        m_server.handle(path, [this, field, listKey](const LoopbackRequest &request) {
            const QJsonArray rows = QJsonDocument::fromJson(request.fields.value(field).toUtf8()).array();
            // Recorded before the refusal check, so refused calls are counted too.
            m_calls[field].append(rows);
            // The member is emptied before the hook runs, so a further call, even one made while
            // the hook is still running, does not start it again.
            if (m_duringCall)
                std::exchange(m_duringCall, {})();
            if (m_refusals.contains(field))
                return LoopbackResponse::json(m_refusals.value(field));
            QJsonArray answers;
            for (const QJsonValue &row : rows) {
                const QJsonObject r = row.toObject();
                // Rows name their product by part_code or by product_code, depending on the kind
                // of update; either one leads to the model id.
                const QString code = r.value(r.contains("part_code") ? "part_code" : "product_code").toString();
                QJsonObject answer{{"model_id", code.toLower()}};
                // Sends the carton values back unchanged, so whatever later shows up in catalog or
                // store has passed through the answer.
                if (field == "carton_list")
                    answer = QJsonObject{{"model_id", code.toLower()},
                                         {"carton_qty", r.value("carton_qty")},
                                         {"carton_weight", r.value("carton_weight")},
                                         {"product_weight", r.value("product_weight")}};
                // Request and answer use different names for the same values: incoming_india_stock
                // comes back as transit_to_in, and incoming_india_eta as transit_to_in_eta.
                if (field == "stock_list")
                    answer = QJsonObject{{"model_id", code.toLower()},
                                         {"transit_to_in", r.value("incoming_india_stock")},
                                         {"transit_to_in_eta", r.value("incoming_india_eta")}};
                // Rebuilds the nested price structure from the flat request key: uae_usd_l1
                // "1234.5" returns as L1 under country uae, currency usd.
                if (field == "price_list")
                    answer = QJsonObject{
                        {"model_id", code.toLower()},
                        {"price_v2",
                         QJsonObject{
                             {"level_price", QJsonArray{QJsonObject{
                                                 {"country", "uae"},
                                                 {"iso2", "AE"},
                                                 {"prices", QJsonArray{QJsonObject{{"currency", "usd"},
                                                                                   {"symbol", "$"},
                                                                                   {"L1", r.value("uae_usd_l1")}}}}}}},
                             {"volume_price", QJsonObject{}}}}};
                answers.append(answer);
            }
            return LoopbackResponse::json(
                QJsonDocument(QJsonObject{{"status", "1"}, {listKey, answers}}).toJson(QJsonDocument::Compact));
        });
    }

    // The same list goes to the catalog and to the selection, so the answers of an update find
    // their products by model id. Call it before building an editor, as the tests here do.
    void selectForEdit(const QList<ProductLocalModelV2> &products)
    {
        CatalogScreenFixture::publish(CatalogScreenFixture::sampleTree(), products);
        ProductsController::instance().setSelectedProductsForEdit(products);
    }

private Q_SLOTS:
    // The order matters: the server must be listening before the endpoints are pointed at it. The
    // routes stay registered for the whole run, and the stock colour endpoint lists its answers
    // under product_list where the others use data.
    void initTestCase()
    {
        m_database.open();
        QVERIFY(m_server.listen() != 0);
        TestSupport::useServerForAllEndpoints(m_server);
        handleUpdate("/api/price-list-stock-update", "stock_list", "data");
        handleUpdate("/api/price-list-price-update", "price_list", "data");
        handleUpdate("/api/price-list-carton-update", "carton_list", "data");
        handleUpdate("/api/price-list-stock-color-update", "stock_color", "product_list");
    }
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the calls or the hook of the one before it.
    void init()
    {
        m_calls.clear();
        m_refusals.clear();
        m_duringCall = {};
    }
    // Runs after the last test, while the server and database members still exist, so the
    // controllers are dropped before the things they were set up with.
    void cleanupTestCase() { ControllerRegistry::clear(); }

    // The current column names the tab expected to be selected at the start. With stock and price
    // both present it is price, although stock comes first in the list; an empty string stands for
    // an editor without tabs.
    void tabsByRights_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("current");
        QTest::newRow("india incoming and price")
            << QStringList{"indiaIncoming", "price"} << QStringList{"stock", "price"} << "price";
        QTest::newRow("carton alone still gets the bottom bar")
            << QStringList{"carton"} << QStringList{"carton"} << "carton";
        QTest::newRow("none") << QStringList{} << QStringList{} << "";
    }
    void tabsByRights()
    {
        QFETCH(QStringList, rights);
        QFETCH(QStringList, tabs);
        QFETCH(QString, current);
        AuthController::instance().bindableAccessLevel().setValue(editorAccess(rights));
        selectForEdit({editorProduct("vs-a1")});
        EditVTXProductsWidget editor;
        QCOMPARE(tabNames(editor), tabs);
        // The bottom bar exists exactly when there is at least one tab.
        QCOMPARE(editor.bottomBar() != nullptr, !tabs.isEmpty());
        // Without tabs there is no current tab to dereference below.
        if (current.isEmpty())
            return;
        QCOMPARE(int(*editor.currentTab()),
                 int(QStringList{"stock", "price", "carton", "stockColor"}.indexOf(current)));
        // The editor is never shown here, so isVisible() would be false in either case; isHidden()
        // tells whether the control itself was hidden. It is available on the price tab and goes
        // away on the stock tab.
        if (tabs.contains("stock")) {
            QVERIFY(!editor.priceFormatControl()->isHidden());
            editor.selectTab(EditProductViewTabEnum::stock);
            QVERIFY(editor.priceFormatControl()->isHidden());
            auto *model = qobject_cast<EditProductsTableModel *>(editor.table(EditProductViewTabEnum::stock)->model());
            QStringList headings;
            for (const EditProductColumn &column : model->columns())
                headings.append(column.heading);
            // The right to edit incoming India stock alone gives just its two columns after the
            // row number and product code, with no other stock columns.
            QCOMPARE(headings, QStringList({"#", "Product Code", "Incoming Stock", "Incoming Stock ETA"}));
        }
    }

    // Four kinds are allowed and three products are open, but only a price on row 1 and a date on
    // row 2 are edited. Two calls must leave, and the price call must hold a single row.
    void updateSendsOnlyTheChangedKinds()
    {
        AuthController::instance().bindableAccessLevel().setValue(
            editorAccess({"price", "carton", "indiaIncoming", "colour"}));
        selectForEdit({editorProduct("vs-a1"), editorProduct("vs-a2"), editorProduct("vs-a3")});
        NotificationRecorder notes;
        QList<ProductLocalModelV2> done;
        EditVTXProductsWidget editor([&](const QList<ProductLocalModelV2> &p) { done = p; });
        QSignalSpy closed(&editor, &EditVTXProductsWidget::closeRequested);
        // Row 1 is vs-a2. The grouping comma is accepted as typed and removed before sending, so
        // "1,234.5" travels as "1234.5".
        typeInto(editor, EditProductViewTabEnum::price, 1, "L1 UAE USD", "1,234.5");
        typeInto(editor, EditProductViewTabEnum::stock, 2, "ETA", "Jan 5, 2027 | Feb 1, 2027");
        await(editor.onUpdate());
        QCOMPARE(m_calls.keys().size(), 2);
        QCOMPARE(m_calls.value("price_list").size(), 1);
        QCOMPARE(m_calls.value("price_list").first().size(), 1);
        const QJsonObject price = m_calls.value("price_list").first().first().toObject();
        QCOMPARE(price.value("part_code").toString(), QStringLiteral("VS-A2"));
        QCOMPARE(price.value("uae_usd_l1").toString(), QStringLiteral("1234.5"));
        // L2 was not touched, yet it is sent: a changed row carries its other prices along with
        // the edited one.
        QCOMPARE(price.value("uae_usd_l2").toString(), QStringLiteral("95"));
        const QJsonObject stock = m_calls.value("stock_list").first().first().toObject();
        QCOMPARE(stock.value("incoming_india_eta").toString(), QStringLiteral("Jan 5, 2027 | Feb 1, 2027"));
        QCOMPARE(closed.size(), 1);
        // Notifications arrive some time after the update has finished, hence the retrying
        // compare.
        QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Products Data Updated"));
        // The callback receives all three edited products, including vs-a1, which had no change.
        QCOMPARE(done.size(), 3);
        QVERIFY(ProductsController::instance().selectedProductsForEdit().isEmpty());
        // The answers are in the catalog and in the store.
        const auto inMemory = ProductsController::instance().products().value("vs-a2");
        QCOMPARE(inMemory->priceV2->levelPrice.first().prices.first().l1, std::optional<QString>("1234.5"));
        // Only the stock of vs-a3 was changed, so its stored date must be new while its prices
        // still equal those of the fixture.
        const auto stored = await(ProductsLocalRepository().getProductByIdV2("vs-a3"));
        QCOMPARE(stored->transitToInETA, std::optional<QString>("Jan 5, 2027 | Feb 1, 2027"));
        QCOMPARE(stored->priceV2, editorProduct("vs-a3").priceV2);
    }

    // Pressing Update without an edit counts as finished: the editor asks to close and the server
    // hears nothing.
    void unchangedUpdateClosesWithoutCalls()
    {
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"price", "carton"}));
        selectForEdit({editorProduct("vs-a1")});
        EditVTXProductsWidget editor;
        QSignalSpy closed(&editor, &EditVTXProductsWidget::closeRequested);
        await(editor.onUpdate());
        QVERIFY(m_calls.isEmpty());
        QCOMPARE(closed.size(), 1);
    }

    // Edits two kinds and has only one refused, to show that the kinds succeed or fail
    // independently. The message puts the name of the kind before the server's own text.
    void aRefusalNamesItsKindAndKeepsTheRows()
    {
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"price", "carton"}));
        selectForEdit({editorProduct("vs-a1")});
        m_refusals.insert("price_list", R"({"status":"0","message":"Prices are locked"})");
        NotificationRecorder notes;
        EditVTXProductsWidget editor;
        QSignalSpy closed(&editor, &EditVTXProductsWidget::closeRequested);
        typeInto(editor, EditProductViewTabEnum::price, 0, "L1 UAE USD", "7");
        typeInto(editor, EditProductViewTabEnum::carton, 0, "Carton Quantity", "24");
        await(editor.onUpdate());
        QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Prices: Prices are locked"));
        // After a refusal the editor stays open, is no longer loading and keeps what was typed, so
        // the user can try again.
        QCOMPARE(closed.size(), 0);
        QVERIFY(!editor.isLoading());
        QCOMPARE(editor.rows().first().cartonQty, QStringLiteral("24"));
        // The carton answer was taken; the prices stay as stored.
        const auto stored = await(ProductsLocalRepository().getProductByIdV2("vs-a1"));
        QCOMPARE(stored->cartonQty, std::optional<QString>("24"));
        QCOMPARE(stored->priceV2, editorProduct("vs-a1").priceV2);
        // The selection is emptied only by a complete success, as in
        // updateSendsOnlyTheChangedKinds; here it must still hold the product.
        QCOMPARE(ProductsController::instance().selectedProductsForEdit().size(), 1);
    }

    // Covers real focus and key events, where typeInto goes straight to the model. Entering a cell
    // and leaving it untouched must not alter the row.
    void cellsReportOnlyTypedText()
    {
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"carton", "indiaIncoming"}));
        selectForEdit({editorProduct("vs-a1")});
        EditVTXProductsWidget editor;
        editor.resize(1200, 700);
        editor.show();
        // Focus and key handling need a window that is really on screen, so wait for it before
        // touching the table.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.selectTab(EditProductViewTabEnum::carton);
        QTableView *table = editor.table(EditProductViewTabEnum::carton);
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 2)); // opens the cell's input
        QLineEdit *input = nullptr;
        // The input is created after the current cell changes, possibly not at once, so the lookup
        // is retried.
        QTRY_VERIFY((input = table->findChild<QLineEdit *>("editProductCellEditor")) != nullptr);
        QCOMPARE(input->text(), QStringLiteral("10"));
        table->setCurrentIndex(table->model()->index(0, 3)); // focus moves on without typing
        QCOMPARE(editor.rows().first().cartonQty, QStringLiteral("10"));
        table->setCurrentIndex(table->model()->index(0, 2));
        // An input from the cell just left may still be a child of the table, so the one found
        // must also be visible.
        QTRY_VERIFY((input = table->findChild<QLineEdit *>("editProductCellEditor")) != nullptr && input->isVisible());
        input->selectAll();
        // Comma and letter are dropped from "1,2a34", leaving 1234 in the row; the grouping comma
        // in the cell is added for display only.
        QTest::keyClicks(input, "1,2a34");
        QTest::keyClick(input, Qt::Key_Escape); // keeps the typed text
        QTRY_COMPARE(editor.rows().first().cartonQty, QStringLiteral("1234"));
        QCOMPARE(table->model()->index(0, 2).data().toString(), QStringLiteral("1,234"));
    }

    // A price cell shows its currency prefix and groups thousands while typing, and each keystroke
    // reaches the row; a full stop in an empty cell starts "0." and leaving turns it into 0.
    void priceCellsFormatWhileTyping_data()
    {
        // Each row follows one entry through its stages: the keys pressed, the text in the open
        // input, the value in the row and the text of the cell once it is left. For "." these are
        // "$0.", then "0", then "$0".
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount") << "1234.5"
                                << "$1,234.5"
                                << "1234.5"
                                << "$1,234.5";
        QTest::newRow("millions") << "1234567"
                                  << "$1,234,567"
                                  << "1234567"
                                  << "$1,234,567";
        QTest::newRow("full stop") << "."
                                   << "$0."
                                   << "0"
                                   << "$0";
        QTest::newRow("full stop then digits") << ".25"
                                               << "$0.25"
                                               << "0.25"
                                               << "$0.25";
    }
    // Opens the L1 cell with real focus, empties it, types the keys and checks the row both before
    // and after Return.
    void priceCellsFormatWhileTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"price"}));
        selectForEdit({editorProduct("vs-a1")});
        EditVTXProductsWidget editor;
        editor.resize(1200, 700);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.selectTab(EditProductViewTabEnum::price);
        QTableView *table = editor.table(EditProductViewTabEnum::price);
        auto *model = qobject_cast<EditProductsTableModel *>(table->model());
        int column = -1;
        for (int c = 0; c < model->columnCount() && column < 0; ++c) {
            const QString heading = model->columns().at(c).heading + QLatin1Char(' ')
                                    + model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
            if (heading.contains(QLatin1String("L1 UAE USD")))
                column = c;
        }
        QVERIFY(column >= 0);
        // Reads the row afresh at each call, so the retrying compare below can see a value that
        // arrives late.
        const auto l1 = [&editor] { return editor.rows().first().priceV2.levelPrice.first().prices.first().l1; };
        table->setFocus();
        table->setCurrentIndex(model->index(0, column));
        QLineEdit *input = nullptr;
        QTRY_VERIFY((input = table->findChild<QLineEdit *>("editProductCellEditor")) != nullptr && input->isVisible());
        // The stored "100.50" opens as "$100.5": prefix added, trailing zero dropped.
        QCOMPARE(input->text(), QStringLiteral("$100.5"));
        // Deleting the whole text takes the prefix with it, so the keys start from a truly empty
        // input, which the leading full stop cases need.
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        QCOMPARE(input->text(), QString());
        QTest::keyClicks(input, keys);
        QCOMPARE(input->text(), typed);
        // A lone "." is left out here because its value is checked only once the cell is left.
        if (keys.size() > 1) // the row follows every keystroke, before the cell is left
            QCOMPARE(l1(), std::optional<QString>(stored));
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_COMPARE(l1(), std::optional<QString>(stored));
        QCOMPARE(model->index(0, column).data().toString(), shown);
    }

    // Runs the settings dialog without showing it: toggle keys, save, and let the callback apply
    // the rounding to the open editor.
    void roundingSettingsRoundTheChosenColumns()
    {
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"price"}));
        ProductLocalModelV2 p = editorProduct("vs-a1");
        selectForEdit({p});
        // The controller is a singleton, so start from an empty choice and not from whatever it
        // held before.
        EditProductsDataController::instance().setRoundPriceColumns({});
        EditVTXProductsWidget editor;
        EditProductSettingsDialogWidget settings([&editor] { editor.updateDataAsPerSettings(); });
        settings.toggleKey("uae_usd_l1");
        settings.toggleKey("india_inr_l2");
        settings.toggleKey("india_inr_l2"); // checked and unchecked again
        settings.saveSettings();
        // The key toggled twice must be absent, leaving only uae_usd_l1.
        QTRY_COMPARE(SettingsController::instance().roundPriceColumns(), QStringList{"uae_usd_l1"});
        const auto &usd = editor.rows().first().priceV2.levelPrice.first().prices.first();
        QCOMPARE(usd.l1, std::optional<QString>("101")); // 100.5 rounded half away from zero
        QCOMPARE(usd.l2, std::optional<QString>("95"));
        QCOMPARE(usd.l3, std::nullopt); // a blank price stays blank
        // Saving the same keys again stores nothing and rounds nothing.
        bool saved = false;
        // The second dialog starts from the keys just saved. With no difference to store, its
        // callback must not run, so the editor is not rounded again.
        EditProductSettingsDialogWidget again([&saved] { saved = true; });
        again.saveSettings();
        QVERIFY(!saved);
    }

    // Close and Escape wait for a running update; an editor deleted meanwhile (its dialog gone) is
    // never called again, and no success shows for it.
    void closingDuringAnUpdate()
    {
        // Has two halves that share doneCalls: first the editor survives its update, then it is
        // deleted in the middle of one.
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"carton"}));
        selectForEdit({editorProduct("vs-a1")});
        NotificationRecorder notes;
        int doneCalls = 0;
        // QPointer turns null when the widget is destroyed, which lets the second half check the
        // deletion without touching freed memory.
        QPointer<EditVTXProductsWidget> editor =
            new EditVTXProductsWidget([&](const QList<ProductLocalModelV2> &) { ++doneCalls; });
        editor->resize(900, 600);
        editor->show();
        QSignalSpy closed(editor.data(), &EditVTXProductsWidget::closeRequested);
        typeInto(*editor, EditProductViewTabEnum::carton, 0, "Carton Quantity", "24");
        // Starts as true so that the check also fails if the hook never ran.
        bool askedWhileLoading = true;
        // Tries both ways of closing while the server holds back its answer, then processes events
        // so that a question dialog would have its chance to appear.
        m_duringCall = [&] {
            QTest::keyClick(editor.data(), Qt::Key_Escape);
            editor->requestClose();
            QCoreApplication::processEvents();
            askedWhileLoading = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                askedWhileLoading = askedWhileLoading || (w->isVisible() && qobject_cast<QDialog *>(w));
        };
        await(editor->onUpdate());
        QVERIFY(!askedWhileLoading);
        // The single close request comes from the finished update; the two attempts made during it
        // add none.
        QCOMPARE(closed.size(), 1);
        QCOMPARE(doneCalls, 1);
        QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Products Data Updated"));
        delete editor.data();

        // The successful update emptied the selection, so it has to be filled again for the second
        // editor.
        selectForEdit({editorProduct("vs-a1")});
        editor = new EditVTXProductsWidget([&](const QList<ProductLocalModelV2> &) { ++doneCalls; });
        typeInto(*editor, EditProductViewTabEnum::carton, 0, "Carton Quantity", "36");
        // Forgets the success of the first half; otherwise the check for no success at the end
        // could not pass.
        notes.clear();
        // Does what a dialog closed midway does: drops the selection, then destroys the editor
        // while its own coroutine is suspended on the call.
        m_duringCall = [&] {
            ProductsController::instance().setSelectedProductsForEdit(QList<ProductLocalModelV2>{});
            delete editor.data();
        };
        QCoro::Task<void> update = editor->onUpdate();
        await(std::move(update));
        QVERIFY(editor.isNull());
        // Still 1 from the first half: the callback of the deleted editor was not run.
        QCOMPARE(doneCalls, 1);
        // Notifications arrive in order: once a later one is in, a success would be too.
        showNotification(NotificationModel(NotificationType::info, {.body = QStringLiteral("after")}));
        QTRY_COMPARE(notes.lastBody(NotificationType::info), QStringLiteral("after"));
        QCOMPARE(notes.lastBody(NotificationType::success), QString());
        // The discarded selection stays empty; the server's answer still reached the store.
        QVERIFY(ProductsController::instance().selectedProductsForEdit().isEmpty());
        const auto stored = await(ProductsLocalRepository().getProductByIdV2("vs-a1"));
        QCOMPARE(stored->cartonQty, std::optional<QString>("36"));
    }

    // A volume cell takes no fraction, yet a stored one shows as stored.
    void volumePricesShowTheirDecimals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a half") << "12.5"
                                << "12.5";
        QTest::newRow("whole") << "1500"
                               << "1,500";
        QTest::newRow("trailing zeros") << "7.50"
                                        << "7.5";
    }
    void volumePricesShowTheirDecimals()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // The column definitions and shownText need no editor, so rights and selection are not set
        // up here.
        const QList<EditProductColumn> columns = EditProductTabColumns::volumePriceColumns();
        const auto v1 = std::find_if(columns.cbegin(), columns.cend(),
                                     [](const EditProductColumn &c) { return c.heading == "V1"; });
        QVERIFY(v1 != columns.cend());
        // Volume cells get grouping but no currency prefix: "1500" shows as "1,500" and "7.50" as
        // "7.5".
        QCOMPARE(EditProductsTableModel::shownText(*v1, stored), shown);
    }

    // The editor follows the access level while it is open. Price is taken away and colour
    // granted, so the tabs are rebuilt, yet the unsaved carton quantity must live on because the
    // rows are kept apart from the tabs.
    void aRightsChangeKeepsTheEdits()
    {
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"price", "carton"}));
        selectForEdit({editorProduct("vs-a1")});
        EditVTXProductsWidget editor;
        typeInto(editor, EditProductViewTabEnum::carton, 0, "Carton Quantity", "99");
        AuthController::instance().bindableAccessLevel().setValue(editorAccess({"carton", "colour"}));
        QCOMPARE(tabNames(editor), QStringList({"carton", "stockColor"}));
        QCOMPARE(editor.rows().first().cartonQty, QStringLiteral("99"));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included below for the
// slots to be found.
QTEST_MAIN(TestEditVTXProductsWidget)
#include "test_edit_vtx_products_widget.moc"

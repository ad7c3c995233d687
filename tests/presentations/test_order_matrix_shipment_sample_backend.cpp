/*
 * Drives the shipment editor through real widgets against a sample back-end process and checks the
 * result by reading the order back through the repository. The fixture starts the back-end, opens
 * a temporary database, signs in and shows a host window, in that order, before the single test
 * runs. Each pass opens an editor under that window, changes its lines, saves through the
 * confirmation dialog and then fetches the order again. The steps of the test build on each other:
 * the edit needs the shipment created first, and the last check reuses its number.
 */
#include "controllers/auth_controller.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"
#include "widgets/shared/order/order_matrix_openers.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_products_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_shipment_add_edit_po_data_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_shipment_quantity_widget.h"
#include "order_matrix_editor_test_scope.h"
#include "sample_backend_accounts.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/shared/vd_text_controller.h"

#include <QLineEdit>
#include <QtTest>

using TestSupport::await;

namespace {
using OrderMatrixEditorTests::visibleConfirmation;

// Returns a pointer into the list of the order passed in, or null when no line has the id. The
// order must outlive the pointer, so callers keep it in a named local and don't pass a temporary.
const OrderMatrixOrderProductRemoteModel *sampleLine(const OrderMatrixOrderRemoteModel &order, const QString &id)
{
    for (const auto &line : order.orderProductList)
        if (line.orderProductId == id)
            return &line;
    return nullptr;
}
} // namespace

// Signed in as the administrator against the sample back-end: a shipment made in the editor
// lowers the order's pending quantities and turns it Partial; editing it away gives them back.
class TestOrderMatrixShipmentSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void shipmentLowersPendingAndEditGivesBack();

private:
    OrderMatrixOrderShipmentAddEditPODataWidget *openFromMenu(const std::function<void()> &open);
    void save(OrderMatrixOrderShipmentAddEditPODataWidget *form);

    // Members are destroyed in reverse order, so the back-end object goes before the database and
    // the temporary directory declared above it.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    OrderMatrixRemoteRepository m_repository;
    std::unique_ptr<QWidget> m_window;
    // Raised by the callbacks given when an editor is opened; save() watches it to learn that a
    // save has finished.
    int m_saved = 0;
};

void TestOrderMatrixShipmentSampleBackend::initTestCase()
{
    // Set before the other steps, so that whatever looks up the configuration directory from here
    // on lands in the temporary one.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
    OrderMatrixAddEditPOShipmentWidget::installOpeners();
    m_window = std::make_unique<QWidget>();
    m_window->resize(1300, 860);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestOrderMatrixShipmentSampleBackend::cleanupTestCase()
{
    // The window takes its child editors with it, so they are gone before the controllers are
    // cleared.
    m_window.reset();
    ControllerRegistry::clear();
}

// Runs the opening action and waits up to 10 seconds for a new editor, then up to 10 more for its
// form. Returns null if either wait runs out or the editor is deleted meanwhile.
OrderMatrixOrderShipmentAddEditPODataWidget *
TestOrderMatrixShipmentSampleBackend::openFromMenu(const std::function<void()> &open)
{
    // Taken before opening, because an editor from an earlier pass may still be a child of the
    // window and would otherwise be mistaken for the new one.
    const QList<OrderMatrixAddEditPOShipmentWidget *> earlier =
        m_window->findChildren<OrderMatrixAddEditPOShipmentWidget *>();
    open();
    // The editor may come after a load: wait for one that was not there before.
    OrderMatrixAddEditPOShipmentWidget *editor = nullptr;
    const auto found = [&] {
        for (OrderMatrixAddEditPOShipmentWidget *candidate :
             m_window->findChildren<OrderMatrixAddEditPOShipmentWidget *>())
            if (!earlier.contains(candidate))
                editor = candidate;
        return editor != nullptr;
    };
    if (!QTest::qWaitFor(found, 10000))
        return nullptr;
    // The wait below runs the event loop, which may delete the editor. The guarded pointer turns
    // null then, which ends the wait early and avoids touching a dead object.
    QPointer<OrderMatrixAddEditPOShipmentWidget> guarded(editor);
    if (!QTest::qWaitFor([&guarded] { return !guarded || guarded->form(); }, 10000))
        return nullptr;
    return guarded ? guarded->form() : nullptr;
}

// Works only for a form whose opening callback raises m_saved; with any other callback the last
// wait would time out.
void TestOrderMatrixShipmentSampleBackend::save(OrderMatrixOrderShipmentAddEditPODataWidget *form)
{
    const int before = m_saved;
    // Started without waiting for it to finish, since the confirmation has to be clicked from here
    // while the save is still under way.
    launchDetached(form->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
    QTRY_VERIFY(visibleConfirmation());
    visibleConfirmation()->confirmButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_saved, before + 1, 20000);
}

void TestOrderMatrixShipmentSampleBackend::shipmentLowersPendingAndEditGivesBack()
{
    // An open order with two lines of two units or more.
    const LoginProfileLocalModel profile = *AuthController::instance().loginModel()->profile;
    QString orderId;
    // The headers supply only status and id; pending quantities are read from each order's
    // details. The search stops at the first order that fits.
    for (const auto &header : await(m_repository.getOrders({profile, {}, {}})).orders) {
        if (header->orderStatus != OrderStatus::open)
            continue;
        const OrderMatrixOrderRemoteModel order = await(m_repository.getOrderDetails(header->orderId));
        if (order.orderProductList.size() >= 2 && order.orderProductList[0].pendingQty.toInt() >= 2
            && order.orderProductList[1].pendingQty.toInt() >= 2) {
            orderId = header->orderId;
            break;
        }
    }
    QVERIFY(!orderId.isEmpty());
    const OrderMatrixOrderRemoteModel before = await(m_repository.getOrderDetails(orderId));
    // Lines are followed by id from here on, so the later checks don't depend on the order in
    // which the back-end returns them.
    const QString first = before.orderProductList[0].orderProductId;
    const QString second = before.orderProductList[1].orderProductId;
    const int firstPending = before.orderProductList[0].pendingQty.toInt();
    const int secondPending = before.orderProductList[1].pendingQty.toInt();

    // Create Shipment from the order menu: part of two lines, one with serials, one all NA.
    OrderMatrixOrderShipmentAddEditPODataWidget *form = openFromMenu(
        [&] { OrderMatrixOpeners::instance().createShipment(m_window.get(), orderId, [this] { ++m_saved; }); });
    QVERIFY(form);
    OrderMatrixPOShipmentLineList lines = form->state()->products.value();
    QList<quint64> others;
    for (qsizetype i = 2; i < lines.size(); ++i)
        others.append(lines[i]->key);
    if (!others.isEmpty()) {
        // Removal acts on the selection, so the keys must be set before the call. Only the first
        // two lines stay.
        form->state()->selectedRemoveProducts = others;
        form->removeChosenLines();
    }
    // Lines dropped from a shipment that was never saved leave nothing to delete on the back-end,
    // unlike in the edit below.
    QVERIFY(form->deletedProducts().isEmpty());
    form->shipmentNumber()->setText(QStringLiteral("CI-E2E-%1").arg(orderId));
    form->setShipmentDate(QDate::currentDate());
    // Typed as key presses so that the input's own handling runs. The 2 units here match the two
    // serials set below.
    QTest::keyClicks(form->linesTable()->quantityCell(lines[0]->key)->input(), QStringLiteral("2"));
    QTest::keyClicks(form->linesTable()->quantityCell(lines[1]->key)->input(), QStringLiteral("1"));
    lines[0]->serialNumbers = {QStringLiteral("E2E-A"), QStringLiteral("E2E-B")};
    // Entered in lower case; the edit below expects it back as "NA".
    lines[1]->serialNumbers = {QStringLiteral("na")};
    save(form);

    const OrderMatrixOrderRemoteModel shipped = await(m_repository.getOrderDetails(orderId));
    // With 5 and 3 units pending, shipping 2 and 1 leaves 3 and 2.
    QCOMPARE(sampleLine(shipped, first)->pendingQty.toInt(), firstPending - 2);
    QCOMPARE(sampleLine(shipped, second)->pendingQty.toInt(), secondPending - 1);
    QCOMPARE(sampleLine(shipped, first)->productStatus, OrderProductStatusEnum::partial);
    QCOMPARE(shipped.orderDetail->orderStatus, OrderStatus::partial);
    QString shipmentId;
    for (const auto &shipment : shipped.orderShipmentList)
        if (shipment.orderShipmentDetail.orderShipmentNo == QStringLiteral("CI-E2E-%1").arg(orderId))
            shipmentId = shipment.orderShipmentId.value_or(QString());
    QVERIFY(!shipmentId.isEmpty());

    // Edit it from the order menu's "Edit Shipment" (the order's one shipment opens at once): the
    // second line goes through "delete_product" and its units come back.
    bool offeredChoices = false;
    form = openFromMenu([&] {
        launchDetached(OrderMatrixOrderActions::editShipment(
                           m_window.get(), shipped.orderDetail,
                           [&offeredChoices](VDDropDownEntries) { offeredChoices = true; }, [this] { ++m_saved; }),
                       QStringLiteral("test"), QStringLiteral("edit shipment"));
    });
    QVERIFY(!offeredChoices);
    QVERIFY(form);
    QVERIFY(form->isEdit());
    lines = form->state()->products.value();
    QCOMPARE(lines.size(), 2);
    // While editing, the shipment's own units count as available again: with 5 pending at first
    // and 2 shipped, the order shows 3 pending but the editor offers 5.
    QCOMPARE(form->linesTable()->availableText(lines[0]->key), QString::number(firstPending));
    QCOMPARE(lines[1]->serialNumbers, QStringList{"NA"});
    form->state()->selectedRemoveProducts = QList<quint64>{lines[1]->key};
    form->removeChosenLines();
    // This line is already stored, so its removal is recorded for the save to send.
    QCOMPARE(form->deletedProducts().size(), 1);
    save(form);

    const OrderMatrixOrderRemoteModel edited = await(m_repository.getOrderDetails(orderId));
    // Only the removed line recovers: from 5 and 3 at the start, the order now stands at 3 and 3.
    QCOMPARE(sampleLine(edited, first)->pendingQty.toInt(), firstPending - 2);
    QCOMPARE(sampleLine(edited, second)->pendingQty.toInt(), secondPending);
    for (const auto &shipment : edited.orderShipmentList)
        if (shipment.orderShipmentId == shipmentId)
            QCOMPARE(shipment.orderShipmentProductList.size(), 1);

    // The back-end refuses a number another shipment uses, whatever the app checked.
    OrderMatrixSaveShipmentParamsModel taken;
    taken.orderId = orderId;
    taken.orderShipmentNo = QStringLiteral("CI-E2E-%1").arg(orderId);
    taken.orderShipmentDate = QDate::currentDate();
    QVERIFY(TestSupport::failureOf(m_repository.saveShipment(taken)));
}

// The class is declared in a .cpp file, so its generated moc code has to be included here at the
// end.
QTEST_MAIN(TestOrderMatrixShipmentSampleBackend)
#include "test_order_matrix_shipment_sample_backend.moc"

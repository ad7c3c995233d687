// The shipment editor's serial-number editor opened for a line of 5,000 units, and the save
// request of a 500-line shipment with serials, each against a plain Qt baseline in the same run;
// every run prints its ratio.
#include "functions/order_matrix/order_matrix_po_shipment_save_check.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_serial_editor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QStringListModel>

namespace {

// Each benchmark here times two pieces of work per pass with its own QElapsedTimer, sums the
// seconds into ours and baseline, and publishes their quotient as a counter. The time the
// benchmark library reports covers both halves and the clean-up between them, so the counter is
// the figure that compares them. The helpers build their input from fixed numbers, which keeps the
// texts the same from run to run.
constexpr int kSerialUnits = 5000;
constexpr int kRequestLines = 500;
constexpr int kSerialsPerLine = 4;

// Numbers are padded to six digits: a count of 4 from 8 gives SN-000008 to SN-000011.
QStringList benchSerials(int count, int from = 0)
{
    QStringList serials;
    serials.reserve(count);
    for (int i = 0; i < count; ++i)
        serials.append(QStringLiteral("SN-%1").arg(from + i, 6, 10, QLatin1Char('0')));
    return serials;
}

// An order of 500 open lines and a shipment form carrying all of them, four serials each.
OrderMatrixPOShipmentFormValues benchShipmentForm()
{
    OrderMatrixPOShipmentFormValues form;
    auto header = std::make_shared<OrderMatrixOrderDetailsRemoteModel>();
    header->orderId = QStringLiteral("9001");
    header->partnerId = QStringLiteral("12");
    header->partnerType = QStringLiteral("partner");
    header->customerId = QStringLiteral("77");
    header->customType = QStringLiteral("customer");
    header->currency = QStringLiteral("$");
    form.order.orderDetail = header;
    for (int i = 0; i < kRequestLines; ++i) {
        OrderMatrixOrderProductRemoteModel product;
        product.orderProductId = QString::number(50000 + i);
        product.partCode = QStringLiteral("VX-%1").arg(i);
        // Twice the serials of a line: 8 ordered and 8 pending against 4 shipped, so each line
        // stays within its pending quantity.
        product.orderQty = QString::number(kSerialsPerLine * 2);
        product.pendingQty = QString::number(kSerialsPerLine * 2);
        // Prices run from 10.50 to 22.50 and repeat every 13 lines.
        product.unitPrice = QString::number(10.5 + i % 13, 'f', 2);
        form.order.orderProductList.append(product);
        form.lines.append(std::make_shared<OrderMatrixPOShipmentProductDataEntity>(
            product.partCode, product.pendingQty, product.unitPrice, product.orderProductId,
            benchSerials(kSerialsPerLine, i * kSerialsPerLine), std::nullopt, QString::number(kSerialsPerLine)));
    }
    form.shipmentNo = QStringLiteral("CI-2041");
    form.shipmentDate = QDate(2026, 12, 1);
    form.amId = QStringLiteral("3");
    form.discount = QStringLiteral("25");
    form.shipping = QStringLiteral("120");
    form.vat = QStringLiteral("5");
    return form;
}

} // namespace

// From the press of the serial cell until the editor is drawn over the window, against a
// QListView on a QStringListModel of the same 5,000 texts drawn in the same window.
static void BM_OpenSerialEditorFor5000Units(benchmark::State &state)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    // The window's own first show is dealt with here, so that neither half pays for it.
    QCoreApplication::processEvents();
    const QStringList serials = benchSerials(kSerialUnits);
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        // A new line object for each pass, made before the timer starts: its construction is not
        // counted, and no pass sees what an earlier one did to its line.
        auto line = std::make_shared<OrderMatrixPOShipmentProductDataEntity>(
            QStringLiteral("VX-1"), QString::number(kSerialUnits), QStringLiteral("10"), QStringLiteral("1"), serials,
            std::nullopt, QString::number(kSerialUnits));
        QElapsedTimer timer;
        timer.start();
        auto *editor = OrderMatrixPoShipmentProductSerialEditor::open(&window, line);
        // Inside the timed span, since opening alone would leave out the events that lay out and
        // draw the editor.
        QCoreApplication::processEvents();
        ours += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(editor->unitCount());
        editor->closeEditor();
        // processEvents() leaves deferred deletions pending when no event loop is running, so they
        // are sent explicitly; otherwise editors closed with deleteLater() would pile up in the
        // window from pass to pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        // Restarted only after the editor's clean-up, which counts for neither side.
        timer.restart();
        auto *view = new QListView(&window);
        auto *model = new QStringListModel(serials, view);
        view->setModel(model);
        view->setGeometry(window.rect());
        view->show();
        QCoreApplication::processEvents();
        baseline += double(timer.nsecsElapsed()) / 1e9;
        // Takes the model with it, as the view is its parent, and empties the window for the next
        // pass.
        delete view;
        QCoreApplication::processEvents();
    }
    // 30 ms against 20 ms gives 1.5; above 1 the editor is slower than the plain view. 0 stands
    // for no measured baseline.
    state.counters["ratio_vs_qlistview_qstringlistmodel"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_OpenSerialEditorFor5000Units)->Unit(benchmark::kMillisecond);

// The save's checks and its request fields (with "post_data") for 500 lines of four serials,
// against building the same line objects as QJsonObjects and encoding them with QJsonDocument.
static void BM_RequestOf500LineShipment(benchmark::State &state)
{
    const OrderMatrixPOShipmentFormValues form = benchShipmentForm();
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const OrderMatrixPOShipmentSaveCheck check = OrderMatrixPOShipmentSaveChecker::check(form);
        const RequestFields fields = check.request.toMap();
        ours += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(fields);
        // Looked at after the time is taken; a form the checks refuse marks the run as an error,
        // as its ratio would describe other work.
        if (check.gap)
            state.SkipWithError("the bench form does not pass the save checks");

        timer.restart();
        QJsonArray lines;
        for (int i = 0; i < form.lines.size(); ++i) {
            const auto &line = *form.lines.at(i);
            const OrderMatrixOrderProductRemoteModel &product = form.order.orderProductList.at(i);
            // The total uses the constant because each line ships exactly that many units: a price
            // of 10.50 gives 42.
            lines.append(
                QJsonObject{{QStringLiteral("order_product_id"), line.orderProductId},
                            {QStringLiteral("part_code"), line.partcode},
                            {QStringLiteral("order_qty"), product.orderQty},
                            {QStringLiteral("shipment_qty"), line.shipmentQuantity.value_or(QString())},
                            {QStringLiteral("unit_price"), line.price},
                            {QStringLiteral("total_price"), QString::number(line.price.toDouble() * kSerialsPerLine)},
                            {QStringLiteral("serial_no"), line.serialNumbers.join(QLatin1Char(','))}});
        }
        // Encoding to text belongs to the baseline's time, as the request side also produces its
        // encoded product list.
        const QByteArray encoded = QJsonDocument(QJsonObject{{QStringLiteral("order_shipment_product_list"), lines}})
                                       .toJson(QJsonDocument::Compact);
        baseline += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(encoded.size());
    }
    state.counters["ratio_vs_qjsondocument"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_RequestOf500LineShipment)->Unit(benchmark::kMicrosecond);

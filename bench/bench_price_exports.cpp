// The price sections' work for 10,000 products, each against QJsonDocument encoding the same
// rows' texts alone (the baseline, measured in the same run): the export requests of the price
// list, of a download-price stock workbook and of the partner's own list (rows built, written as
// the request's JSON text and put in the form as it is sent); and an accepted stock upload of 10,000 records patched
// into the catalog and stored, against the store writing the same products in one batch.
#include "bench_catalog_products.h"

#include "controllers/download_price/download_price_export_rows.h"
#include "controllers/download_price/download_price_upload_patch.h"
#include "controllers/price_list/price_list_export_rows.h"
#include "controllers/products_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/remote/download_price/download_price_download_file_params_model.h"
#include "data/models/remote/download_price/download_price_upload_product_remote_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_product_params_model.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "platform/http_client.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Each benchmark adds up the time of the app's work and of a baseline within the same loop
// iteration, and divides the sums at the end. The export case converts products from two lists
// kept in static storage, turns them into a request and counts its bytes. The upload case opens a
// store in a temporary folder, patches the catalog round after round through ProductsController,
// and writes each result a second time straight to the store.
constexpr int kExportRows = 10000;

const QList<ProductLocalModelV2> &exportCatalog()
{
    static const QList<ProductLocalModelV2> list = [] {
        QList<ProductLocalModelV2> products = BenchCatalog::products(kExportRows);
        // Every fifth product, from index 0 on, gets an office stock with a thousands comma: 2,000
        // of the 10,000.
        for (qsizetype i = 0; i < products.size(); i += 5)
            products[i].uaeOffice = QStringLiteral("1,200");
        return products;
    }();
    return list;
}

// Built once from exportCatalog(), so both lists hold the same products in the same order. Each
// product must have a price with at least one level and one entry in it, since first() may not be
// called on an empty list.
const QList<PartnerProductLocalModel> &partnerCatalog()
{
    static const QList<PartnerProductLocalModel> list = [] {
        QList<PartnerProductLocalModel> products;
        for (const ProductLocalModelV2 &p : exportCatalog()) {
            PartnerProductLocalModel partner;
            partner.modelId = p.modelId;
            partner.partnerId = QStringLiteral("2001");
            partner.partcode = p.partcode;
            partner.country = QStringLiteral("uae");
            partner.currency = QStringLiteral("usd");
            partner.price = p.priceV2->levelPrice.first().prices.first().l1;
            partner.stock = p.uaeStock;
            partner.category = p.category;
            partner.series = p.subCategory;
            partner.onelineDescription = p.onelineDescription;
            products.append(partner);
        }
        return products;
    }();
    return list;
}

PriceListRowContext exportContext()
{
    PriceListRowContext context;
    context.columns = {{"uae", "AE", {{"usd", "$"}, {"aed", ""}}}};
    return context;
}

// The baseline: the rows' code, description, series, stock and price texts, encoded alone.
QByteArray exportBaseline(const QList<ProductLocalModelV2> &products)
{
    QJsonArray rows;
    for (const ProductLocalModelV2 &p : products)
        rows.append(QJsonObject{{"product_code", p.partcode},
                                {"oneline_des", p.onelineDescription.value_or(QString())},
                                {"series", p.subCategory.value_or(QString())},
                                {"uae_stock", p.uaeStock.value_or(QString())},
                                {"china_stock", p.chinaStock.value_or(QString())},
                                {"price", p.priceV2->levelPrice.first().prices.first().l1.value_or(QString())}});
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// The bytes of the request's form fields, as they are sent.
qsizetype requestBytes(const RequestFields &fields)
{
    HttpForm form;
    fields.addTo(form);
    // Adds up the contents of the parts; their names, headers and separators are not counted.
    qsizetype bytes = 0;
    for (const HttpFormPart &part : form.parts())
        bytes += part.data.size();
    return bytes;
}

// The values are written out because they travel as benchmark arguments and are spelled in the
// argument's name below; changing one means changing both.
enum class ExportKind { priceList = 0, downloadPriceStock = 1, partnerList = 2 };

// Converts the products one by one, lets toMap() produce the request's fields and returns their
// size, so the path from product to form data is timed as a whole. The closing return 0 is reached
// for a value outside the enum.
qsizetype buildExport(ExportKind kind, const PriceListRowContext &context)
{
    switch (kind) {
    case ExportKind::priceList: {
        PriceListDownloadFileParamsModel params;
        params.productList.reserve(kExportRows);
        for (const ProductLocalModelV2 &p : exportCatalog())
            params.productList.append(convertPriceListProductModel(p, context));
        return requestBytes(params.toMap());
    }
    case ExportKind::downloadPriceStock: {
        DownloadPriceDownloadFileParamsModel params;
        params.kind = DownloadPriceDownloadActionType::stock;
        params.productList.reserve(kExportRows);
        for (const ProductLocalModelV2 &p : exportCatalog())
            params.productList.append(convertDownloadPriceProductModel(p, params.kind, context));
        return requestBytes(params.toMap());
    }
    case ExportKind::partnerList: {
        MyPriceListDownloadFileParamsModel params;
        params.productList.reserve(kExportRows);
        for (const PartnerProductLocalModel &p : partnerCatalog())
            params.productList.append(convertPriceListProductModel(p));
        return requestBytes(params.toMap());
    }
    }
    return 0;
}

void BM_ExportRequestAgainstQJsonDocument(benchmark::State &state)
{
    const auto kind = ExportKind(state.range(0));
    // The context and both catalogs are made before the loop. The catalogs are built on first use,
    // and without these calls the first iteration would carry that cost.
    const PriceListRowContext context = exportContext();
    (void)exportCatalog();
    (void)partnerCatalog();
    double ours = 0;
    double baseline = 0;
    qsizetype requestSize = 0;
    qsizetype baselineSize = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        requestSize = buildExport(kind, context);
        benchmark::DoNotOptimize(requestSize);
        ours += double(timer.nsecsElapsed());
        timer.restart();
        // The baseline encodes the product catalog for each of the three kinds, the partner's list
        // included, so their ratios share one yardstick.
        baselineSize = exportBaseline(exportCatalog()).size();
        benchmark::DoNotOptimize(baselineSize);
        baseline += double(timer.nsecsElapsed());
    }
    state.counters["rows"] = kExportRows;
    state.counters["request_bytes"] = double(requestSize);
    state.counters["baseline_bytes"] = double(baselineSize);
    // Both sums cover the same iterations, so their quotient equals that of the averages: 60 ms
    // against 20 ms gives 3. The test avoids a division by zero.
    state.counters["ratio_vs_qjsondocument"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_ExportRequestAgainstQJsonDocument)
    ->ArgName("kind_priceList0_stock1_partner2")
    ->Arg(int(ExportKind::priceList))
    ->Arg(int(ExportKind::downloadPriceStock))
    ->Arg(int(ExportKind::partnerList))
    ->Unit(benchmark::kMillisecond);

// The reply of an accepted stock upload: every product with new figures.
QList<DownloadPriceUploadProductRemoteModel> uploadRecords(int round)
{
    // The figures depend on the round, so that each upload brings new values: round 1 gives stocks
    // 1, 2 and 3 and a quantity of 4, round 2 gives 2, 3, 4 and 5. The identifiers come from the
    // catalog, so each record has its product there.
    QList<DownloadPriceUploadProductRemoteModel> records;
    records.reserve(kExportRows);
    for (const ProductLocalModelV2 &p : exportCatalog()) {
        DownloadPriceUploadProductRemoteModel r;
        r.modelId = p.modelId;
        r.partCode = p.partcode;
        r.chinaStock = QString::number(round);
        r.uaeStock = QString::number(round + 1);
        r.usaStock = QString::number(round + 2);
        r.indiaQty = QString::number(round + 3);
        r.minStock = QStringLiteral("5");
        records.append(r);
    }
    return records;
}

void BM_UploadPatchAndStoreAgainstOneBatch(benchmark::State &state)
{
    // The folder is deleted with this object at the end of the function, after the store has been
    // closed.
    QTemporaryDir folder;
    AppDatabase::load(folder.path());
    const auto store = AppDatabase::instance();
    ProductsController &products = ProductsController::instance();
    // The controller is loaded and then given the full catalog, so the first round already has
    // 10,000 products to patch.
    BenchCatalog::await(products.loadProducts());
    BenchCatalog::await(products.updateProductsData(exportCatalog()));
    double ours = 0;
    double baseline = 0;
    int round = 0;
    for (auto _ : state) {
        // The records are made before the timer starts, so building them is not counted.
        const QList<DownloadPriceUploadProductRemoteModel> records = uploadRecords(++round);
        QElapsedTimer timer;
        timer.start();
        const QList<ProductLocalModelV2> patched =
            patchUploadedProducts(products.products(), records, DownloadPriceUploadActionType::stock);
        BenchCatalog::await(products.updateProductsData(patched));
        ours += double(timer.nsecsElapsed());

        timer.restart();
        // Writes the products just stored once more, in one transaction. The copy shares its data
        // with `patched` until one of them is changed.
        QList<ProductLocalModelV2> batch = patched;
        store->writeTxn([&] { store->collection<ProductLocalModelV2>().putAll(batch); });
        baseline += double(timer.nsecsElapsed());
    }
    // Each write must replace products rather than add them, so after all rounds the count is
    // still 10,000; another count marks the run as failed.
    if (store->collection<ProductLocalModelV2>().count() != kExportRows)
        state.SkipWithError("the store does not hold every product");
    state.counters["records"] = kExportRows;
    state.counters["ratio_vs_one_batch"] = baseline > 0 ? ours / baseline : 0;
    // The controllers go first, while the store is still open; the store is closed before the
    // folder is deleted.
    ControllerRegistry::clear();
    store->close();
}
BENCHMARK(BM_UploadPatchAndStoreAgainstOneBatch)->Unit(benchmark::kMillisecond);

} // namespace

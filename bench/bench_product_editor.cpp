// The product editor's work for 10,000 products: building the rows, and one Update's change tests
// and request lists, each against QJsonDocument encoding the same rows alone; every run prints
// its ratio. A ratio far above 1 for a frame's worth of products means the build moves to a worker.
#include "data/models/entities/app_access_level_entity.h"
#include "widgets/products/edit_vtx_products_widgets/models/edit_product_update_rows.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Builds editor rows for a fixed set of products, changes some of them as a user would, and
// collects the update request from products and rows together. The fixture is made once and is not
// changed, so each iteration starts from fresh rows. The baseline encodes five texts of each
// product right afterwards, and the counter is the quotient of the two summed times.
constexpr int kEditorProducts = 10000;

struct EditorFixture {
    QList<ProductLocalModelV2> products;
    AppAccessLevelEntity access;
    EditorFixture()
    {
        access.priceColumns = {{"uae", "AE", {{"usd", "$"}, {"aed", ""}}},
                               {"china", "CN", {{"rmb", "\u00a5"}}},
                               {"india", "IN", {{"inr", "\u20b9"}}}};
        // The grid follows the columns above: two flags for the two currencies of the first, one
        // each for the other two. The two lists have to be changed together.
        access.priceGrid = {{true, true}, {true}, {true}};
        for (int i = 0; i < kEditorProducts; ++i) {
            ProductLocalModelV2 p;
            p.modelId = QStringLiteral("m%1").arg(i);
            p.partcode = QStringLiteral("VS-%1").arg(i);
            p.chinaStock = QString::number(i % 500);
            p.uaeOffice = QStringLiteral("1,200");
            p.transitToUaeETA = QStringLiteral("Jan 5, 2027 | Feb 1, 2027");
            p.cartonQty = QString::number(10 + i % 7);
            p.cartonWeight = QStringLiteral("12.345");
            ProductPriceV2LocalModel price;
            ProductLevelPriceLocalModel uae{{}, "uae", "AE", {}};
            // Prices run from 100.50 to 189.50: product 95 gets 100 + 5, so "105.50". Just the uae
            // level is filled, though the access lists three regions.
            uae.prices.append({{}, "usd", "$", QString::number(100 + i % 90) + ".50", "95", "90", "120", "5"});
            price.levelPrice = {uae};
            p.priceV2 = price;
            products.append(p);
        }
    }
};

const EditorFixture &editorFixture()
{
    static const EditorFixture f;
    return f;
}

// The baseline: the same products' editable texts, encoded with QJsonDocument alone.
QByteArray editorBaseline(const QList<ProductLocalModelV2> &products)
{
    QJsonArray list;
    for (const ProductLocalModelV2 &p : products)
        list.append(QJsonObject{{"product_code", p.partcode},
                                {"china_stock", p.chinaStock.value_or(QString())},
                                {"uae_office", p.uaeOffice.value_or(QString())},
                                {"carton_qty", p.cartonQty.value_or(QString())},
                                {"incoming_uae_eta", p.transitToUaeETA.value_or(QString())}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

void BM_BuildRowsAndUpdate(benchmark::State &state)
{
    // Taking the fixture here keeps its building out of the timed part.
    const EditorFixture &f = editorFixture();
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QList<ProductDataUpdateModel> rows;
        rows.reserve(f.products.size());
        for (const ProductLocalModelV2 &p : f.products)
            rows.append(EditProductUpdateRows::getProductDataUpdateModel(p, f.access));
        // Changes every third row, 3,334 of the 10,000. The products hold quantities from 10 to
        // 16, so 99 differs from each of them and is a real change.
        for (qsizetype i = 0; i < rows.size(); i += 3)
            rows[i].cartonQty = QStringLiteral("99");
        // The rows were appended in the order of the products, so entry i of both lists is the
        // same product.
        const EditProductUpdateRequest request =
            EditProductUpdateRows::collect(f.products, rows, QStringLiteral("100"));
        const QString json = priceListRowsJson(request.cartonRows);
        benchmark::DoNotOptimize(json.size());
        ours += double(timer.nsecsElapsed()) / 1e9;

        timer.restart();
        benchmark::DoNotOptimize(editorBaseline(f.products).size());
        baseline += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["ratio_vs_qjsondocument"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_BuildRowsAndUpdate)->Unit(benchmark::kMillisecond);

} // namespace

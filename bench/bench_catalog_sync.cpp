// A full catalog sync of 10,000 products from one recorded product-list reply: read the reply
// straight into the wire records (the app's one-pass reader), then set them up as the app's
// regular run does (CatalogSetupPipeline: places and ids given out in catalog order, parts
// converted and encoded side by side while the store's worker thread writes the parts before them
// in one transaction, the work items queued and the in-memory catalog made of the encoded bytes)
// into the app's object database in a temporary folder. Timed from the reply's bytes to the
// records stored and the catalog built; prints the time ratio against QJsonDocument parsing the
// same reply alone, and the reading's and the set-up's shares. The checkpoint that the batch's
// commit queues on the worker thread runs after the sync and is timed apart, outside the ratio.
#include "controllers/catalog/catalog_setup_pipeline.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_list_reply_reader.h"
#include "data/models/remote/catalog/products_list_remote_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThreadPool>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int productCount = 10000;

// One product as the back-end sends it; the generator varies names, stock, prices and order.
constexpr const char *productTemplate = R"({"oneline_description":"Managed Switch, 24 gigabit ports","model_id":"",
"product_id":"","partcode":"","category":"","sub_category":"","sub_sub_category":null,"china_stock":"40",
"uae_stock":"25","usa_stock":"5","india_qty":"12","min_stock":"10","image":"",
"hardware_specification":"[\"24 ports\", \"Fanless\", \"Power: 25 W\"]",
"filter":{"id":"1","part_code":"","category":"Switch","display_category":"","model_id":"","type":"Managed",
"poe":"No","series":"","speed":[{"speed":"1G"},{"speed":"10G"}],"distance":null,"port":"24","power_budget":null,
"downlink":null,"uplink":"2","priority":"","status":"1"},"document_details":{"datasheet":true},"status":"1",
"china_stock_updated_by":"stock-bot","uae_stock_updated_by":"stock-bot","china_stock_updated_on":"2026-01-04",
"uae_stock_updated_on":"2026-01-04","main_category_priority":"1","new_category_priority":"1","transit_to_uae":"3",
"transit_to_cn":"0","transit_to_usa":"0","transit_to_in":"1","software_specification":[{"id":"1",
"main_category":"Switches","series":"Managed","type":"heading2","data":"Management","sequence":"1"},{"id":"2",
"main_category":"Switches","series":"Managed","type":"points","data":"[\"Web interface\", \"Command line\"]",
"sequence":"2"}],"favourite":"0","rating":"4","uae_stock_color":"#00D748","china_stock_color":"#00D748",
"transit_to_uae_color":"#FFCA00","transit_to_cn_color":"#9B9BAF","total_uae_stock_color":"#00D748",
"total_china_stock_color":"#00D748","stock_color":{"stockColorId":"1","model_id":"","partCode":"","blue":"0",
"yellow":"20","green":"50","orange":"10","red":"5","gray":"0","updatedAt":"2026-01-04","updatedBy":"stock-bot"},
"carton_qty":"4","carton_weight":"6.5","hotsell":"1","uae_office":"1","uae_wh":"10",
"transit_to_uae_eta":"2026-02-10","transit_to_cn_eta":null,"product_weight":"1.20",
"price_v2":{"level_price":[{"country":"uae","iso2":"AE","prices":[{"currency":"usd","symbol":"$","L1":"",
"L2":"","L3":"","gpl":"","discount":"5"},{"currency":"aed","symbol":"AED","L1":"","L2":"","L3":"","gpl":"",
"discount":"5"}]},{"country":"india","iso2":"IN","prices":[{"currency":"inr","symbol":"INR","L1":"","L2":"",
"L3":null,"gpl":"","discount":"3"}]}],"volume_price":{"v1":"10","v2":"50","v3":"100"}},
"india_stock_color":"#00D748","transit_to_in_eta":"2026-02-20","transit_to_in_color":"#FFCA00",
"product_history":[{"product_name":"previous model"}]})";

// Product i takes the entry at i modulo the list's length, so each category gets 1,000 of the
// 10,000 products. The same list supplies the reply's filter values.
const char *const categories[] = {"Switches",  "Routers",      "Access Points", "Cameras", "Recorders",
                                  "Firewalls", "Transceivers", "Controllers",   "Power",   "Accessories"};
// Taken from the array's size, so a category can be added without changing a second number.
constexpr int categoryCount = int(sizeof(categories) / sizeof(categories[0]));

// Works on its own copy of the price entry and returns it; the caller has to store the result. A
// base of 100 gives L1 100.00, L2 95.00, L3 90.00 and gpl 120.00, all as text with two decimals.
QJsonObject withPrices(QJsonObject price, double base)
{
    price[QStringLiteral("L1")] = QString::number(base, 'f', 2);
    price[QStringLiteral("L2")] = QString::number(base * 0.95, 'f', 2);
    // A null L3, as in the template's inr entry, stays null, so the reader meets both a text and a
    // null in this field.
    if (!price.value(QStringLiteral("L3")).isNull())
        price[QStringLiteral("L3")] = QString::number(base * 0.9, 'f', 2);
    price[QStringLiteral("gpl")] = QString::number(base * 1.2, 'f', 2);
    return price;
}

// Starts from the parsed template and overwrites only the fields that vary. Index 12 gives
// category Access Points, Access Points Series 6, model vx-00012, product id 100012 and 8 ports.
// Nothing is random, so the same index gives the same product each time.
QJsonObject product(const QJsonObject &shape, int i)
{
    const QString category = QString::fromLatin1(categories[i % categoryCount]);
    const QString series = QStringLiteral("%1 Series %2").arg(category).arg(i % 7 + 1);
    const QString modelId = QStringLiteral("vx-%1").arg(i, 5, 10, QLatin1Char('0'));
    const QString partcode = modelId.toUpper();
    QJsonObject p = shape;
    p[QStringLiteral("model_id")] = modelId;
    p[QStringLiteral("product_id")] = QString::number(100000 + i);
    p[QStringLiteral("partcode")] = partcode;
    // The shift gives 8, 16 or 32 ports in turn.
    p[QStringLiteral("oneline_description")] =
        QStringLiteral("%1 %2, %3 ports").arg(series, partcode).arg(8 << (i % 3));
    p[QStringLiteral("category")] = category;
    p[QStringLiteral("sub_category")] = series;
    p[QStringLiteral("image")] = QStringLiteral("/media/products/%1/%2.png").arg(category.toLower(), modelId);
    // The factors 7 and 13 make the two stocks move at different steps: product 50 has 50 here
    // (350 % 300) and 150 in the next field.
    p[QStringLiteral("uae_stock")] = QString::number((i * 7) % 300);
    p[QStringLiteral("china_stock")] = QString::number((i * 13) % 500);

    // toObject() returns a copy, so changes to the filter reach the product only when it is put
    // back below. The stock colours and the prices follow the same pattern.
    QJsonObject filter = p.value(QStringLiteral("filter")).toObject();
    filter[QStringLiteral("part_code")] = partcode;
    filter[QStringLiteral("model_id")] = modelId;
    filter[QStringLiteral("display_category")] = category;
    filter[QStringLiteral("series")] = series;
    // Reversed order, so that sorting by priority has real work.
    filter[QStringLiteral("priority")] =
        QStringLiteral("%1.%2.%3").arg(i % categoryCount + 1).arg(i % 7 + 1).arg(productCount - i);
    p[QStringLiteral("filter")] = filter;

    QJsonObject colour = p.value(QStringLiteral("stock_color")).toObject();
    colour[QStringLiteral("model_id")] = modelId;
    colour[QStringLiteral("partCode")] = partcode;
    p[QStringLiteral("stock_color")] = colour;

    QJsonObject priceV2 = p.value(QStringLiteral("price_v2")).toObject();
    QJsonArray levels = priceV2.value(QStringLiteral("level_price")).toArray();
    // Runs from 50 to 1047.50 in steps of 2.50 and starts over every 400 products.
    const double base = 50.0 + (i % 400) * 2.5;
    for (qsizetype l = 0; l < levels.size(); ++l) {
        QJsonObject level = levels.at(l).toObject();
        QJsonArray prices = level.value(QStringLiteral("prices")).toArray();
        // The factor makes each currency's prices differ: 1 for usd and 4 for aed in the first
        // level, 41 for inr in the second. Product 0 therefore gets an L1 of 50.00, 200.00 and
        // 2050.00.
        for (qsizetype c = 0; c < prices.size(); ++c)
            prices[c] = withPrices(prices.at(c).toObject(), base * double(l * 40 + c * 3 + 1));
        // The copies go back from the inside out: prices into the level, the level into the list,
        // the list into the price object and that into the product. Leaving out one step would
        // lose the new prices.
        level[QStringLiteral("prices")] = prices;
        levels[l] = level;
    }
    priceV2[QStringLiteral("level_price")] = levels;
    p[QStringLiteral("price_v2")] = priceV2;
    return p;
}

// The recorded reply: the same bytes for every run of the benchmark.
QByteArray recordedReply()
{
    // The template is parsed once; each product then changes its own copy, and Qt's implicit
    // sharing leaves the shape itself as it was.
    const QJsonObject shape = QJsonDocument::fromJson(QByteArray(productTemplate)).object();
    QJsonArray list;
    for (int i = 0; i < productCount; ++i)
        list.append(product(shape, i));
    QJsonObject facets;
    for (const char *category : categories) {
        QJsonObject entry;
        entry[QStringLiteral("display_category")] = QJsonArray{QString::fromLatin1(category)};
        entry[QStringLiteral("type")] = QJsonArray{QStringLiteral("Managed")};
        entry[QStringLiteral("port")] = QJsonArray{QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")};
        // Keyed by the category's name in small letters, such as access points, while the entry
        // keeps the display spelling.
        facets[QString::fromLatin1(category).toLower()] = entry;
    }
    QJsonObject reply;
    reply[QStringLiteral("status")] = QStringLiteral("1");
    reply[QStringLiteral("message")] = QStringLiteral("Success");
    reply[QStringLiteral("product_list")] = list;
    reply[QStringLiteral("global_currency_rate")] = QJsonObject{{QStringLiteral("aed_rate"), QStringLiteral("3.6725")},
                                                                {QStringLiteral("rmb_rate"), QStringLiteral("7.10")}};
    reply[QStringLiteral("filter_values")] = QJsonObject{{QStringLiteral("category_param"), facets}};
    // Compact output has no spaces or line breaks between values, so the parsers' time goes to
    // content. QJsonObject keeps its keys sorted, so the fields come in that order and not in the
    // template's.
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Each run goes through four separately timed steps on the same bytes: reading the reply, the
// set-up, waiting for the checkpoint, and the QJsonDocument parse used as the yardstick. The sums
// are kept in seconds and turned into means after the loop.
void BM_FullSyncAgainstQJsonParse(benchmark::State &state)
{
    // Declared before the store's handle, so the folder is removed only after the handle is gone.
    QTemporaryDir folder;
    AppDatabase::load(folder.path());
    const auto store = AppDatabase::instance();
    const QString dataFolder = folder.path();
    const QString webBase = QStringLiteral("http://127.0.0.1:8080/files");
    // Made once before the loop, so that generating the reply is in none of the timings.
    const QByteArray reply = recordedReply();

    double parse = 0, setup = 0, checkpoint = 0, qjson = 0;
    // Both counts are overwritten in each run, so the check after the loop sees the last one.
    qsizetype stored = 0;
    qsizetype shown = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const ProductsListRemoteModel list = ProductListReplyReader::read(reply);
        parse += secondsSince(start);

        start = Clock::now();
        // The clock is already running: filling the input counts as part of the set-up.
        CatalogSetupPipeline::Input input;
        CatalogSetupPipeline::ProductSetup each;
        each.flags.hasDatasheet = true;
        each.due = true;
        input.products = list.products;
        // One setup for each product, matched by position, so the list must be as long as the
        // product list. All products share the same values here.
        input.setups = QList<CatalogSetupPipeline::ProductSetup>(list.products.size(), each);
        input.queues = true;
        input.dataFolder = dataFolder;
        input.webBaseUrl = webBase;
        const QDateTime now = QDateTime::currentDateTime();
        // The same moment and clock reading, but with a fixed offset from UTC in place of the
        // local time zone; Qt's ISO text then includes the offset, which it leaves out for plain
        // local time.
        input.builtAt = now.toOffsetFromUtc(now.offsetFromUtc());
        CatalogSetupPipeline::Outcome outcome;
        try {
            // Blocks until the coroutine ends while still running an event loop, and rethrows its
            // exception here. The input is moved in and must not be read afterwards.
            outcome = QCoro::waitFor(CatalogSetupPipeline::run(store, std::move(input)));
        } catch (const std::exception &error) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break after it.
            state.SkipWithError(error.what());
            break;
        }
        setup += secondsSince(start);
        // A batch that was not stored counts as 0, even when the in-memory catalog was built, so
        // the check after the loop reports it.
        stored = outcome.stored ? outcome.catalog.size() : 0;
        shown = outcome.catalog.size();
        benchmark::DoNotOptimize(outcome.queue.size());

        start = Clock::now();
        // Besides timing the checkpoint, this wait keeps it from running alongside the
        // QJsonDocument parse or the next run's sync, which would distort both.
        ObjectStore::workerThread().waitForDone();
        checkpoint += secondsSince(start);

        start = Clock::now();
        const QJsonDocument document = QJsonDocument::fromJson(reply);
        // Using the parsed document's size stops the compiler from dropping the parse as unused
        // work.
        benchmark::DoNotOptimize(document.object().size());
        qjson += secondsSince(start);
    }
    // Guards the figures against a sync that was fast because it did less. The store's own count
    // must be 10,000 after five syncs of the same products, so records that piled up from run to
    // run would fail the check too.
    if (stored != productCount || shown != productCount
        || store->collection<ProductLocalModelV2>().count() != productCount)
        state.SkipWithError("the store or the catalog does not hold every product");

    // The checkpoint is left out on purpose and has its own counter.
    const double sync = parse + setup;
    const double runs = double(state.iterations());
    state.counters["reply_MB"] = double(reply.size()) / 1e6;
    state.counters["sync_ms"] = 1e3 * sync / runs;
    state.counters["qjson_parse_ms"] = 1e3 * qjson / runs;
    // Sums over the same runs, so no division by their number is needed. The lower bound avoids
    // dividing by zero when no parse was timed.
    state.counters["sync_vs_qjson_parse_time_ratio"] = sync / qMax(qjson, 1e-9);
    // The reading and set-up shares add up to 1, as the sync time is exactly their sum.
    state.counters["read_share"] = parse / sync;
    state.counters["setup_share"] = setup / sync;
    state.counters["checkpoint_after_ms"] = 1e3 * checkpoint / runs;
    std::printf("full sync of %d products (stored and the catalog built): %.1f ms per run; QJsonDocument parse of "
                "the same %.1f MB reply: %.1f ms; ratio %.2f (decode+read %.0f%%, set-up pipeline %.0f%%); "
                "checkpoint after it on the worker thread: %.1f ms\n",
                productCount, 1e3 * sync / runs, double(reply.size()) / 1e6, 1e3 * qjson / runs,
                sync / qMax(qjson, 1e-9), 100 * parse / sync, 100 * setup / sync, 1e3 * checkpoint / runs);
    // Closed while its folder still exists; the folder is deleted when the function returns.
    store->close();
}

} // namespace

// Without manual time, the library's own figure covers the whole loop body, including the
// checkpoint and the QJsonDocument parse. The time of the sync alone is in the sync_ms counter.
BENCHMARK(BM_FullSyncAgainstQJsonParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke of the app-wide search: every area's hits and counts for one- to three-letter
// queries over 10,000 catalog products, 2,000 partner products, 1,500 gallery images, 150 videos,
// 5,000 orders, 1,000 own orders and 5,000 quotes, against a plain substring scan of the same
// folded texts. The ratio is printed; the goal is within 2x, well under a 60 Hz frame.
#include "bench_main.h"
#include "controllers/gallery_controller.h"
#include "controllers/global_search/global_search_index.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/products_controller.h"
#include "data/store/app_database.h"
#include "functions/global_search/global_search_matrix_rows.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// Sizes of the sample data fillSearchSources builds. The image count is the sum over six gallery
// lists, each given 1500 / 6 = 250 images, so it should stay a multiple of 6 or the division drops
// the rest.
constexpr int kSearchProducts = 10000;
constexpr int kSearchPartnerProducts = 2000;
constexpr int kSearchImages = 1500;
constexpr int kSearchVideos = 150;
constexpr int kSearchOrders = 5000;
constexpr int kSearchOwnOrders = 1000;
constexpr int kSearchQuotes = 5000;
// Each group of three grows by one letter, as a word does while it is typed. searchMeanMs divides
// by the length of this list, so it must not be empty.
const QStringList kSearchQueries{"v", "vx", "vx-", "s", "sw", "swi", "1", "12", "125"};

using SearchClock = std::chrono::steady_clock;

// The order and quote rows have no controller here: fillSearchSources appends them to this list
// and searchAllAreas walks it. Filling twice would double the rows, and with them the measured
// work.
QList<GlobalSearchMatrixRow> &searchMatrixRows()
{
    static QList<GlobalSearchMatrixRow> rows;
    return rows;
}

// Every folded text the areas look at, for the baseline scan.
QStringList &searchFoldedTexts()
{
    static QStringList texts;
    return texts;
}

// Feeds both sides of the comparison in step: what goes to a controller or to the matrix rows is
// also folded into the baseline's texts. A searched field added on one side alone would skew the
// printed ratio.
void fillSearchSources()
{
    QStringList &texts = searchFoldedTexts();
    QList<ProductLocalModelV2> products;
    products.reserve(kSearchProducts);
    for (int i = 0; i < kSearchProducts; ++i) {
        ProductLocalModelV2 p;
        p.modelId = QStringLiteral("m%1").arg(i);
        // Zero-padded to five digits: i = 125 gives VX-00125, which the digit queries can find as
        // well as the letter ones.
        p.partcode = QStringLiteral("VX-%1").arg(i, 5, 10, QLatin1Char('0'));
        // For i = 125 this reads "Managed switch with 13 ports for Café 28": 8 + 125 % 40 = 13 and
        // 125 % 97 = 28. The port numbers run from 8 to 47.
        p.onelineDescription = QStringLiteral("Managed switch with %1 ports for Café %2").arg(8 + i % 40).arg(i % 97);
        // True for i = 0, 3, 6 and so on, 3,334 of the 10,000 products.
        p.hasDatasheet = i % 3 == 0;
        products.append(p);
        texts << GlobalSearchIndex::fold(p.partcode) << GlobalSearchIndex::fold(*p.onelineDescription);
    }
    ProductsController::instance().setProducts(ProductsCatalogMap(products));
    QList<PartnerProductLocalModel> partner;
    for (int i = 0; i < kSearchPartnerProducts; ++i) {
        PartnerProductLocalModel p;
        p.modelId = QStringLiteral("p%1").arg(i);
        p.partcode = QStringLiteral("PX-%1").arg(i);
        p.onelineDescription = QStringLiteral("Partner switch %1").arg(i);
        partner.append(p);
        texts << GlobalSearchIndex::fold(p.partcode) << GlobalSearchIndex::fold(*p.onelineDescription);
    }
    MyPriceListController::instance().setProducts(MyPriceListController::mapOf(partner));
    QList<GalleryImageLocalModelV2> images;
    for (int i = 0; i < kSearchImages / 6; ++i) {
        GalleryImageLocalModelV2 image;
        image.partCode = QStringLiteral("VX-%1").arg(i);
        image.series = QStringLiteral("Series %1").arg(i % 9);
        image.filterType = QStringLiteral("Switch");
        image.category = QStringLiteral("switches");
        images.append(image);
        // Six copies of each image's four texts, because the same images go into six lists and
        // searchAllAreas searches every list: 250 * 6 * 4 = 6,000 texts for the baseline.
        for (int k = 0; k < 6; ++k)
            texts << GlobalSearchIndex::fold(*image.partCode) << GlobalSearchIndex::fold(*image.series)
                  << GlobalSearchIndex::fold(*image.filterType) << GlobalSearchIndex::fold(*image.category);
    }
    GalleryController &gallery = GalleryController::instance();
    gallery.setPptList(images);
    gallery.setRealImagesList(images);
    gallery.setECommerceList(images);
    gallery.setWhatsAppList(images);
    gallery.setSocialMediaList(images);
    gallery.setEmailerList(images);
    QList<GalleryVideoLocalModelV2> videos;
    for (int i = 0; i < kSearchVideos; ++i) {
        GalleryVideoLocalModelV2 video;
        video.title = QStringLiteral("Switch setup %1").arg(i);
        video.description = QStringLiteral("How to configure VX-%1").arg(i);
        videos.append(video);
        texts << GlobalSearchIndex::fold(*video.title) << GlobalSearchIndex::fold(*video.description);
    }
    gallery.setVideosList(videos);
    QList<GlobalSearchMatrixRow> &rows = searchMatrixRows();
    // Orders and own orders share one loop and one row shape, 6,000 rows in all, since the
    // matching work is the same for both.
    for (int i = 0; i < kSearchOrders + kSearchOwnOrders; ++i) {
        OrderMatrixOrderDetailsRemoteModel order;
        order.orderId = QString::number(i);
        order.orderNo = QStringLiteral("SO-%1").arg(i, 6, 10, QLatin1Char('0'));
        // The company and the buyer's address both use i % 300, so they stay paired, and each pair
        // recurs on 20 of the 6,000 orders.
        order.companyName = QStringLiteral("Café Net %1 Trading").arg(i % 300);
        order.country = QStringLiteral("Kenya");
        order.emailTo = QStringLiteral("buyer%1@example.test").arg(i % 300);
        order.emailCc = QStringLiteral("a@example.test; b@example.test, c@example.test");
        order.billingAddress = QStringLiteral("%1 Moi Avenue, Nairobi").arg(i % 50);
        order.orderRemark = QStringLiteral("Deliver by sea");
        order.currency = QStringLiteral("usd");
        order.grandTotal = QStringLiteral("%1.00").arg(1000 + i * 7);
        // Spread day by day over 2025 and then round again: i = 364 falls on 31 December, i = 365
        // back on 1 January.
        order.createdAt = QDateTime(QDate(2025, 1, 1).addDays(i % 365), QTime(9, 0));
        rows.append(GlobalSearchMatrixRows::ofOrder(order, QStringLiteral("Amara Diallo")));
    }
    for (int i = 0; i < kSearchQuotes; ++i) {
        QuoteMatrixQuoteRemoteModel quote;
        quote.quoteNo = QStringLiteral("Q-%1").arg(50001 + i);
        quote.country = QStringLiteral("India");
        quote.totalPrice = QStringLiteral("%1.50").arg(500 + i);
        quote.email1 = QStringLiteral("client%1@example.test").arg(i % 200);
        QuoteMatrixQuoteCustomerRemoteModel customer;
        customer.name = QStringLiteral("Zenith %1 Systems").arg(i % 200);
        quote.customer = customer;
        rows.append(GlobalSearchMatrixRows::ofQuote(quote));
    }
    // Reuses the text each row already carries, so the baseline reads exactly what the rows hold.
    // An empty total is left out, as it would only add a test that no non-empty query can pass.
    for (const GlobalSearchMatrixRow &row : std::as_const(rows)) {
        texts << row.folded;
        if (!row.foldedTotal.isEmpty())
            texts << row.foldedTotal;
    }
}

// Every area's hits for one query, as the areas compute them on a keystroke.
int searchAllAreas(const QString &query)
{
    GlobalSearchIndex &index = GlobalSearchIndex::instance();
    const QString folded = GlobalSearchIndex::fold(query);
    int hits = 0;
    // Each kind of match is a separate pass over the catalog index, so one product can count
    // several times. The sum is a measure of work done, not of distinct results, and need not
    // equal the baseline's count.
    for (GlobalSearchCatalogMatch match :
         {GlobalSearchCatalogMatch::codeOrDescription, GlobalSearchCatalogMatch::priceList,
          GlobalSearchCatalogMatch::documents, GlobalSearchCatalogMatch::favourites})
        hits += int(index.catalogHits(folded, match).size());
    hits += int(index.partnerHits(folded).size());
    hits += int(index.videoHits(folded).size());
    for (GlobalSearchImageList list :
         {GlobalSearchImageList::ppt, GlobalSearchImageList::realImages, GlobalSearchImageList::eCommerce,
          GlobalSearchImageList::whatsApp, GlobalSearchImageList::socialMedia, GlobalSearchImageList::emailer})
        hits += int(index.imageHits(list, folded).size());
    // Takes the query as typed, not the folded form used above, and is prepared once for all
    // 11,000 rows rather than once per row.
    const GlobalSearchMatrixQuery matrixQuery = GlobalSearchMatrixRows::query(query);
    for (const GlobalSearchMatrixRow &row : std::as_const(searchMatrixRows()))
        hits += GlobalSearchMatrixRows::matches(row, matrixQuery) ? 1 : 0;
    return hits;
}

// The baseline: one plain substring test per folded text.
int scanFoldedTexts(const QString &query)
{
    const QString folded = GlobalSearchIndex::fold(query);
    int hits = 0;
    for (const QString &text : std::as_const(searchFoldedTexts()))
        hits += text.contains(folded) ? 1 : 0;
    return hits;
}

// Times one pass over all nine queries and returns the mean for one, in milliseconds. The hits are
// summed and handed to DoNotOptimize so that the compiler cannot drop the searches as unused work.
double searchMeanMs(const std::function<int(const QString &)> &run)
{
    const auto start = SearchClock::now();
    int sink = 0;
    for (const QString &query : kSearchQueries)
        sink += run(query);
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::milli>(SearchClock::now() - start).count() / kSearchQueries.size();
}

void BM_GlobalSearchKeystroke(benchmark::State &state)
{
    // The first query folds the sources; a keystroke afterwards only scans.
    searchAllAreas(QStringLiteral("v"));
    // Both are overwritten on each iteration, so the line printed at the end shows the last
    // iteration, not an average over the three.
    double search = 0;
    double scan = 0;
    for (auto _ : state) {
        search = searchMeanMs(searchAllAreas);
        scan = searchMeanMs(scanFoldedTexts);
        // Seconds are expected here, hence the division. Only the search is reported as the
        // iteration's time; the baseline scan runs in the same loop but stays out of it.
        state.SetIterationTime(search / 1000.0);
    }
    std::printf("global search keystroke: %.2f ms per query, plain scan of the folded texts %.2f ms (%.2f x)\n", search,
                scan, scan > 0 ? search / scan : 0.0);
}
BENCHMARK(BM_GlobalSearchKeystroke)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The order matters: the database is loaded first, then events are processed until the products
// controller has finished its initial load, and only then is the sample data set, so that a late
// load cannot replace it.
const BenchPreparation prepareGlobalSearch([] {
    // Static, so that the folder outlasts this function: the database opened in it is still in use
    // while the benchmark runs.
    static QTemporaryDir data;
    AppDatabase::load(data.path());
    while (!ProductsController::instance().isInitiallyLoaded())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    fillSearchSources();
});

} // namespace

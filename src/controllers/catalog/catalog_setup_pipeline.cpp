#include "catalog_setup_pipeline.h"

#include "core/app_workers.h"
#include "core/worker_release.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/local/catalog/catalog_path_resolver.h"
#include "data/store/object_store.h"
#include "data/store/store_queue.h"
#include "core/parallel_parts.h"
#include "functions/product_priority_order.h"

#include <QFuture>
#include <QPromise>
#include <QHash>
#include <QSet>
#include <QScopeGuard>
#include <QThreadPool>

#include <QCoroFuture>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using CatalogSetupPipeline::Input;
using CatalogSetupPipeline::Outcome;

// Places of the catalog one part converts and encodes: enough that a part outweighs its
// hand-over, few enough that the last one is short. The first part is shorter still, so that the
// writer has it soon.
constexpr qsizetype placesPerPart = 256;
constexpr qsizetype placesOfFirstPart = 32;
// Places of its own part the writer converts between two looks at whether the part it is to put
// next is ready: a few hundredths of a millisecond.
constexpr qsizetype placesPerOwnStep = 2;

// The number of parts of a catalog of `places` places, and where part k begins.
qsizetype partCount(qsizetype places)
{
    return places <= placesOfFirstPart ? qMin<qsizetype>(places, 1)
                                       : 1 + (places - placesOfFirstPart + placesPerPart - 1) / placesPerPart;
}
qsizetype partStart(qsizetype k)
{
    return k == 0 ? 0 : placesOfFirstPart + (k - 1) * placesPerPart;
}

// One place of the new catalog: a fetched product (its position in the reply) or a product of the
// shown catalog (its position there).
struct Place {
    qsizetype fetched = -1;
    qsizetype shown = -1;
};

// The catalog's places in catalog order, one per model id, and the fetched products that take no
// place (a blank model id, or a later product of its model id took its place): those are converted
// and queued all the same.
struct Plan {
    QList<Place> places;
    QList<qsizetype> unplaced;
};

std::string setupFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return error.what();
    } catch (...) {
        return "A fetched product could not be set up";
    }
}

// Empty or white space alone, as trimming finds it, without making the trimmed text.
bool blank(const QString &modelId)
{
    return std::all_of(modelId.cbegin(), modelId.cend(), [](QChar c) { return c.isSpace(); });
}

// Fetched products whose places are looked at in one part at least: enough that a part outweighs
// its hand-over to a thread.
constexpr qsizetype smallestLookPart = 1024;

Plan planOf(const Input &in)
{
    const QStringList shownKeys = in.shown.keys();
    const QList<int> priorityField{ProductFilterLocalModel::storeSchema().propertyId(u"priority")};
    QList<Place> merged;
    merged.reserve(shownKeys.size() + in.products.size());
    // The texts the views below point into.
    QStringList shownPriorities;
    QList<QStringView> priorities;
    priorities.reserve(shownKeys.size() + in.products.size());
    Plan plan;
    for (qsizetype j = 0; j < shownKeys.size(); ++j) {
        if (in.replaced.contains(shownKeys.at(j)) || blank(shownKeys.at(j)))
            continue;
        const std::optional<ProductFilterLocalModel> filter = in.shown.filterOnly(j, priorityField);
        shownPriorities.append(filter && filter->priority ? *filter->priority : QStringLiteral("0"));
        merged.append({-1, j});
    }
    for (const QString &priority : std::as_const(shownPriorities))
        priorities.append(priority);
    // Whether each fetched product takes a place, and its priority, looked at in parts side by
    // side: each product is a large record of its own, and reaching into ten thousand of them one
    // after the other mostly waits for memory.
    const qsizetype fetchedCount = in.products.size();
    std::vector<char> placeable(static_cast<size_t>(fetchedCount), 0);
    QList<QStringView> fetchedPriorities(fetchedCount);
    QStringView *const priorityOf = fetchedPriorities.data();
    ParallelParts::run(fetchedCount, smallestLookPart, [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            const ProductRemoteModel &product = in.products.at(i);
            placeable[size_t(i)] = !blank(product.modelId);
            priorityOf[i] =
                product.filter && product.filter->priority ? QStringView(*product.filter->priority) : QStringView(u"0");
        }
        return true;
    });
    for (qsizetype i = 0; i < fetchedCount; ++i) {
        if (!placeable[size_t(i)]) {
            plan.unplaced.append(i);
            continue;
        }
        merged.append({i, -1});
        priorities.append(priorityOf[i]);
    }
    const auto modelIdOf = [&](const Place &place) -> const QString & {
        return place.fetched >= 0 ? in.products.at(place.fetched).modelId : shownKeys.at(place.shown);
    };
    // The model ids that occur more than once are found beside the sort, so that placing the
    // sorted products looks up only those.
    QFuture<QSet<QString>> repeating = AppWorkers::run([&merged, &modelIdOf] {
        QSet<QString> seen;
        QSet<QString> repeated;
        seen.reserve(merged.size());
        for (const Place &place : merged) {
            const QString &modelId = modelIdOf(place);
            const qsizetype before = seen.size();
            seen.insert(modelId);
            if (seen.size() == before)
                repeated.insert(modelId);
        }
        return repeated;
    });
    const QList<qsizetype> order = ProductPriorityOrder::orderOfPriorities(priorities);
    const QSet<QString> repeated = repeating.result();
    QHash<QString, qsizetype> placeOf;
    plan.places.reserve(merged.size());
    for (const qsizetype position : order) {
        const Place &place = merged.at(position);
        if (repeated.isEmpty() || !repeated.contains(modelIdOf(place))) {
            plan.places.append(place);
            continue;
        }
        const auto found = placeOf.constFind(modelIdOf(place));
        if (found == placeOf.cend()) {
            placeOf.insert(modelIdOf(place), plan.places.size());
            plan.places.append(place);
            continue;
        }
        Place &taken = plan.places[*found];
        if (taken.fetched >= 0)
            plan.unplaced.append(taken.fetched);
        taken = place;
    }
    std::sort(plan.unplaced.begin(), plan.unplaced.end());
    return plan;
}

// What one part made: its products' bytes one after the other, each one's object for the store
// (id, where its bytes lie, unique keys) and model id; or the first product it could not convert.
struct Part {
    QByteArray bytes;
    QList<EncodedObject> objects;
    QStringList modelIds;
    // The work items of its fetched products (a regular run).
    QList<ProductProcessEntry> queued;
    bool failed = false;
    // The reply position of the product that failed (past every one for a shown product).
    qsizetype failedAt = 0;
    std::string error;
};

// One set-up. Its work items are the parts (and, first, the fetched products without a place),
// each taken once by whoever comes first: the lanes on the app's worker pool, one fewer than the pool
// has threads so that the writer keeps a core of its own, from the front, and the writer itself
// while the part it is to write next is not ready (once a lane runs, a part a few ahead, converted
// in the waits between its writes). Each item's future says when it is done.
class Run final {
public:
    explicit Run(Input input) : m_in(std::move(input)) {}

    // On the store's worker thread.
    void onWorker(ObjectStore &worker)
    {
        m_plan = planOf(m_in);
        m_ids.resize(m_plan.places.size());
        for (qsizetype p = 0; p < m_plan.places.size(); ++p) {
            const Place &place = m_plan.places.at(p);
            m_ids[p] = place.fetched >= 0 ? ObjectStore::autoIncrement : m_in.shown.entryAt(place.shown).id;
        }
        m_parts.resize(size_t(partCount(m_plan.places.size())));
        // The writer's resolver for the items it takes on itself.
        CatalogPathResolver paths(m_in.dataFolder);
        // Every lane has ended when this returns, whatever failed: they work on this run's data.
        const auto waitForLanes = qScopeGuard([this] {
            for (QFuture<void> &lane : m_lanes)
                lane.waitForFinished();
        });
        if (!ProductsCatalogMap::holdsCatalogLayout(worker.offsetTables())) {
            // Stored apart by the caller, from the products; the new ones get their ids then.
            start();
            helpUntilAllDone(paths);
            finish();
            return;
        }
        auto products = worker.collection<ProductLocalModelV2>();
        try {
            // The ids are given out inside the transaction, where no other write can take them, and
            // before any product is converted; the parts then carry them into the store and the
            // catalog alike. The file stays locked while the first part converts: every other write
            // waits for this worker thread anyway, and readers do not wait in WAL mode.
            worker.writeTxn([&] {
                giveOutIds(products.nextId());
                start();
                if (!m_plan.unplaced.isEmpty()) {
                    helpUntilDone(0, paths);
                    if (m_unplaced.failed)
                        throw ConversionFailed();
                }
                for (size_t k = 0; k < m_parts.size(); ++k) {
                    waitUntilDone(workOfPart(k), paths);
                    const Part &part = m_parts.at(k);
                    if (part.failed)
                        throw ConversionFailed();
                    const auto began = std::chrono::steady_clock::now();
                    worker.putObjects(ProductLocalModelV2::storeSchema(), part.bytes.constData(), part.objects);
                    m_putNanos +=
                        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began)
                            .count();
                    m_putPlaces += part.objects.size();
                }
            });
            m_outcome.stored = true;
        } catch (const ConversionFailed &) {
        } catch (...) {
            m_outcome.storeFailure = std::current_exception();
        }
        // A transaction that failed to begin never started them.
        start();
        helpUntilAllDone(paths);
        finish();
    }

    [[nodiscard]] Outcome take() { return std::move(m_outcome); }

private:
    struct ConversionFailed {};

    // Store ids in catalog order: a product that holds one keeps it, the others take the next free
    // ones, above every id the catalog holds (so that none of them replaces another product).
    void giveOutIds(qint64 next)
    {
        for (const qint64 id : std::as_const(m_ids)) {
            if (id != ObjectStore::autoIncrement)
                next = qMax(next, id + 1);
        }
        for (qint64 &id : m_ids) {
            if (id == ObjectStore::autoIncrement)
                id = next++;
        }
    }

    [[nodiscard]] qsizetype workCount() const
    {
        return qsizetype(m_parts.size()) + (m_plan.unplaced.isEmpty() ? 0 : 1);
    }
    [[nodiscard]] qsizetype firstPartWork() const { return m_plan.unplaced.isEmpty() ? 0 : 1; }
    [[nodiscard]] qsizetype workOfPart(size_t k) const { return qsizetype(k) + firstPartWork(); }
    // The places of work item `work` (a part).
    [[nodiscard]] qsizetype placesOf(qsizetype work) const
    {
        const size_t k = size_t(work - firstPartWork());
        return partEnd(k) - partStart(qsizetype(k));
    }
    // Past the last place of part k.
    [[nodiscard]] qsizetype partEnd(size_t k) const { return qMin(m_plan.places.size(), partStart(qsizetype(k) + 1)); }

    void start()
    {
        if (m_started)
            return;
        m_started = true;
        if (m_in.queues) {
            m_queueOrder.resize(m_in.products.size());
            m_queuePlaces = m_queueOrder.data();
        }
        m_taken = std::make_unique<std::atomic<bool>[]>(size_t(workCount()));
        m_done.resize(workCount());
        m_doneFutures.reserve(workCount());
        for (QPromise<void> &done : m_done) {
            done.start();
            m_doneFutures.append(done.future());
        }
        const int lanes = qMax(1, AppWorkers::pool().maxThreadCount() - 1);
        for (int lane = 0; lane < lanes; ++lane)
            m_lanes.append(AppWorkers::run([this] { runLane(); }));
    }

    // Takes the first work item not yet taken and does it, resolving image paths with the calling
    // thread's resolver (one per thread for the whole set-up: each looks at an image folder once,
    // not once per part); false when none is left.
    bool doNext(CatalogPathResolver &paths)
    {
        for (;;) {
            const qsizetype work = m_nextWork.fetch_add(1);
            if (work >= workCount())
                return false;
            if (take(work)) {
                doWork(work, paths);
                return true;
            }
        }
    }

    // Takes a part not yet taken after `awaited` as the writer's own, when the lanes have more left
    // to convert than the writer has left to put even with that part: the writer converts it in
    // the waits between its puts, so it takes one as many parts ahead as those waits take to add
    // up to a part's conversion, where it is ready by the time the writer is to put it (a part
    // from the back would leave its put to the end, after the lanes have run out). False when
    // none is taken: the writer then only waits.
    bool takeOwn(qsizetype awaited)
    {
        const qint64 converted = m_convertedPlaces.load();
        if (converted == 0 || m_putPlaces == 0)
            return false;
        const double convert = double(m_convertNanos.load()) / double(converted);
        const double put = double(m_putNanos) / double(m_putPlaces);
        const double lanes = double(m_lanes.size());
        qsizetype untakenPlaces = 0;
        for (qsizetype work = awaited + 1; work < workCount(); ++work) {
            if (!m_taken[size_t(work)].load())
                untakenPlaces += placesOf(work);
        }
        const qsizetype awaitedPart = awaited - firstPartWork();
        const qsizetype placesToPut = m_plan.places.size() - partStart(awaitedPart);
        const double partConversion = convert * double(placesPerPart);
        if (double(untakenPlaces) * convert / lanes <= double(placesToPut) * put + partConversion)
            return false;
        // The writer's wait for each part while the lanes convert them.
        const double waitPerPart = qMax(1.0, (convert / lanes - put) * double(placesPerPart));
        const qsizetype ahead = qMax<qsizetype>(1, qsizetype(std::ceil(partConversion / waitPerPart)));
        const auto takeAsOwn = [this](qsizetype work) {
            if (!take(work))
                return false;
            m_ownWork = work;
            m_ownNext = partStart(work - firstPartWork());
            return true;
        };
        // That part, or the first one after it not yet taken, or else the nearest one before it.
        const qsizetype target = qMin(awaited + ahead, workCount() - 1);
        for (qsizetype work = target; work < workCount(); ++work) {
            if (takeAsOwn(work))
                return true;
        }
        for (qsizetype work = target - 1; work > awaited; --work) {
            if (takeAsOwn(work))
                return true;
        }
        return false;
    }

    // Converts up to `places` more places of the writer's own part, and marks it done at its end.
    void convertOwn(qsizetype places, CatalogPathResolver &paths)
    {
        const size_t k = size_t(m_ownWork - firstPartWork());
        const qsizetype end = partEnd(k);
        const qsizetype to = qMin(end, m_ownNext + places);
        const auto began = std::chrono::steady_clock::now();
        try {
            convertPlaces(k, m_ownNext, to, paths);
        } catch (...) {
            // Done all the same, as a part a lane converts, so that nobody waits for it.
            m_done[size_t(m_ownWork)].finish();
            m_ownWork = -1;
            throw;
        }
        countConversion(to - m_ownNext, began);
        m_ownNext = to;
        if (to < end)
            return;
        m_done[size_t(m_ownWork)].finish();
        m_ownWork = -1;
    }

    // Adds `places` converted since `began` to the conversion rate.
    void countConversion(qsizetype places, std::chrono::steady_clock::time_point began)
    {
        m_convertNanos +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began).count();
        m_convertedPlaces += places;
    }

    void finishOwn(CatalogPathResolver &paths)
    {
        if (m_ownWork >= 0)
            convertOwn(std::numeric_limits<qsizetype>::max() / 2, paths);
    }

    // Each item is taken once, by whoever comes first.
    bool take(qsizetype work) { return !m_taken[size_t(work)].exchange(true); }

    void doWork(qsizetype work, CatalogPathResolver &paths)
    {
        const auto markDone = qScopeGuard([this, work] { m_done[size_t(work)].finish(); });
        if (!m_plan.unplaced.isEmpty() && work == 0) {
            convertUnplaced(paths);
            return;
        }
        const auto began = std::chrono::steady_clock::now();
        convertPart(size_t(work - firstPartWork()), paths);
        countConversion(placesOf(work), began);
    }

    // Works on other items until that one is done (the writer's own part, when it is that one, it
    // converts to its end).
    void helpUntilDone(qsizetype work, CatalogPathResolver &paths) { waitUntilDone(work, paths, false); }

    // Waits until that item is done, working meanwhile: on the next items in order while no lane
    // runs or `stepOwn` is false; once one does, on a part of its own (takeOwn), a few places at a
    // time, so that the writer puts each part as soon as it is ready instead of after a whole part
    // of its own: it converts only while it would wait. Its own part it goes on with at its next
    // wait, and converts to its end should that part be the next to put before it is done. The
    // writer, the one step that cannot be shared, and the lanes then end nearly together.
    void waitUntilDone(qsizetype work, CatalogPathResolver &paths, bool stepOwn = true)
    {
        if (work == m_ownWork) {
            finishOwn(paths);
            return;
        }
        QFuture<void> done = m_doneFutures.at(work);
        while (!done.isFinished()) {
            if (!stepOwn || m_lanesRunning.load() == 0) {
                if (!doNext(paths)) {
                    done.waitForFinished();
                    return;
                }
                continue;
            }
            if (m_ownWork < 0 && !takeOwn(work)) {
                done.waitForFinished();
                return;
            }
            convertOwn(placesPerOwnStep, paths);
        }
    }

    void helpUntilAllDone(CatalogPathResolver &paths)
    {
        for (qsizetype work = 0; work < workCount(); ++work)
            helpUntilDone(work, paths);
    }

    // A lane takes items while there are any; the first lane to run out makes the catalog once
    // every item is done, while the writer puts the last parts.
    void runLane()
    {
        ++m_lanesRunning;
        CatalogPathResolver paths(m_in.dataFolder);
        while (doNext(paths)) {
        }
        if (m_assembling.exchange(true))
            return;
        for (QFuture<void> done : std::as_const(m_doneFutures))
            done.waitForFinished();
        assemble();
    }

    void finish()
    {
        for (QFuture<void> &lane : m_lanes)
            lane.waitForFinished();
        throwFirstConversionFailure();
    }

    // The record of a fetched product as the set-up stores it (its signed-in data not yet
    // stripped).
    ProductLocalModelV2 recordOf(qsizetype i, CatalogPathResolver &paths) const
    {
        const CatalogSetupPipeline::ProductSetup &setup = m_in.setups.at(i);
        ProductLocalModelV2 record = CatalogProductConverter::toLocalModel(m_in.products.at(i), paths, m_in.webBaseUrl,
                                                                           setup.flags, m_in.builtAt);
        if (setup.keepsStoredImage) {
            record.webImageUrl.clear();
            record.savedImagePath = setup.storedImagePath;
        }
        record.updatedAt = setup.updatedAt;
        return record;
    }

    // Queues the work item of fetched product i with that part's, made in its place in the part's
    // list from the record as built.
    void queue(qsizetype partIndex, Part &part, qsizetype i, const ProductLocalModelV2 &record)
    {
        m_queuePlaces[i] = {partIndex, part.queued.size()};
        ProductProcessEntry &entry = part.queued.emplaceBack();
        entry.modelId = record.modelId;
        entry.canUpdateByTime = m_in.setups.at(i).due;
        if (!record.webImageUrl.isEmpty())
            entry.imageUrl = record.webImageUrl;
        entry.savedPath = record.savedImagePath;
        entry.category = record.category.value_or(QString());
        entry.hasCLI = record.hasCLI;
        entry.hasGUI = record.hasGUI;
        entry.hasDatasheet = record.hasDatasheet;
        entry.updatedAt = record.updatedAt;
    }

    void convertPart(size_t k, CatalogPathResolver &paths)
    {
        convertPlaces(k, partStart(qsizetype(k)), partEnd(k), paths);
    }

    // Places from..to of part k, after those before them in the part.
    void convertPlaces(size_t k, qsizetype from, qsizetype to, CatalogPathResolver &paths)
    {
        Part &part = m_parts[k];
        const qsizetype partPlaces = partEnd(k) - partStart(qsizetype(k));
        const auto &schema = ProductLocalModelV2::storeSchema();
        const int indexCount = int(schema.indexes().size());
        QList<int> keyProperties;
        for (const StoredIndex &index : schema.indexes())
            keyProperties.append(index.propertyId);
        part.objects.reserve(partPlaces);
        if (m_in.queues)
            part.queued.reserve(partPlaces);
        part.modelIds.reserve(partPlaces);
        for (qsizetype p = from; p < to; ++p) {
            const Place &place = m_plan.places.at(p);
            EncodedObject object{m_ids.at(p), part.bytes.size(), 0, {}};
            object.keys.reserve(indexCount);
            try {
                if (place.fetched >= 0) {
                    // The work item is made of the record as built; the store and the catalog get
                    // it without the signed-in data when signed out.
                    ProductLocalModelV2 record = recordOf(place.fetched, paths);
                    const qsizetype queued = part.queued.size();
                    if (m_in.queues)
                        queue(qsizetype(k), part, place.fetched, record);
                    if (m_in.stripsSignedInData)
                        record.reset();
                    try {
                        object.length = ProductsCatalogMap::encodeAtEnd(part.bytes, record);
                    } catch (...) {
                        // A product that fails leaves no work item.
                        part.queued.resize(queued);
                        throw;
                    }
                    for (int i = 0; i < indexCount; ++i)
                        object.keys.append(schema.indexKey(record, i));
                    part.modelIds.append(record.modelId);
                } else {
                    const ProductsCatalogMap::Entry &entry = m_in.shown.entryAt(place.shown);
                    const ProductLocalModelV2 keys = m_in.shown.valueOnly(place.shown, keyProperties);
                    part.bytes.append(m_in.shown.bytes().constData() + entry.offset, entry.length);
                    object.length = entry.length;
                    for (int i = 0; i < indexCount; ++i)
                        object.keys.append(schema.indexKey(keys, i));
                    part.modelIds.append(keys.modelId);
                }
            } catch (...) {
                // The rest of the part is still converted: the failure reported is that of the
                // first product in reply order.
                const qsizetype at = place.fetched >= 0 ? place.fetched : std::numeric_limits<qsizetype>::max();
                if (!part.failed || at < part.failedAt) {
                    part.failed = true;
                    part.failedAt = at;
                    part.error = setupFailureText(std::current_exception());
                }
                continue;
            }
            // Room for the whole part, as long as its first place times a fifth more, so that its
            // buffer is seldom grown and copied on the way (and the room of each encoding's upper
            // bound, taken before it shrinks to the bytes written, fits at the end).
            if (part.objects.isEmpty())
                part.bytes.reserve(qMax(part.bytes.capacity(), object.length * (partPlaces + 2) * 5 / 4));
            part.objects.append(std::move(object));
        }
    }

    void convertUnplaced(CatalogPathResolver &paths)
    {
        for (const qsizetype i : std::as_const(m_plan.unplaced)) {
            try {
                const ProductLocalModelV2 record = recordOf(i, paths);
                if (m_in.queues)
                    queue(qsizetype(m_parts.size()), m_unplaced, i, record);
            } catch (...) {
                m_unplaced.failed = true;
                m_unplaced.failedAt = i;
                m_unplaced.error = setupFailureText(std::current_exception());
                return;
            }
        }
    }

    // The catalog of the parts' bytes, once every part has ended; nothing when one failed.
    void assemble()
    {
        qsizetype bytes = 0;
        for (const Part &part : m_parts) {
            if (part.failed)
                return;
            bytes += part.bytes.size();
        }
        QByteArray all;
        all.reserve(bytes);
        QList<ProductsCatalogMap::Entry> entries;
        entries.reserve(m_plan.places.size());
        QStringList modelIds;
        modelIds.reserve(m_plan.places.size());
        for (const Part &part : m_parts) {
            const qsizetype base = all.size();
            all.append(part.bytes);
            for (const EncodedObject &object : part.objects)
                entries.append({object.id, base + object.offset, object.length});
            modelIds += part.modelIds;
        }
        m_outcome.catalog = ProductsCatalogMap::ofEncoded(std::move(all), std::move(entries), modelIds);
        if (m_in.queues) {
            // The parts' items stay where they are; the unplaced products' come last.
            QList<QList<ProductProcessEntry>> queued;
            queued.reserve(qsizetype(m_parts.size()) + 1);
            for (Part &part : m_parts)
                queued.append(std::move(part.queued));
            queued.append(std::move(m_unplaced.queued));
            m_outcome.queue = ProductProcessQueue(std::move(queued), std::move(m_queueOrder));
        }
    }

    void throwFirstConversionFailure() const
    {
        const Part *first = m_unplaced.failed ? &m_unplaced : nullptr;
        for (const Part &part : m_parts) {
            if (part.failed && (!first || part.failedAt < first->failedAt))
                first = &part;
        }
        if (first)
            throw ReplyFormatError(first->error);
    }

    const Input m_in;
    Plan m_plan;
    // The store id of each place.
    QList<qint64> m_ids;
    std::vector<Part> m_parts;
    Part m_unplaced;
    bool m_started = false;
    // One promise per work item (the products without a place first, when there are any, then the
    // parts in catalog order), finished when it is done, and their futures.
    std::vector<QPromise<void>> m_done;
    QList<QFuture<void>> m_doneFutures;
    // Whether each item is taken, and the next one from the front that may not be taken yet.
    std::unique_ptr<std::atomic<bool>[]> m_taken;
    std::atomic<qsizetype> m_nextWork{0};
    std::atomic<bool> m_assembling{false};
    // Lanes that have begun taking items.
    std::atomic<int> m_lanesRunning{0};
    // The writer's own part while it converts it, and its next place there.
    qsizetype m_ownWork = -1;
    qsizetype m_ownNext = 0;
    // How long converting and putting took so far, and for how many places: the writer's choice
    // of a part of its own goes by them.
    std::atomic<qint64> m_convertNanos{0};
    std::atomic<qint64> m_convertedPlaces{0};
    qint64 m_putNanos = 0;
    qint64 m_putPlaces = 0;
    QList<QFuture<void>> m_lanes;
    // Where each fetched product's work item lies (its part, the unplaced products' last, and its
    // place there), written by the parts at the products' reply positions.
    QList<ProductProcessQueue::Place> m_queueOrder;
    ProductProcessQueue::Place *m_queuePlaces = nullptr;
    Outcome m_outcome;
};

} // namespace

QCoro::Task<Outcome> CatalogSetupPipeline::run(std::shared_ptr<ObjectStore> store, Input input)
{
    // Reads of the products queue behind the set-up until it has stored them, so they see it.
    const StoreQueue::PendingWrite pending(*store, {&ProductLocalModelV2::storeSchema()});
    auto job = std::make_shared<Run>(std::move(input));
    const auto failure = std::make_shared<std::exception_ptr>();
    QFuture<void> running = AppWorkers::runOn(ObjectStore::workerThread(), [store, job, failure] {
        try {
            job->onWorker(store->worker());
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    co_await running;
    if (*failure)
        std::rethrow_exception(*failure);
    Outcome outcome = job->take();
    // The set-up's own data (every part's bytes and keys) is let go on a worker, not here.
    WorkerRelease::onWorker([job = std::move(job)] {});
    co_return outcome;
}

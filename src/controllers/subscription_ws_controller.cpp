#include "subscription_ws_controller.h"

#include "core/app_workers.h"
#include "core/local_data_folder.h"
#include "core/detached_task.h"
#include "controllers/products_controller.h"
#include "data/models/local/catalog/cli_guide_local_model_v2.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/gui_guide_local_model_v2.h"
#include "data/repositories/remote/catalog/subscription_ws_remote_repo.h"
#include "subscription_change_comparison.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <QCoroFuture>

namespace {

template<class G>
QHash<QString, SubscriptionStoredGuide> guideMap(const QList<G> &guides)
{
    QHash<QString, SubscriptionStoredGuide> map;
    for (const auto &guide : guides) {
        SubscriptionStoredGuide entry;
        entry.id = guide.id;
        for (const auto &section : guide.sections)
            entry.localPaths.append(section.localContentPath);
        map.insert(guide.guideId, entry);
    }
    return map;
}

} // namespace

SubscriptionWsController::SubscriptionWsController() = default;
SubscriptionWsController::~SubscriptionWsController() = default;

void SubscriptionWsController::onInit()
{
    m_timer = new QTimer(this);
    m_timer->setInterval(pollIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &SubscriptionWsController::tick);
    m_timer->start();
}

void SubscriptionWsController::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
}

void SubscriptionWsController::tick()
{
    if (m_isUpdating.value() || !m_hooks.isSyncing || !m_hooks.isFirstSyncDone || m_hooks.isSyncing()
        || !m_hooks.isFirstSyncDone())
        return;
    launchDetached(updateData(), QStringLiteral("SubscriptionWsController"), QStringLiteral("update"));
}

namespace {

// The server's stamps of the last poll, kept in the data folder so that the first poll after a
// start compares with them: a guide changed while the app was closed is found at once.
QString stampsFile()
{
    const QString folder = LocalDataFolder::externalDirPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("subscription-stamps.json"));
}

std::unique_ptr<SubscriptionStamps> keptStamps()
{
    QFile file(stampsFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    std::optional<SubscriptionStamps> stamps = SubscriptionStamps::fromJson(file.readAll());
    if (!stamps) {
        qWarning().noquote() << "Change poll: the kept stamps do not read; starting without them";
        return nullptr;
    }
    return std::make_unique<SubscriptionStamps>(std::move(*stamps));
}

void keepStamps(const SubscriptionStamps &stamps)
{
    QSaveFile file(stampsFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(stamps.toJson()) < 0
        || !file.commit())
        qWarning().noquote() << "Change poll: the stamps could not be kept:" << file.errorString();
}

// Drops the stored guides of record type G with those ids; false when the catalog's controller
// went meanwhile.
template<class G>
QCoro::Task<bool> dropGuides(QPointer<ProductsController> catalog, QList<qint64> ids)
{
    for (qint64 id : ids) {
        co_await catalog->deleteStoredGuide<G>(id);
        if (!catalog)
            co_return false;
    }
    co_return true;
}

// Drops the changed guides and resets the products they belong to; false when the catalog's
// controller went meanwhile.
QCoro::Task<bool> applyToCatalog(QPointer<ProductsController> catalog, SubscriptionIsolateDataEntity changes)
{
    if (!co_await dropGuides<DatasheetLocalModelV2>(catalog, changes.datasheetIds)
        || !co_await dropGuides<CLIGuideLocalModelV2>(catalog, changes.cliGuideIds)
        || !co_await dropGuides<GUIGuideLocalModelV2>(catalog, changes.guiGuideIds))
        co_return false;
    for (const QString &modelId : changes.resetOrder) {
        std::optional<ProductLocalModelV2> stored = co_await catalog->getProductByModelIdV2(modelId);
        if (!catalog)
            co_return false;
        if (!stored)
            continue;
        const ProductGuideResetEntity reset = changes.guideResets.value(modelId);
        std::optional<ProductLocalModelV2> shown = catalog->products().value(modelId);
        const auto apply = [&reset](ProductLocalModelV2 &product) {
            if (reset.datasheet)
                product.hasDatasheet = false;
            if (reset.cli)
                product.hasCLI = false;
            if (reset.gui)
                product.hasGUI = false;
            product.updatedAt = std::nullopt;
        };
        apply(*stored);
        if (shown) {
            apply(*shown);
            ProductsCatalogMap map = catalog->products();
            map.insert(*shown);
            catalog->setProducts(map);
        }
        co_await catalog->saveProductLocalModelV2(*stored);
        if (!catalog)
            co_return false;
    }
    co_return true;
}

} // namespace

QCoro::Task<bool> SubscriptionWsController::updateData()
{
    // This controller and the catalog's may go while a request or a write is pending (tests
    // clear the controllers between cases).
    QPointer<SubscriptionWsController> self(this);
    QPointer<ProductsController> catalog;
    // A poll that stops early still ends its run while this controller lives.
    const auto gone = [&self, &catalog] {
        if (self && catalog)
            return false;
        if (self)
            self->m_isUpdating = false;
        return true;
    };
    m_isUpdating = true;
    bool started = false;
    try {
        QMap<QString, QString> form;
        form.insert(QStringLiteral("auth"), SubscriptionWsRemoteRepo::authKeyFor(QDate::currentDate()));
        SubscriptionWsRemoteRepo repository;
        SubscriptionComparisonInput input;
        input.reply = co_await repository.getUpdatedData(form);
        if (!self)
            co_return started;

        catalog = &ProductsController::instance();
        for (const QString &modelId : catalog->products().keys())
            input.catalogModelIds.insert(modelId);
        input.datasheets = guideMap(co_await catalog->storedGuides<DatasheetLocalModelV2>());
        if (gone())
            co_return started;
        input.cliGuides = guideMap(co_await catalog->storedGuides<CLIGuideLocalModelV2>());
        if (gone())
            co_return started;
        input.guiGuides = guideMap(co_await catalog->storedGuides<GUIGuideLocalModelV2>());
        if (gone())
            co_return started;
        if (!m_lastStamps)
            m_lastStamps = keptStamps();
        if (m_lastStamps)
            input.previous = *m_lastStamps;
        input.dataFolder = LocalDataFolder::externalDirPath();

        QFuture<SubscriptionIsolateDataEntity> comparing = AppWorkers::run(compareSubscriptionChanges, input);
        const SubscriptionIsolateDataEntity changes = co_await comparing;
        if (gone())
            co_return started;
        // From now on these stamps are the ones the next poll compares with, whatever the run
        // started below achieves: each server change starts at most one run.
        m_lastStamps = std::make_unique<SubscriptionStamps>(SubscriptionStamps::of(input.reply));
        keepStamps(*m_lastStamps);

        // A catalog gone meanwhile ends the poll (gone() is true then too).
        const bool applied = co_await applyToCatalog(catalog, changes);
        if (gone() || !applied)
            co_return started;

        if (changes.anyChange() && m_hooks.startNewDataSync) {
            started = true;
            co_await m_hooks.startNewDataSync();
        }
    } catch (const std::exception &error) {
        qDebug() << "The catalog change poll ended early:" << error.what();
    } catch (...) {
        qDebug() << "The catalog change poll ended early";
    }
    if (self)
        m_isUpdating = false;
    co_return started;
}

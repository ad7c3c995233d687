/*
 * Runs the app's data synchronisation as a chain of stages: fetch, set-up and cross-check in
 * either order, processing, and a final load from local storage. Each stage covers the catalog and
 * the sections registered for it. loadAndSyncAppData publishes a shared task and starts run
 * detached; run puts some stages into slots of their own, so that others can wait for them. A
 * failing stage notes its kind and throws on to run, which reloads the local data and hands the
 * failure to those who joined. The controller may be destroyed during a wait, so coroutines that
 * touch it afterwards check a QPointer first.
 */
#include "app_controller.h"

#include "core/app_exception.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "core/detached_task.h"
#include "core/request_failure.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "data/models/general/notification_model.h"
#include "data/store/app_database.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

#include <QCoroTimer>
#include <QDebug>
#include <QPointer>
#include <QPropertyNotifier>

namespace {

// Rethrows the stored exception to learn its type, so the pointer must not be null. AppException
// is caught first to keep both of its messages; an exception outside the standard family gives an
// empty text. setupData uses the text to recognise a damaged database.
QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppException &e) {
        return e.message() + QLatin1Char(' ') + e.actualMessage();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}

QCoro::Task<void> pause(std::chrono::milliseconds duration)
{
    // A zero duration does not suspend at all, so a caller with its pause set to zero runs
    // straight on.
    if (duration.count() > 0)
        co_await QCoro::sleepFor(duration);
}

// The stage is taken by reference and must outlive the task. The section loops ensure this by
// iterating over a list held in their own coroutine frame.
QCoro::Task<void> callIfGiven(const std::function<QCoro::Task<void>()> &stage)
{
    if (stage)
        co_await stage();
}

// The catalog's stages, on the process-wide catalog controller.
CatalogSyncStages productsStages()
{
    CatalogSyncStages stages;
    // The products controller is looked up when a stage runs, not when the stages are built, so
    // constructing AppController does not need it.
    stages.fetch = [](QString partnerId, QString role) {
        return ProductsController::instance().fetchProductsFromApi(partnerId, role);
    };
    stages.setup = [](bool force) { return ProductsController::instance().setupProducts(false, force); };
    stages.crossCheck = [] { return ProductsController::instance().crossCheckProductsForDeletedItems(); };
    stages.process = [](bool force, bool skipCleanup) {
        return ProductsController::instance().processProducts(force, skipCleanup);
    };
    stages.load = [] { return ProductsController::instance().loadProducts(); };
    stages.clearAll = [] { return ProductsController::instance().clearAllProducts(); };
    stages.saveAll = [] { return ProductsController::instance().saveAllProductsToLocalDb(); };
    return stages;
}

} // namespace

AppController::AppController() : m_catalog(productsStages()) {}

CatalogSyncStages AppController::catalogControllerStages()
{
    return productsStages();
}
AppController::~AppController() = default;

// Returns a writable reference to one process-wide set: a change applies to each controller, and
// to a run in progress from its next pause on.
SyncPauses &AppController::pauses()
{
    static SyncPauses values;
    return values;
}

void AppController::onInit()
{
    // The notifier ends its subscription when destroyed, so it has to be kept in a member. It
    // reports later changes only, not the status held now.
    m_statusNotifier = std::make_unique<QPropertyNotifier>(m_syncStatus.addNotifier([this] { onStatusChanged(); }));
}

void AppController::onStatusChanged()
{
    const DataSyncingEnum status = m_syncStatus.value();
    qDebug().noquote() << QStringLiteral("DataSyncingEnum.") + dataSyncingEnumName(status);
    QString body;
    if (status == DataSyncingEnum::allDone)
        body = Tr::constantDataSynced();
    else if (status == DataSyncingEnum::noInternetAllDone)
        body = Tr::constantDataLoaded();
    // Only the two final successful statuses set a body; the others, error included, are just
    // logged.
    if (!body.isEmpty()) {
        NotificationOptions options;
        options.body = body;
        showNotification(NotificationModel(NotificationType::success, options));
    }
}

QString AppController::getExternalDirPath() const
{
    return LocalDataFolder::externalDirPath();
}

void AppController::setExternalDirPath(const QString &folder)
{
    LocalDataFolder::setExternalDirPath(folder);
}

void AppController::setCatalogStages(CatalogSyncStages stages)
{
    // Replaces the whole set. A stage left empty is skipped, because each one is tested before its
    // call.
    m_catalog = std::move(stages);
}

void AppController::addSectionStages(SectionSyncStages stages)
{
    m_sections.append(std::move(stages));
}

// Returns copies, so a section added during a wait does not disturb a loop in progress. Each stage
// asks anew, so a section whose applies() answer changes joins or leaves at the next stage.
QList<SectionSyncStages> AppController::sectionsFor(bool newDataSync) const
{
    QList<SectionSyncStages> taking;
    for (const SectionSyncStages &section : m_sections) {
        // A section without an applies test always qualifies here; a changed-data run also
        // requires inChangedDataRuns.
        if ((section.inChangedDataRuns || !newDataSync) && (!section.applies || section.applies()))
            taking.append(section);
    }
    return taking;
}

void AppController::setStorageCleanup(std::function<void()> cleanup)
{
    m_storageCleanup = std::move(cleanup);
}

std::shared_ptr<SharedTask> AppController::loadAndSyncAppData(bool force, bool newDataSync)
{
    auto self = SharedTask::pending();
    // Stored before the run starts, since the run compares syncFuture with its own task to clear
    // it. Stored later, a run that ended at once would leave its finished task behind.
    syncFuture = self;
    launchDetached(run(self, force, newDataSync), QStringLiteral("AppController"), QStringLiteral("sync"));
    return self;
}

QCoro::Task<void> AppController::syncOrJoin(bool force)
{
    QPointer<AppController> self(this);
    // The local copy keeps the task alive after the run has cleared syncFuture.
    auto running = syncFuture ? syncFuture : loadAndSyncAppData(force, false);
    try {
        co_await SharedTask::wait(running);
    } catch (...) {
        // Cleared only if it is still the run waited for; a newer run started meanwhile keeps its
        // place.
        if (self && syncFuture == running)
            syncFuture.reset();
        throw;
    }
}

QCoro::Task<void> AppController::repairAndSync()
{
    // A repair while a run writes the catalog would race it: wait for that run to end first.
    if (auto running = syncFuture) {
        try {
            co_await SharedTask::wait(running);
        } catch (...) {
            // Its failure was handed to its own starter.
        }
    }
    QPointer<AppController> self(this);
    co_await QCoro::sleepFor(pauses().aroundRepair);
    if (!self)
        co_return;
    co_await AppDatabase::repairCorruptedLocalDB();
    co_await QCoro::sleepFor(pauses().aroundRepair);
    if (!self)
        co_return;
    // A run that began during the pauses is joined, not doubled.
    co_await syncOrJoin(false);
}

QCoro::Task<void> AppController::waitForRunningStages()
{
    QPointer<AppController> self(this);
    // Set-up is listed twice because its place differs. A full run sets up before the redundancy
    // check and is met at the second slot; a changed-data run checks first, so the second slot is
    // empty and skipped, and set-up is met at the fourth.
    std::shared_ptr<SharedTask> AppController::*const waited[] = {
        &AppController::fetchDataFuture, &AppController::setupDataFuture, &AppController::removeRedundantDataFuture,
        &AppController::setupDataFuture};
    const qsizetype last = qsizetype(std::size(waited)) - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        if (!self)
            co_return;
        // Copied, because runStage empties the slot before it finishes the task.
        const std::shared_ptr<SharedTask> stage = this->*waited[i];
        if (!stage)
            continue;
        try {
            co_await SharedTask::wait(stage);
        } catch (...) {
            co_return; // the run failed: nothing more of it to wait for
        }
        // A stage's task finishes before run puts the next stage into its slot; the pause gives it
        // time to do so. Nothing follows the last slot, so it needs none.
        if (i < last)
            co_await pause(pauses().afterWaitedStage);
    }
}

void AppController::noteFailure(SyncFailure failure)
{
    // The first kind noted wins: after a fetch has noted server, the general kind that run adds at
    // the end changes nothing.
    if (m_syncFailure.value() == SyncFailure::none)
        m_syncFailure = failure;
}

QString AppController::syncErrorText() const
{
    switch (m_syncFailure.value()) {
    case SyncFailure::none: return {};
    case SyncFailure::general: return Tr::constantError();
    case SyncFailure::server: return Tr::constantServerError();
    case SyncFailure::database: return Tr::constantDatabaseError();
    case SyncFailure::processing: return Tr::constantProcessingError();
    }
    return {};
}

// Publishes a stage in the given slot while it runs. The stage is taken by value, so that its
// captures live in this coroutine's frame across the wait.
QCoro::Task<void> AppController::runStage(std::shared_ptr<SharedTask> AppController::*slot,
                                          std::function<QCoro::Task<void>()> stage)
{
    QPointer<AppController> self(this);
    auto handle = SharedTask::pending();
    this->*slot = handle;
    // The failure comes back as a value, so the slot can be cleared and the waiters released
    // before it is thrown on to run.
    const std::exception_ptr failure = co_await RequestFailure::of(stage);
    // Emptied before the task finishes, so a waiter that wakes does not find the finished stage
    // again. Another task in the slot is left alone.
    if (self && this->*slot == handle)
        (this->*slot).reset();
    handle->finish(failure);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> AppController::run(std::shared_ptr<SharedTask> self, bool force, bool newDataSync)
{
    // The controller may go while a stage runs (tests clear the controllers between cases): the
    // run then stops there and only finishes its shared task, which its joiners hold.
    QPointer<AppController> owner(this);
    // To be asked after a wait and before any member is touched. The shared task then finishes
    // without a failure, so the joiners are not left waiting.
    const auto gone = [&owner, &self] {
        if (owner)
            return false;
        self->finish();
        return true;
    };
    std::exception_ptr failure;
    try {
        AuthController &auth = AuthController::instance();
        const bool loggedIn = auth.isLoggedIn();
        m_isSyncing = true;
        if (!newDataSync)
            co_await loadLocalData();
        if (gone())
            co_return;
        // Cleared before the first stage that notes a failure, as noteFailure does not replace an
        // earlier kind.
        m_syncFailure = SyncFailure::none;
        auto fetch = [this, loggedIn, newDataSync]() { return fetchDataFromApi(loggedIn, newDataSync); };
        co_await runStage(&AppController::fetchDataFuture, fetch);
        auto setup = [this, force, newDataSync]() { return setupData(force, newDataSync); };
        auto check = [this, newDataSync]() { return removeRedundantData(newDataSync); };
        if (gone())
            co_return;
        // waitForRunningStages lists its slots to fit both orders; a change here has to be matched
        // there.
        if (newDataSync) {
            co_await runStage(&AppController::removeRedundantDataFuture, check);
            if (gone())
                co_return;
            co_await runStage(&AppController::setupDataFuture, setup);
        } else {
            co_await runStage(&AppController::setupDataFuture, setup);
            if (gone())
                co_return;
            co_await runStage(&AppController::removeRedundantDataFuture, check);
        }
        if (gone())
            co_return;
        // Processing has no slot, so waitForRunningStages does not cover it.
        co_await processData(force, newDataSync);
        if (gone())
            co_return;
        m_syncStatus = DataSyncingEnum::loadLocalData;
        co_await loadLocalData();
        co_await pause(pauses().beforeAllDone);
        if (gone())
            co_return;
        // sectionsProcessed is set by a full run only, so changed-data runs alone do not complete
        // the first synchronisation.
        if (productsProcessed && sectionsProcessed)
            m_isFirstSyncDone = true;
        m_syncStatus = DataSyncingEnum::allDone;
        // Still inside the try: an exception from the cleanup would take the failure path below.
        if (m_storageCleanup)
            m_storageCleanup();
        m_isSyncing = false;
        // Cleared before the joiners are released, so one that asks for another synchronisation
        // starts a new run and does not join this finished one.
        if (syncFuture == self)
            syncFuture.reset();
        self->finish();
        co_return;
    } catch (...) {
        // A handler cannot contain co_await, so the exception is kept and the recovery, which has
        // to wait, follows outside.
        failure = std::current_exception();
    }

    if (!owner) {
        self->finish(failure);
        co_return;
    }
    m_syncStatus = DataSyncingEnum::error;
    noteFailure(SyncFailure::general);
    m_isSyncing = false;
    const auto reload = [this] { return loadLocalData(); };
    // Loads what local storage holds despite the failure. If this load fails too, its failure
    // replaces the first one and the pause is skipped.
    const std::exception_ptr reloadFailure = co_await RequestFailure::of(reload);
    const bool reloaded = !reloadFailure;
    if (reloadFailure)
        failure = reloadFailure;
    // Callers that join during this pause receive the same failure.
    if (reloaded && owner)
        co_await pause(pauses().afterFailure);
    if (owner && syncFuture == self)
        syncFuture.reset();
    self->finish(failure);
}

QCoro::Task<void> AppController::fetchDataFromApi(bool loggedIn, bool newDataSync)
{
    QPointer<AppController> self(this);
    try {
        const QList<SectionSyncStages> sections = sectionsFor(newDataSync);
        m_syncStatus = DataSyncingEnum::fetchingData;
        // Without a login the account stays at its defaults, and the requests are still made with
        // it.
        SyncAccount account;
        if (loggedIn) {
            const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
            account.partnerId = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::partnerId);
            account.role = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::role);
            account.countryIso = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::countryIso);
        }
        QList<SharedTask::Body> requests;
        if (m_catalog.fetch)
            requests.append([this, account] { return m_catalog.fetch(account.partnerId, account.role); });
        for (const SectionSyncStages &section : sections) {
            // Both the stage and the account are captured by value, so the request depends on
            // neither the section list nor this scope.
            if (section.fetch)
                requests.append([fetch = section.fetch, account] { return fetch(account); });
        }
        co_await SharedTask::waitAll(requests);
    } catch (...) {
        // The kind is noted only while the controller lives; the exception goes on to run either
        // way.
        if (self)
            noteFailure(SyncFailure::server);
        throw;
    }
}

QCoro::Task<void> AppController::setupData(bool force, bool newDataSync)
{
    QPointer<AppController> self(this);
    const QList<SectionSyncStages> sections = sectionsFor(newDataSync);
    m_syncStatus = DataSyncingEnum::setupData;
    bool catalogDone = false;
    std::exception_ptr catalogFailure;
    // The catalog's failure is stored first, since the repair has to wait on tasks and a handler
    // cannot.
    try {
        if (m_catalog.setup)
            co_await m_catalog.setup(force);
        catalogDone = true;
    } catch (...) {
        catalogFailure = std::current_exception();
    }
    try {
        // A failure other than a damaged database is thrown again here, so the handler below sorts
        // it into server or database. A successful repair lets the sections go on as if set-up had
        // worked.
        if (!catalogDone) {
            // A damaged product collection is rebuilt in place from the catalog in memory.
            if (!self || !AppDatabase::isLocalDbCorrupted(failureText(catalogFailure)))
                std::rethrow_exception(catalogFailure);
            qWarning().noquote() << "Synchronisation: repairing the stored products";
            co_await callIfGiven(m_catalog.clearAll);
            if (!self)
                co_return;
            co_await callIfGiven(m_catalog.saveAll);
        }
        // One section after another, in the order they were added; a failure stops those that
        // follow.
        for (const SectionSyncStages &section : sections)
            co_await callIfGiven(section.setup);
    } catch (...) {
        // The set-up works on stored records and files: their failures are database errors.
        if (!self)
            throw;
        // A server call's failure is one of the AppException family.
        if (isAppException(std::current_exception()))
            noteFailure(SyncFailure::server);
        else
            noteFailure(SyncFailure::database);
        throw;
    }
}

QCoro::Task<void> AppController::removeRedundantData(bool newDataSync)
{
    QPointer<AppController> self(this);
    try {
        const QList<SectionSyncStages> sections = sectionsFor(newDataSync);
        // Catalog and sections are checked in turn. Whatever fails here is noted as a database
        // failure, without the distinction setupData makes.
        m_syncStatus = DataSyncingEnum::checkingData;
        co_await callIfGiven(m_catalog.crossCheck);
        for (const SectionSyncStages &section : sections)
            co_await callIfGiven(section.crossCheck);
    } catch (...) {
        if (self)
            noteFailure(SyncFailure::database);
        throw;
    }
}

QCoro::Task<void> AppController::processData(bool force, bool newDataSync)
{
    QPointer<AppController> self(this);
    try {
        const QList<SectionSyncStages> sections = sectionsFor(newDataSync);
        m_syncStatus = DataSyncingEnum::processingProducts;
        // The products stage takes newDataSync as its skipCleanup argument, so a changed-data run
        // skips the cleanup.
        if (m_catalog.process)
            co_await m_catalog.process(force, newDataSync);
        co_await pause(pauses().afterProcessing);
        if (!self)
            co_return;
        // Set before the sections start, so it holds even if one of them fails.
        productsProcessed = true;
        for (const SectionSyncStages &section : sections) {
            // A section without this stage gets neither a status change nor a pause.
            if (!section.process)
                continue;
            m_syncStatus = section.processingStatus;
            co_await section.process();
            co_await pause(pauses().afterProcessing);
            if (!self)
                co_return;
        }
        // A changed-data run may leave sections out, so it does not count as having processed
        // them.
        if (!newDataSync)
            sectionsProcessed = true;
    } catch (...) {
        if (self)
            noteFailure(SyncFailure::processing);
        throw;
    }
}

QCoro::Task<void> AppController::loadLocalData()
{
    QList<SharedTask::Body> loads;
    if (m_catalog.load)
        loads.append([this] { return m_catalog.load(); });
    // Goes through m_sections and not sectionsFor, so sections left out of a changed-data run are
    // loaded too, provided they apply.
    for (const SectionSyncStages &section : m_sections) {
        if (section.load && (!section.applies || section.applies()))
            loads.append(section.load);
    }
    co_await SharedTask::waitAll(loads);
}

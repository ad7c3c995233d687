#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/general/data_syncing_enum.h"

#include <QCoroTask>
#include <QList>
#include <QProperty>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class SharedTask;
class QPropertyNotifier;

// The catalog's part of a synchronisation run: the catalog controller's stages unless replaced.
// A stage that is not given is skipped.
struct CatalogSyncStages {
    std::function<QCoro::Task<void>(QString partnerId, QString role)> fetch;
    std::function<QCoro::Task<void>(bool force)> setup;
    std::function<QCoro::Task<void>()> crossCheck;
    std::function<QCoro::Task<void>(bool force, bool skipCleanup)> process;
    std::function<QCoro::Task<void>()> load;
    // The in-place repair of a damaged product collection: empty it, store the catalog again.
    std::function<QCoro::Task<void>()> clearAll;
    std::function<QCoro::Task<void>()> saveAll;
};

// The signed-in account a run fetches for; empty while signed out.
struct SyncAccount {
    QString partnerId;
    QString role;
    QString countryIso;
};

// A section's part of a synchronisation run, added by its front door (registerSection()). The
// sections run after the catalog, in the order they were added; a stage that is not given is
// skipped.
struct SectionSyncStages {
    // Whether the section takes part, asked at every stage; none: always.
    std::function<bool()> applies;
    // Whether it also takes part in a run for changed catalog data (fetch, set-up, check and
    // processing; its stored data is loaded by every run).
    bool inChangedDataRuns = true;
    std::function<QCoro::Task<void>(SyncAccount account)> fetch;
    std::function<QCoro::Task<void>()> setup;
    std::function<QCoro::Task<void>()> crossCheck;
    // Processing shows `processingStatus` while it runs, and is followed by the pause after
    // processing.
    DataSyncingEnum processingStatus = DataSyncingEnum::processingProducts;
    std::function<QCoro::Task<void>()> process;
    std::function<QCoro::Task<void>()> load;
};

// The pauses of a run; tests shorten them.
struct SyncPauses {
    std::chrono::milliseconds afterProcessing{500};
    std::chrono::milliseconds beforeAllDone{2500};
    std::chrono::milliseconds afterFailure{2750};
    // After each stage a sign-in waited for, but the last.
    std::chrono::milliseconds afterWaitedStage{750};
    // "Retry": before the repair and again between the repair and the run.
    std::chrono::milliseconds aroundRepair{250};
};

// The app shell's process-wide flags and the synchronisation run that brings the catalog, the
// partner's own price list and the galleries up to date, stage by stage, with a status the
// bottom bar shows.
class AppController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(AppController)
public:
    AppController();
    ~AppController() override;

    void onInit() override;

    // --- State ------------------------------------------------------------------------------
    VTX_BINDABLE_FIELD(DataSyncingEnum, syncStatus, SyncStatus)
    // What the last failed run ran into (none while a run goes); the first failure set during a
    // run stays.
    enum class SyncFailure { none, general, server, database, processing };
    VTX_BINDABLE_FIELD(SyncFailure, syncFailure, SyncFailure)
    // Its message in the interface's language of the moment: a failure shown before the
    // language changes reads in the new one at once. Empty for none.
    [[nodiscard]] QString syncErrorText() const;
    // The run in progress; callers that join a run wait on it.
    std::shared_ptr<SharedTask> syncFuture;
    // A run ended successfully after the products and every section's processing (a run that
    // is not for changed data) were each done once.
    VTX_BINDABLE_READ(bool, isFirstSyncDone, IsFirstSyncDone)
    void setFirstSyncDone(bool value) { m_isFirstSyncDone = value; }
    bool productsProcessed = false;
    bool sectionsProcessed = false;
    VTX_BINDABLE_READ(bool, isSyncing, IsSyncing)
    void setSyncing(bool value) { m_isSyncing = value; }
    // The running file download's progress (-1 when a download ended) and its label.
    VTX_BINDABLE_FIELD(double, progressValue, ProgressValue)
    VTX_BINDABLE_FIELD(QString, progressLabel, ProgressLabel)
    // The loading overlay covers the window while set.
    VTX_BINDABLE_FIELD(bool, appBusy, AppBusy)
    // Whether the global search dialog is requested or open; the one dialog follows the flag,
    // and closing it clears the flag.
    VTX_BINDABLE_READ(bool, isSearchOpen, IsSearchOpen)
    void setSearchOpen(bool open) { m_isSearchOpen = open; }
    // The stages that sign-in waits for before it replaces the catalog.
    std::shared_ptr<SharedTask> fetchDataFuture;
    std::shared_ptr<SharedTask> setupDataFuture;
    std::shared_ptr<SharedTask> removeRedundantDataFuture;

    // The data folder chosen at start-up.
    [[nodiscard]] QString getExternalDirPath() const;
    void setExternalDirPath(const QString &folder);

    // --- Runs -------------------------------------------------------------------------------
    // Starts one run. `force` refreshes every product; `newDataSync` marks a run for changed
    // catalog data (no reload first, no gallery, check before set-up). The run is kept in
    // syncFuture from its start and clears it at its end.
    std::shared_ptr<SharedTask> loadAndSyncAppData(bool force = false, bool newDataSync = false);
    // Waits on the running run, or starts one with `force` and keeps it in syncFuture. A
    // failure clears syncFuture and passes on.
    QCoro::Task<void> syncOrJoin(bool force = false);
    // "Retry" after a failed run: waits for a run still in progress, pauses, empties the damaged
    // catalog collections when a corruption was seen, pauses again, then starts or joins a run.
    QCoro::Task<void> repairAndSync();
    // Waits, one after the other, for the fetch, set-up, check and again set-up stage of the
    // running run (sign-in; a run for changed data sets up after its check), pausing after each
    // but the last. A failed stage ends the wait at once; its failure is the run's and is not
    // passed on.
    QCoro::Task<void> waitForRunningStages();

    void setCatalogStages(CatalogSyncStages stages);
    // A section's stages; every run from now on takes them.
    void addSectionStages(SectionSyncStages stages);
    // The clean-up of the data folder, started without being waited for at the end of every
    // successful run; none until the start-up sets it.
    void setStorageCleanup(std::function<void()> cleanup);
    // The catalog controller's own stages, which a new controller runs.
    [[nodiscard]] static CatalogSyncStages catalogControllerStages();
    [[nodiscard]] static SyncPauses &pauses();

private:
    QCoro::Task<void> run(std::shared_ptr<SharedTask> self, bool force, bool newDataSync);
    QCoro::Task<void> fetchDataFromApi(bool loggedIn, bool newDataSync);
    QCoro::Task<void> setupData(bool force, bool newDataSync);
    QCoro::Task<void> removeRedundantData(bool newDataSync);
    QCoro::Task<void> processData(bool force, bool newDataSync);
    QCoro::Task<void> loadLocalData();
    // Runs the stage with its future kept in `slot` while it runs.
    QCoro::Task<void> runStage(std::shared_ptr<SharedTask> AppController::*slot,
                               std::function<QCoro::Task<void>()> stage);
    void noteFailure(SyncFailure failure);
    void onStatusChanged();

    // The sections taking part in a run of this kind at this moment (copies: a section added
    // while a run waits does not change it).
    [[nodiscard]] QList<SectionSyncStages> sectionsFor(bool newDataSync) const;

    CatalogSyncStages m_catalog;
    QList<SectionSyncStages> m_sections;
    QProperty<bool> m_isSearchOpen{false};
    std::function<void()> m_storageCleanup;
    std::unique_ptr<QPropertyNotifier> m_statusNotifier;

    QProperty<DataSyncingEnum> m_syncStatus{DataSyncingEnum::syncing};
    QProperty<SyncFailure> m_syncFailure{SyncFailure::none};
    QProperty<bool> m_isFirstSyncDone{false};
    QProperty<bool> m_isSyncing{false};
    QProperty<double> m_progressValue{0.0};
    QProperty<QString> m_progressLabel;
    QProperty<bool> m_appBusy{false};
};

#pragma once

#include "core/bindable_field.h"
#include "constants/app_icon.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/crm/crm_import_leads_background_upload_entity.h"
#include "data/models/entities/crm/crm_tab_entities.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"
#include "data/models/local/crm/crm_local_model.h"
#include "data/repositories/remote/crm/crm_remote_repository.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QProperty>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppLocalizations;
class CrmLocalRepository;
class OrderMatrixRemoteRepository;
class SharedTask;
struct LoginProfileLocalModel;
struct OrderOtherTabAnalysisParamsModel;
struct OrderOtherTabDetailAnalysisModel;

// A follow-up status's icon: a glyph of the icon font, drawn at `size` in `color`.
struct CrmFollowupStatusIcon final {
    AppIcon icon;
    QColor color;
    int size = 15;
    bool operator==(const CrmFollowupStatusIcon &) const = default;
};

// The one state holder of the CRM, reached through instance() and removed at sign-out: the
// section's selection (main tab, sub-tab, reminder range), the refresh toggles by which one screen
// asks the others to reload, the lead import in progress, the multi-lead selection, the stream of
// new follow-ups, the analysis filter and the signed-in user's stored CRM record with its labels.
// One forwarding operation per CRM server call (failures pass unchanged), and the CRM's fixed
// tables as static functions.
//
// A refresh toggle carries no meaning in its value: writers call toggleX(), watchers react to
// every change.
class CRMController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(CRMController)

public:
    CRMController();
    ~CRMController() override;

    // Empties selectedLeads whenever multiLeadsAction turns none while leads are selected.
    void onInit() override;
    void onClose() override;

    // --- Selection ---------------------------------------------------------------------------
    // Index into getCrmTabsList.
    VTX_BINDABLE_READ(int, mainTabIndex, MainTabIndex)
    void setMainTabIndex(int index) { m_mainTabIndex = index; }

    VTX_BINDABLE_READ(CRMSubTabLabelEntity, subTab, SubTab)
    void setSubTab(CRMSubTabLabelEntity subTab) { m_subTab = std::move(subTab); }

    VTX_BINDABLE_READ(std::optional<CRMReminderTabActionEntity>, reminderRange, ReminderRange)
    void setReminderRange(std::optional<CRMReminderTabActionEntity> range) { m_reminderRange = std::move(range); }

    // The default sub-tab and no reminder range.
    void resetFilters();

    // --- Refresh toggles ---------------------------------------------------------------------
    // Customer lists, like-duplicates list, tab counts and the stored labels (CRMPage loads again).
    VTX_BINDABLE_READ(bool, refreshLists, RefreshLists)
    void toggleRefreshLists() { m_refreshLists = !m_refreshLists.value(); }
    // The open customer's card, follow-ups and analysis.
    VTX_BINDABLE_READ(bool, refreshDetails, RefreshDetails)
    void toggleRefreshDetails() { m_refreshDetails = !m_refreshDetails.value(); }
    // After a change that shows in both: the lists and the open customer load again.
    void refreshListsAndDetails()
    {
        toggleRefreshLists();
        toggleRefreshDetails();
    }
    VTX_BINDABLE_READ(bool, refreshLikeDuplicates, RefreshLikeDuplicates)
    void toggleRefreshLikeDuplicates() { m_refreshLikeDuplicates = !m_refreshLikeDuplicates.value(); }
    // The tab bar's counts (with refreshLists).
    VTX_BINDABLE_READ(bool, refreshTabCounts, RefreshTabCounts)
    void toggleRefreshTabCounts() { m_refreshTabCounts = !m_refreshTabCounts.value(); }

    // --- Lock settings, labels popup, lead import, multi-lead selection ----------------------
    // The lock settings of the last customer-list reply (not observable).
    [[nodiscard]] const std::optional<CrmLockSettingsModel> &lockSettings() const { return m_lockSettings; }
    void setLockSettings(std::optional<CrmLockSettingsModel> settings) { m_lockSettings = std::move(settings); }

    // Asks the sub-tab bar's add-label button to open its popup; false when the popup closes.
    VTX_BINDABLE_READ(bool, showAddLabelsPopup, ShowAddLabelsPopup)
    void setShowAddLabelsPopup(bool show) { m_showAddLabelsPopup = show; }

    // The one lead import that is ready to submit or running; entry points refuse a new file
    // while it is set.
    VTX_BINDABLE_READ(std::optional<CRMImportLeadsBackgroundUploadEntity>, leadUpload, LeadUpload)
    void setLeadUpload(std::optional<CRMImportLeadsBackgroundUploadEntity> upload) { m_leadUpload = std::move(upload); }

    VTX_BINDABLE_READ(std::optional<CRMMultiLeadsActionEnum>, multiLeadsAction, MultiLeadsAction)
    void setMultiLeadsAction(std::optional<CRMMultiLeadsActionEnum> action) { m_multiLeadsAction = action; }

    VTX_BINDABLE_READ(QList<CRMSelectedLeadEntity>, selectedLeads, SelectedLeads)
    void setSelectedLeads(QList<CRMSelectedLeadEntity> leads) { m_selectedLeads = std::move(leads); }
    // Adds the lead unless an equal one is selected; returns whether it was added.
    bool addSelectedLead(const CRMSelectedLeadEntity &lead);
    void removeSelectedLead(const CRMSelectedLeadEntity &lead);

    // Publishes a follow-up the server stored on newFollowupsStream (the follow-up editor).
    void publishNewFollowup(const CrmFollowupRemoteModel &followup) { Q_EMIT newFollowupsStream(followup); }

    VTX_BINDABLE_READ(GraphAnalysisFiltersParamsEntity, analysisFilters, AnalysisFilters)
    void setAnalysisFilters(GraphAnalysisFiltersParamsEntity filters) { m_analysisFilters = std::move(filters); }

    // --- The stored record -------------------------------------------------------------------
    // The signed-in user's record as last stored; none until the first loadCRM or label operation.
    VTX_BINDABLE_READ(std::optional<CRMLocalModel>, crmLocalModel, CrmLocalModel)

    // The running or finished loadCRM, kept by CRMPage; none until started or after a clear.
    [[nodiscard]] std::shared_ptr<SharedTask> loadCrmFuture() const { return m_loadCrmFuture; }
    // Starts loadCRM with the signed-in record's profile and token unless one is kept.
    std::shared_ptr<SharedTask> startLoadCrm();
    void clearLoadCrmFuture() { m_loadCrmFuture.reset(); }

    // Loads the identity's stored record (creating the default one, without labels, when there is
    // none) into crmLocalModel and completes; then, queued, fetches the user's labels and replaces
    // the stored ones with them (only while signed in). A store failure before completing is
    // reported and raised; a failure of the queued part is reported only, the record kept.
    QCoro::Task<void> loadCRM(std::optional<LoginProfileLocalModel> profile, QString token);
    // The queued part of loadCRM, run by it; completes when the labels are stored.
    QCoro::Task<void> syncLabelsFromServer(std::optional<LoginProfileLocalModel> profile);
    // Replaces the stored labels with the server's, in the server's order.
    QCoro::Task<void> syncRemoteDataInLocalDb(QList<CrmLabelRemoteModel> labels,
                                              std::optional<LoginProfileLocalModel> profile);
    // Appends the label unless a stored title equals its name ignoring case.
    QCoro::Task<void> addLabelLocalDb(CrmLabelRemoteModel label, std::optional<LoginProfileLocalModel> profile);
    // Removes every stored label with the id (stores also when none was removed).
    QCoro::Task<void> deleteLabelLocalDb(QString labelId, std::optional<LoginProfileLocalModel> profile);
    // Each updated label replaces the stored label of its id in place, or goes first.
    QCoro::Task<void> updateLabelsInLocalDB(QList<CrmUpdatedLabelResult> results,
                                            std::optional<LoginProfileLocalModel> profile);

    // --- Server calls (CrmRemoteRepository; failures pass unchanged) --------------------------
    QCoro::Task<CrmUserPersonalDataRemoteModel> getUserPersonalUser(CrmGetUserPersonalDataParamsModel params);
    QCoro::Task<QJsonObject> getStatusCounts(CrmStatusCountsApiParamsModel params);
    // Keeps the reply's lock settings in lockSettings.
    QCoro::Task<CrmCustomerListResult> getCustomerList(CrmCustomerListApiParamsModel params);
    QCoro::Task<CrmLeadDetailRemoteModel> getCustomerDetails(CrmCustomerDetailApiParamsModel params);
    QCoro::Task<CrmFollowupListResult> getCustomerFollowups(CrmFollowupListApiParamsModel params);
    QCoro::Task<CrmFollowupRemoteModel> addFollowup(CrmAddFollowupApiParamsModel params);
    QCoro::Task<CrmLikeDuplicateListResult> getLikeDuplicateList(CrmLikeDuplicatesListApiParamsModel params);
    QCoro::Task<void> addLikeDuplicateLead(CrmLikeDuplicateUpdateLeadApiParamsModel params);
    QCoro::Task<void> deleteLikeDuplicateLead(CrmLikeDuplicateUpdateLeadApiParamsModel params);
    QCoro::Task<CrmImportBulkLeadsResponseModel> importBulkLeads(QString downloadsFolder,
                                                                 HttpProgress onReceiveProgress,
                                                                 HttpProgress onSendProgress,
                                                                 CrmImportBulkLeadsParamsModel params);
    QCoro::Task<std::optional<QString>> downloadLeadTemplate(CrmLikeDuplicateDownloadLeadTemplateApiParamsModel params);
    QCoro::Task<CrmLabelRemoteModel> addLabel(CrmAddLabelApiParamsModel params);
    QCoro::Task<QList<CrmUpdatedLabelResult>> updateLabels(CrmUpdateLabelsApiParamsModel params);
    QCoro::Task<void> deleteLabel(CrmDeleteLabelApiParamsModel params);
    QCoro::Task<void> releaseCustomer(CrmReleaseCustomerApiParamsModel params);
    QCoro::Task<CrmLeadRemoteModel> lockUnlockToggle(CrmLockUnlockApiParamsModel params);
    QCoro::Task<CrmLockLimitResponseModel> getLockLimitData(CrmGetLockLimitDataApiParamsModel params);
    QCoro::Task<void> setLockLimitData(CrmSetLockLimitDataApiParamsModel params);
    // Through the order matrix's calls; a failure is reported, then raised again.
    QCoro::Task<OrderOtherTabDetailAnalysisModel>
    getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params);

    // --- Fixed tables (pure) -----------------------------------------------------------------
    // "Customer List" (All), ["Reminders" (Reminder), "Locked"] with crmEdit, "Open",
    // ["Like Duplicates" (Like Duplicate)] with crmLeadsImport.
    [[nodiscard]] static QList<CRMTabEntity> getCrmTabsList(bool crmEdit, bool crmLeadsImport);
    // All, [Open on the Reminders tab], PO, Quoted, [Prospects, DNC unless on the Open tab].
    [[nodiscard]] static QList<CRMSubTabLabelEntity> getCrmCustomerStatusTabsList(bool onOpenTab, bool onRemindersTab);
    // "All" (value "All"), not a label.
    [[nodiscard]] static CRMSubTabLabelEntity getDefaultSubTabLabel();
    // "Open" blue, "DNC" red, "PO" orange, "Quoted" amber, "Prospect" green; any other text none.
    [[nodiscard]] static std::optional<QColor> getCustomerStatusColor(const std::optional<QString> &status);
    [[nodiscard]] static QColor getCustomerFollowupStatusColor(const std::optional<QString> &status);
    [[nodiscard]] static CrmFollowupStatusIcon getFollowupStatusIcon(const std::optional<QString> &status,
                                                                     int size = 15);
    // The 20 label colours, in palette order.
    [[nodiscard]] static QList<QColor> getLabelColorsList();
    // All (empty value), Overdue, Today, Tomorrow, This Week, Next Week, Upcoming.
    [[nodiscard]] static QList<CRMReminderTabActionEntity> getCrmReminderStatusList();
    // The remark of a reminder relative to `today`, by calendar days (the due day's local date
    // minus today's), so a change of daylight saving time never moves it; none without a reminder.
    [[nodiscard]] static std::optional<CRMReminderRemarkEntity>
    getCRMReminderStatusAndRemark(const std::optional<QDateTime> &reminder, QDate today = QDate::currentDate());
    // The unlock date moved on by the relock period ("1M" … "6M", "1Y"; any other 0 months), the
    // day kept or limited to the target month's last day, the time of day kept; the unlock date
    // unchanged when either is none.
    [[nodiscard]] static std::optional<QDateTime> getCrmCustomerRelockDate(const std::optional<QDateTime> &unlockDate,
                                                                           const std::optional<QString> &relockPeriod);

Q_SIGNALS:
    // A follow-up the server stored; it carries its customer id and type.
    void newFollowupsStream(const CrmFollowupRemoteModel &followup);

    void mainTabIndexChanged();
    void subTabChanged();
    void reminderRangeChanged();
    void refreshListsChanged();
    void refreshDetailsChanged();
    void refreshLikeDuplicatesChanged();
    void refreshTabCountsChanged();
    void showAddLabelsPopupChanged();
    void leadUploadChanged();
    void multiLeadsActionChanged();
    void selectedLeadsChanged();
    void analysisFiltersChanged();
    void crmLocalModelChanged();

private:
    // The held record, else the identity's default record stored at once.
    QCoro::Task<CRMLocalModel> ensureRecord(std::optional<LoginProfileLocalModel> profile);
    QCoro::Task<void> store(CRMLocalModel record);
    // Makes the record of the numbered read or write crmLocalModel unless a newer one already
    // is; returns whether it did.
    bool adoptRecord(quint64 write, CRMLocalModel record);
    // One edit of the user's stored labels (counted in m_labelEdits): the identity's labels as
    // `edit` leaves them are stored, unless it answers that nothing changed.
    QCoro::Task<void> editStoredLabels(std::optional<LoginProfileLocalModel> profile,
                                       std::function<bool(QList<CRMLabelLocalModel> &)> edit);

    std::unique_ptr<CrmRemoteRepository> m_remote;
    std::unique_ptr<CrmLocalRepository> m_local;
    std::unique_ptr<OrderMatrixRemoteRepository> m_orderMatrix;
    std::optional<CrmLockSettingsModel> m_lockSettings;
    // Counts the user's label edits written here, so that a server list asked for before an
    // edit does not put back the labels as they were.
    quint64 m_labelEdits = 0;
    // Numbers the reads and writes of the stored record in the order they were asked for, and
    // the newest whose record crmLocalModel took.
    quint64 m_storeWrites = 0;
    quint64 m_adoptedWrite = 0;
    std::shared_ptr<SharedTask> m_loadCrmFuture;
    QPropertyNotifier m_worker;

    Q_OBJECT_BINDABLE_PROPERTY(CRMController, int, m_mainTabIndex, &CRMController::mainTabIndexChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, CRMSubTabLabelEntity, m_subTab, &CRMController::subTabChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, std::optional<CRMReminderTabActionEntity>, m_reminderRange,
                               &CRMController::reminderRangeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, bool, m_refreshLists, &CRMController::refreshListsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, bool, m_refreshDetails, &CRMController::refreshDetailsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, bool, m_refreshLikeDuplicates,
                               &CRMController::refreshLikeDuplicatesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, bool, m_refreshTabCounts, &CRMController::refreshTabCountsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, bool, m_showAddLabelsPopup, &CRMController::showAddLabelsPopupChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, std::optional<CRMImportLeadsBackgroundUploadEntity>, m_leadUpload,
                               &CRMController::leadUploadChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, std::optional<CRMMultiLeadsActionEnum>, m_multiLeadsAction,
                               &CRMController::multiLeadsActionChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, QList<CRMSelectedLeadEntity>, m_selectedLeads,
                               &CRMController::selectedLeadsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, GraphAnalysisFiltersParamsEntity, m_analysisFilters,
                               &CRMController::analysisFiltersChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CRMController, std::optional<CRMLocalModel>, m_crmLocalModel,
                               &CRMController::crmLocalModelChanged)
};

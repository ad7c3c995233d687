/*
 * Keeps the CRM's shared state and the signed-in user's stored label record, and passes CRM
 * requests on to the server. Loading first brings the record from the local store into
 * m_crmLocalModel, then a queued step replaces its labels with the server's. Label edits and the
 * server sync both obtain a record through ensureRecord and write through store, while adoptRecord
 * decides which answer becomes the held one. Two counters guard against late answers: one numbers
 * store reads and writes, the other counts label edits. Coroutines check a QPointer after waiting,
 * because the controller can be destroyed while they are suspended.
 */
#include "controllers/crm/crm_controller.h"

#include "controllers/auth_controller.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/shared_task.h"
#include "data/models/remote/orders_analysis/order_other_tab_detail_analysis_model.h"
#include "data/models/remote/params/analysis_params_models.h"
#include "data/repositories/local/crm/crm_local_repository.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"
#include "core/reported_task.h"

#include <QPointer>
#include <QTimer>

namespace {

const QString kCrmLibrary = QStringLiteral("crm");

struct CrmIdentityParts {
    std::optional<QString> partnerId;
    std::optional<QString> userId;
    std::optional<QString> role;
};

// Without a profile, or with one lacking its general part, all three parts stay empty, and the
// store is then asked with empty values. The parts are filled by position as partner, user, role.
CrmIdentityParts crmIdentityOf(const std::optional<LoginProfileLocalModel> &profile)
{
    if (!profile || !profile->general)
        return {};
    return {profile->general->partnerId, profile->general->userId, profile->general->role};
}

// The fields are filled by position, so the order here must follow the declaration of
// CRMLabelLocalModel; note that blue comes before green.
CRMLabelLocalModel crmStoredLabel(const CrmLabelRemoteModel &label)
{
    return {label.labelId,  label.amId,      label.isGlobal,   label.labelName,
            label.labelRed, label.labelBlue, label.labelGreen, label.labelAlpha};
}

// Builds the complete record, not a change to one: labels left out of the list are gone once it is
// stored. The id carries over from an existing record, or is ObjectStore::autoIncrement for a new
// one.
CRMLocalModel crmRecordFor(qint64 id, const CrmIdentityParts &who, QList<CRMLabelLocalModel> labels)
{
    CRMLocalModel record;
    record.id = id;
    record.partnerId = who.partnerId;
    record.userId = who.userId;
    record.role = who.role;
    record.labels = std::move(labels);
    return record;
}

} // namespace

CRMController::CRMController()
    : m_remote(std::make_unique<CrmRemoteRepository>()), m_local(std::make_unique<CrmLocalRepository>()),
      m_orderMatrix(std::make_unique<OrderMatrixRemoteRepository>())
{
    // Sets the starting value directly, so no subTabChanged is emitted during construction.
    m_subTab.setValueBypassingBindings(getDefaultSubTabLabel());
}

CRMController::~CRMController() = default;

void CRMController::onInit()
{
    // The subscription lasts only as long as the returned notifier, hence it is kept in a member.
    m_worker = m_multiLeadsAction.addNotifier([this] {
        if (!m_multiLeadsAction.value() && !m_selectedLeads.value().isEmpty())
            m_selectedLeads = QList<CRMSelectedLeadEntity>();
    });
}

void CRMController::onClose()
{
    // Assigning an empty notifier drops the subscription made in onInit.
    m_worker = QPropertyNotifier();
}

void CRMController::resetFilters()
{
    m_subTab = getDefaultSubTabLabel();
    m_reminderRange = std::nullopt;
}

bool CRMController::addSelectedLead(const CRMSelectedLeadEntity &lead)
{
    // The list is edited as a copy and assigned whole, because the assignment is what notifies
    // watchers. A refused duplicate therefore causes no notification.
    QList<CRMSelectedLeadEntity> leads = m_selectedLeads.value();
    if (leads.contains(lead))
        return false;
    leads.append(lead);
    m_selectedLeads = leads;
    return true;
}

void CRMController::removeSelectedLead(const CRMSelectedLeadEntity &lead)
{
    QList<CRMSelectedLeadEntity> leads = m_selectedLeads.value();
    if (leads.removeAll(lead) > 0)
        m_selectedLeads = leads;
}

// The kept task is handed out again even after it has finished, so a fresh load needs
// clearLoadCrmFuture first.
std::shared_ptr<SharedTask> CRMController::startLoadCrm()
{
    if (m_loadCrmFuture)
        return m_loadCrmFuture;
    // Profile and token are copied out now, so the task works with the sign-in as it was at this
    // call. Without a record the profile is none and the token empty.
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    std::optional<LoginProfileLocalModel> profile;
    QString token;
    if (record) {
        profile = record->profile;
        token = record->token.value_or(QString());
    }
    QPointer<CRMController> self(this);
    SharedTask::Body body = [self, profile, token]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        co_await self->loadCRM(profile, token);
    };
    m_loadCrmFuture = SharedTask::start(body);
    return m_loadCrmFuture;
}

// Numbers start at 1, as the counter is raised before use. If read 1 and write 2 are both pending
// and 2 answers first, m_adoptedWrite becomes 2 and the later answer to 1 is refused.
bool CRMController::adoptRecord(quint64 write, CRMLocalModel record)
{
    // The worker stores in the order asked, but the answers can come back in another: the record
    // of an older write must not replace that of a newer one, which the store already holds.
    if (write <= m_adoptedWrite)
        return false;
    m_adoptedWrite = write;
    m_crmLocalModel = std::move(record);
    return true;
}

QCoro::Task<void> CRMController::store(CRMLocalModel record)
{
    QPointer<CRMController> self(this);
    // The number must be taken before waiting, since it stands for the order of asking, not of
    // answering.
    const quint64 write = ++m_storeWrites;
    // The record the repository answers with is the one adopted, not the one handed in.
    CRMLocalModel stored = co_await m_local->updateCrmModel(std::move(record));
    if (self)
        self->adoptRecord(write, std::move(stored));
}

// A held record is answered at once, without consulting the profile or the store. That is why
// loadCRM clears the held record before calling this.
QCoro::Task<CRMLocalModel> CRMController::ensureRecord(std::optional<LoginProfileLocalModel> profile)
{
    if (const auto held = m_crmLocalModel.value())
        co_return *held;
    QPointer<CRMController> self(this);
    const CrmIdentityParts who = crmIdentityOf(profile);
    quint64 write = ++m_storeWrites;
    std::optional<CRMLocalModel> found = co_await m_local->loadCRMModel(who.partnerId, who.role, who.userId);
    // The caller expects a record and there is none to give, so a closed controller ends this by
    // exception, which also stops the awaiting caller.
    if (!self)
        throw std::runtime_error("The CRM was closed");
    // A stored record without labels is written again too, under its own id, which refreshes its
    // identity fields. Only a missing record gets the auto-increment id.
    if (!found || found->labels.isEmpty()) {
        const QList<CRMLabelLocalModel> noLabels;
        const CRMLocalModel fresh = crmRecordFor(found ? found->id : ObjectStore::autoIncrement, who, noLabels);
        // The write is a later request than the read and needs its own number: with the read as 1
        // and nothing between, it becomes 2.
        write = ++m_storeWrites;
        found = co_await m_local->updateCrmModel(fresh);
    }
    if (!self)
        throw std::runtime_error("The CRM was closed");
    // A write asked for meanwhile holds the newer record: build on that one.
    if (!adoptRecord(write, *found) && m_crmLocalModel.value())
        co_return *m_crmLocalModel.value();
    // Also reached when adoption was refused but nothing is held, as when a newer record was
    // adopted and loadCRM has cleared it since.
    co_return *found;
}

QCoro::Task<void> CRMController::loadCRM(std::optional<LoginProfileLocalModel> profile, QString token)
{
    Q_UNUSED(token) // requests carry the session's own token
    QPointer<CRMController> self(this);
    // Clearing forces ensureRecord to read the store. m_adoptedWrite is left as it is, so answers
    // older than the last adopted one are still refused.
    m_crmLocalModel = std::nullopt;
    QCoro::Task<CRMLocalModel> record = ensureRecord(profile);
    co_await reportedUnlessShown(std::move(record), kCrmLibrary, QStringLiteral("loading the CRM record"));
    if (!self)
        co_return;
    // The zero timer lets loadCRM complete before the server is asked, so its waiters depend on
    // the local store only. With this as context, the timer does not fire once the controller is
    // destroyed.
    QTimer::singleShot(0, this, [self, profile] {
        if (self)
            launchDetached(self->syncLabelsFromServer(profile), kCrmLibrary, QStringLiteral("the CRM label sync"));
    });
}

QCoro::Task<void> CRMController::syncLabelsFromServer(std::optional<LoginProfileLocalModel> profile)
{
    // Checked here because the user can sign out between the queueing and the run.
    if (!AuthController::instance().isLoggedIn())
        co_return;
    QPointer<CRMController> self(this);
    // Remembers the edit count from before the request. If it is 3 now and a label is added during
    // the wait, it is 4 when the reply comes and the reply is dropped.
    const quint64 edits = m_labelEdits;
    const CrmGetUserPersonalDataParamsModel params = CrmIdentityParams::fromProfile(profile);
    const CrmUserPersonalDataRemoteModel data = co_await m_remote->getUserPersonalUser(params);
    // An edit written meanwhile holds the labels as the server answered it: this list is older.
    if (!self || self->m_labelEdits != edits)
        co_return;
    co_await syncRemoteDataInLocalDb(data.labels, profile);
}

// An empty server list is stored as well and leaves the record without labels.
QCoro::Task<void> CRMController::syncRemoteDataInLocalDb(QList<CrmLabelRemoteModel> labels,
                                                         std::optional<LoginProfileLocalModel> profile)
{
    QList<CRMLabelLocalModel> stored;
    for (const CrmLabelRemoteModel &label : std::as_const(labels))
        stored.append(crmStoredLabel(label));
    const auto held = m_crmLocalModel.value();
    if (held) {
        co_await store(crmRecordFor(held->id, crmIdentityOf(profile), stored));
        co_return;
    }
    // No record held: take the stored one of the identity, so its id (and key) stays.
    QPointer<CRMController> self(this);
    const CRMLocalModel record = co_await ensureRecord(profile);
    if (!self)
        co_return;
    co_await store(crmRecordFor(record.id, crmIdentityOf(profile), stored));
}

QCoro::Task<void> CRMController::editStoredLabels(std::optional<LoginProfileLocalModel> profile,
                                                  std::function<bool(QList<CRMLabelLocalModel> &)> edit)
{
    // Counted before the first wait, so a sync already in flight sees the edit early. It counts
    // even if the edit then changes nothing.
    ++m_labelEdits;
    QPointer<CRMController> self(this);
    const CRMLocalModel record = co_await ensureRecord(profile);
    if (!self)
        co_return;
    QList<CRMLabelLocalModel> labels = record.labels;
    if (edit(labels))
        co_await store(crmRecordFor(record.id, crmIdentityOf(profile), labels));
}

QCoro::Task<void> CRMController::addLabelLocalDb(CrmLabelRemoteModel label,
                                                 std::optional<LoginProfileLocalModel> profile)
{
    // The label is captured by value because the edit may run after this function has returned. A
    // stored "VIP" blocks a new "vip"; stored labels without a title never match.
    const auto edit = [label](QList<CRMLabelLocalModel> &labels) {
        const QString name = label.labelName.toLower();
        for (const CRMLabelLocalModel &stored : std::as_const(labels)) {
            if (stored.title && stored.title->toLower() == name)
                return false;
        }
        labels.append(crmStoredLabel(label));
        return true;
    };
    return editStoredLabels(std::move(profile), edit);
}

QCoro::Task<void> CRMController::deleteLabelLocalDb(QString labelId, std::optional<LoginProfileLocalModel> profile)
{
    const auto edit = [labelId](QList<CRMLabelLocalModel> &labels) {
        labels.removeIf([&labelId](const CRMLabelLocalModel &label) { return label.id == labelId; });
        return true;
    };
    return editStoredLabels(std::move(profile), edit);
}

// With A and B stored, an updated B and an updated unknown C give C, A, B. Several unknown labels
// end up in reverse order, as each one goes to the front.
QCoro::Task<void> CRMController::updateLabelsInLocalDB(QList<CrmUpdatedLabelResult> results,
                                                       std::optional<LoginProfileLocalModel> profile)
{
    const auto edit = [results](QList<CRMLabelLocalModel> &labels) {
        for (const CrmUpdatedLabelResult &result : results) {
            if (!result.isUpdated)
                continue;
            const CRMLabelLocalModel converted = crmStoredLabel(result.label);
            const auto at = std::find_if(labels.begin(), labels.end(), [&converted](const CRMLabelLocalModel &label) {
                return label.id == converted.id;
            });
            if (at != labels.end())
                *at = converted;
            else
                labels.prepend(converted);
        }
        return true;
    };
    return editStoredLabels(std::move(profile), edit);
}

// --- Server calls ------------------------------------------------------------------------------

// A server call handed to the remote repository as it stands: its reply, or its failure thrown on.
#define VTX_CRM_REMOTE_CALL(Result, name, Params)                                                                      \
    QCoro::Task<Result> CRMController::name(Params params)                                                             \
    {                                                                                                                  \
        co_return co_await m_remote->name(std::move(params));                                                          \
    }

VTX_CRM_REMOTE_CALL(CrmUserPersonalDataRemoteModel, getUserPersonalUser, CrmGetUserPersonalDataParamsModel)
VTX_CRM_REMOTE_CALL(QJsonObject, getStatusCounts, CrmStatusCountsApiParamsModel)

QCoro::Task<CrmCustomerListResult> CRMController::getCustomerList(CrmCustomerListApiParamsModel params)
{
    QPointer<CRMController> self(this);
    CrmCustomerListResult result = co_await m_remote->getCustomerList(std::move(params));
    // A reply without lock settings clears the kept ones. They are then removed from the result,
    // so callers read them through lockSettings().
    if (self)
        self->m_lockSettings = result.lockSettings;
    result.lockSettings.reset();
    co_return result;
}

VTX_CRM_REMOTE_CALL(CrmLeadDetailRemoteModel, getCustomerDetails, CrmCustomerDetailApiParamsModel)
VTX_CRM_REMOTE_CALL(CrmFollowupListResult, getCustomerFollowups, CrmFollowupListApiParamsModel)
VTX_CRM_REMOTE_CALL(CrmFollowupRemoteModel, addFollowup, CrmAddFollowupApiParamsModel)
VTX_CRM_REMOTE_CALL(CrmLikeDuplicateListResult, getLikeDuplicateList, CrmLikeDuplicatesListApiParamsModel)
VTX_CRM_REMOTE_CALL(void, addLikeDuplicateLead, CrmLikeDuplicateUpdateLeadApiParamsModel)
VTX_CRM_REMOTE_CALL(void, deleteLikeDuplicateLead, CrmLikeDuplicateUpdateLeadApiParamsModel)

QCoro::Task<CrmImportBulkLeadsResponseModel> CRMController::importBulkLeads(QString downloadsFolder,
                                                                            HttpProgress onReceiveProgress,
                                                                            HttpProgress onSendProgress,
                                                                            CrmImportBulkLeadsParamsModel params)
{
    // Written out because the macro forwards a single parameter.
    co_return co_await m_remote->importBulkLeads(std::move(downloadsFolder), std::move(onReceiveProgress),
                                                 std::move(onSendProgress), std::move(params));
}

VTX_CRM_REMOTE_CALL(std::optional<QString>, downloadLeadTemplate, CrmLikeDuplicateDownloadLeadTemplateApiParamsModel)
VTX_CRM_REMOTE_CALL(CrmLabelRemoteModel, addLabel, CrmAddLabelApiParamsModel)
VTX_CRM_REMOTE_CALL(QList<CrmUpdatedLabelResult>, updateLabels, CrmUpdateLabelsApiParamsModel)
VTX_CRM_REMOTE_CALL(void, deleteLabel, CrmDeleteLabelApiParamsModel)
VTX_CRM_REMOTE_CALL(void, releaseCustomer, CrmReleaseCustomerApiParamsModel)
VTX_CRM_REMOTE_CALL(CrmLeadRemoteModel, lockUnlockToggle, CrmLockUnlockApiParamsModel)
VTX_CRM_REMOTE_CALL(CrmLockLimitResponseModel, getLockLimitData, CrmGetLockLimitDataApiParamsModel)
VTX_CRM_REMOTE_CALL(void, setLockLimitData, CrmSetLockLimitDataApiParamsModel)

#undef VTX_CRM_REMOTE_CALL

QCoro::Task<OrderOtherTabDetailAnalysisModel>
CRMController::getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params)
{
    co_return co_await reportedUnlessShown(m_orderMatrix->getOrderOtherTabDetailAnalysis(std::move(params)),
                                           kCrmLibrary, QStringLiteral("the customer analysis"));
}

#pragma once

#include "data/models/remote/crm/crm_followup_remote_model.h"
#include "data/models/remote/crm/crm_import_remote_models.h"
#include "data/models/remote/crm/crm_lead_detail_remote_model.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "data/models/remote/crm/crm_lock_remote_models.h"
#include "data/models/remote/params/crm_params_models.h"
#include "platform/http_client.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>

#include <optional>

// What the customer list call gives.
struct CrmCustomerListResult {
    QJsonObject counts; // "Counts" of the reply: per tab and status
    QList<CrmLeadRemoteModel> leads;
    std::optional<CrmLockSettingsModel> lockSettings;
    double total = 0;
};

// What the follow-up list call gives.
struct CrmFollowupListResult {
    QJsonObject followupAmList; // AM id to name
    QList<CrmFollowupRemoteModel> followups;
    double total = 0;
};

struct CrmLikeDuplicateListResult {
    QList<CrmLikeDuplicateLeadRemoteModel> leads;
    double total = 0;
};

// One entry of the label manager's reply.
struct CrmUpdatedLabelResult {
    bool isUpdated = false;
    CrmLabelRemoteModel label;
    bool operator==(const CrmUpdatedLabelResult &) const = default;
};

// Every CRM call to the back-end: eighteen operations on seventeen endpoints, each a signed-in
// multipart post through the one request builder (role fields after the record's own fields, the
// token header), inside the one failure block. Keeps no state.
//
// Reading a reply: "status" "0" is refused with the reply's message (AppUnknownException);
// anything but exactly "1" is an unexpected reply (ReplyFormatError); on "1" the operation reads
// its part. A reply of another shape fails with ReplyFormatError and nothing of it is kept; the
// messages "object is not Map", "followup object is not Map" and "label object is not Map" are
// AppUnknownExceptions for the callers to show.
class CrmRemoteRepository final {
public:
    // "data" must be an object.
    QCoro::Task<CrmUserPersonalDataRemoteModel> getUserPersonalUser(CrmGetUserPersonalDataParamsModel params) const;
    // "data" when it is an object, else an empty object.
    QCoro::Task<QJsonObject> getStatusCounts(CrmStatusCountsApiParamsModel params) const;
    // "response": "total" read from its text form (required), "Counts" (an object), "lock_settings"
    // when an object, "customer_list" (a list of rows).
    QCoro::Task<CrmCustomerListResult> getCustomerList(CrmCustomerListApiParamsModel params) const;
    QCoro::Task<CrmLeadDetailRemoteModel> getCustomerDetails(CrmCustomerDetailApiParamsModel params) const;
    // No "response": an empty result; an unreadable "total" is 0.
    QCoro::Task<CrmFollowupListResult> getCustomerFollowups(CrmFollowupListApiParamsModel params) const;
    // The stored follow-up ("followup" of the reply), with the request's customer id and type when
    // the reply names none.
    QCoro::Task<CrmFollowupRemoteModel> addFollowup(CrmAddFollowupApiParamsModel params) const;
    QCoro::Task<CrmLikeDuplicateListResult> getLikeDuplicateList(CrmLikeDuplicatesListApiParamsModel params) const;
    // The same request; the record's action tells the back-end which is meant.
    QCoro::Task<void> addLikeDuplicateLead(CrmLikeDuplicateUpdateLeadApiParamsModel params) const;
    QCoro::Task<void> deleteLikeDuplicateLead(CrmLikeDuplicateUpdateLeadApiParamsModel params) const;
    // The largest workbook an import sends.
    static constexpr qint64 kMaxImportFileBytes = qint64(50) * 1024 * 1024;

    // Sends the file unchanged as the part "file" (application/octet-stream) after the fields,
    // read on a worker once its size is within kMaxImportFileBytes, with the upload's progress
    // and an hour's deadline (ten minutes for the result); then fetches the result workbook named by
    // the reply's "file" with a second client that sends no "Authorization", into `downloadsFolder`
    // (see importResultFilePath), reporting to `onReceiveProgress`. The result names the saved file.
    // A reply without "file" raises its message; a failed fetch leaves no file.
    QCoro::Task<CrmImportBulkLeadsResponseModel> importBulkLeads(QString downloadsFolder,
                                                                 HttpProgress onReceiveProgress,
                                                                 HttpProgress onSendProgress,
                                                                 CrmImportBulkLeadsParamsModel params) const;
    // "file": a data address of the template workbook, or none.
    QCoro::Task<std::optional<QString>>
    downloadLeadTemplate(CrmLikeDuplicateDownloadLeadTemplateApiParamsModel params) const;
    QCoro::Task<CrmLabelRemoteModel> addLabel(CrmAddLabelApiParamsModel params) const;
    // "is_updated" counts when its text form, trimmed, is "1".
    QCoro::Task<QList<CrmUpdatedLabelResult>> updateLabels(CrmUpdateLabelsApiParamsModel params) const;
    QCoro::Task<void> deleteLabel(CrmDeleteLabelApiParamsModel params) const;
    QCoro::Task<void> releaseCustomer(CrmReleaseCustomerApiParamsModel params) const;
    // The customer's row after the change.
    QCoro::Task<CrmLeadRemoteModel> lockUnlockToggle(CrmLockUnlockApiParamsModel params) const;
    QCoro::Task<CrmLockLimitResponseModel> getLockLimitData(CrmGetLockLimitDataApiParamsModel params) const;
    QCoro::Task<void> setLockLimitData(CrmSetLockLimitDataApiParamsModel params) const;

    // A customer-list reply body read as getCustomerList reads it (after the refusal test).
    [[nodiscard]] static CrmCustomerListResult readCustomerListReply(const QByteArray &body);

    // Where an import's result workbook is saved: the last segment of the address's path (split
    // at "/" and "\"), with characters no file name may hold removed, ".xlsx" added unless it ends
    // so, and " (2)", " (3)" … before the extension while a file of that name exists in the folder.
    [[nodiscard]] static QString importResultFilePath(const QString &downloadsFolder, const QString &address);
    // Whether the result may be fetched from there: http or https on the host and port of the
    // import endpoint. A relative address is taken relative to the endpoint.
    [[nodiscard]] static std::optional<QString> importResultAddress(const QString &address);
};

#pragma once

#include "data/models/entities/crm/crm_tab_entities.h"
#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/params/request_fields.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// The request records of the CRM's calls. toMap() gives each record's own form fields in the
// order they are sent; the role fields follow them (SignedInRequest). Lists and objects travel as
// JSON text; everything else as text.

// Who asks: "partner_id", "user_id" and "role" of the signed-in profile, each an empty text when
// missing. Unlike "loggedin_uid", "user_id" is sent for administrators and partners too.
struct CrmIdentityParams {
    QString partnerId;
    QString userId;
    QString role;

    [[nodiscard]] static CrmIdentityParams fromProfile(const std::optional<LoginProfileLocalModel> &profile);
    [[nodiscard]] RequestFields toMap() const;
    bool operator==(const CrmIdentityParams &) const = default;
};

// The four calls that send the identity alone.
using CrmGetUserPersonalDataParamsModel = CrmIdentityParams;
using CrmStatusCountsApiParamsModel = CrmIdentityParams;
using CrmGetLockLimitDataApiParamsModel = CrmIdentityParams;
using CrmLikeDuplicateDownloadLeadTemplateApiParamsModel = CrmIdentityParams;

// The list filter: {"notification_alert": ["crm_release_lock_alert"]} when the list asks for
// customers whose lock is about to be released, else [].
struct CrmCustomerListFilterApiParamModel {
    bool releaseLockAlert = false;
    [[nodiscard]] QJsonObject toMap() const;
};

struct CrmCustomerListApiParamsModel {
    CrmIdentityParams identity;
    int skip = 0;
    int limit = 200;
    std::optional<QString> search;         // sent trimmed, only when not empty
    std::optional<QString> reminderStatus; // only when given
    std::optional<QString> sort;           // column, "_", "asc" or "desc"; only when given
    QString customerStatus;
    QStringList subCustomerStatus;
    QStringList labelStatus;
    CrmCustomerListFilterApiParamModel filter;
    // "partner_id", "user_id", "role", "skip", "limit", ["search"], ["reminder_status"], ["sort"],
    // "customer_status", "sub_customer_status", "label_status", "filter".
    [[nodiscard]] RequestFields toMap() const;
};

// A customer named by its id and type: the details and the release.
struct CrmCustomerApiParamsModel {
    CrmIdentityParams identity;
    QString customerId;
    QString custType;
    // "partner_id", "user_id", "role", "customer_id", "cust_type".
    [[nodiscard]] RequestFields toMap() const;
};
using CrmCustomerDetailApiParamsModel = CrmCustomerApiParamsModel;
using CrmReleaseCustomerApiParamsModel = CrmCustomerApiParamsModel;

struct CrmFollowupListApiParamsModel {
    CrmIdentityParams identity;
    int page = 0;
    QString customerId;
    QString custType;
    std::optional<QString> amId;
    // "partner_id", "user_id", "role", "page", "customer_id", "cust_type", ["am_id"].
    [[nodiscard]] RequestFields toMap() const;
};

struct CrmAddFollowupApiParamsModel {
    CrmIdentityParams identity;
    QString name; // who writes the follow-up
    QString customerId;
    QString custType;
    std::optional<QString> followupStatus;
    std::optional<QDateTime> scheduleDate; // the reminder, local time
    QString remark;
    // "partner_id", "user_id", "role", "name", "customer_id", "cust_type", "followup_status" (empty
    // when none), "schedule_date" ("yyyy-MM-dd HH:mm:ss" local, empty when none), "remark".
    [[nodiscard]] RequestFields toMap() const;
};

struct CrmLikeDuplicatesListApiParamsModel {
    CrmIdentityParams identity;
    int skip = 0;
    int limit = 200;
    std::optional<QString> search;
    [[nodiscard]] RequestFields toMap() const;
};

enum class CrmLikeDuplicateUpdateLeadActionEnum { add, remove };

struct CrmLikeDuplicateUpdateLeadApiParamsModel {
    CrmIdentityParams identity;
    QStringList ids;
    CrmLikeDuplicateUpdateLeadActionEnum action = CrmLikeDuplicateUpdateLeadActionEnum::add;
    // "partner_id", "user_id", "role", "id" (JSON list), "action" ("add" or "remove").
    [[nodiscard]] RequestFields toMap() const;
};

struct CrmImportBulkLeadsParamsModel {
    QString country;
    QString countryIso2;
    QString amId; // empty for the open pool
    CrmIdentityParams identity;
    QString fileName; // of the file part
    QString filePath; // the file to send, unchanged
    // "country", "country_iso2", "am_id", "partner_id", "user_id", "role".
    [[nodiscard]] RequestFields toMap() const;
    bool operator==(const CrmImportBulkLeadsParamsModel &) const = default;
};

// What a new or changed label is sent as, besides its customers: its scope, name and colour.
struct CrmLabelLookParams {
    bool isGlobal = false;
    QString labelName;
    double labelRed = 0;
    double labelGreen = 0;
    double labelBlue = 0;
    double labelAlpha = 1;
    // The four channels of `color` (crmColorChannels).
    void setColor(const QColor &color);
};

struct CrmAddLabelApiParamsModel : CrmLabelLookParams {
    CrmIdentityParams identity;
    QList<CRMSelectedLeadEntity> customers;
    // "partner_id", "user_id", "role", "is_global", "label_name", "label_red", "label_blue",
    // "label_green", "label_alpha" (shortest decimal texts, "1.0" for 1), "customers" (JSON list
    // of {"customer_id", "cust_type"}).
    [[nodiscard]] RequestFields toMap() const;
};

struct CrmUpdateLabelSingleLabelCustomerDataApiParamsModel {
    QString customerId;
    QString custType;
    bool add = true; // "add", else "remove"
};

struct CrmUpdateLabelSingleLabelDataApiParamsModel : CrmLabelLookParams {
    std::optional<QString> labelId; // none for a new label
    QList<CrmUpdateLabelSingleLabelCustomerDataApiParamsModel> customers;
    // {"label_id", "is_global", "label_name", "label_red", "label_blue", "label_green",
    // "label_alpha", "customers"} as JSON text, in that order, the channels as JSON numbers.
    [[nodiscard]] QString toJson() const;
};

struct CrmUpdateLabelsApiParamsModel {
    CrmIdentityParams identity;
    QList<CrmUpdateLabelSingleLabelDataApiParamsModel> labels;
    [[nodiscard]] RequestFields toMap() const;
};

struct CrmDeleteLabelApiParamsModel {
    CrmIdentityParams identity;
    QString deleteLabelId;
    [[nodiscard]] RequestFields toMap() const;
};

struct CrmLockUnlockApiParamsModel {
    CrmIdentityParams identity;
    QString customerId;
    QString custType;
    bool lock = true;
    std::optional<QString> lockFor; // the account manager the lock is taken for or released from
    // "partner_id", "user_id", "role", "customer_id", "cust_type", "action", ["lock_for"].
    [[nodiscard]] RequestFields toMap() const;
};

// One row of one status in the lock-limit save.
struct CrmSetSingleObjectLockLimitDataApiParamsModel {
    QString key; // "global" or the account manager's key
    std::optional<QString> lockLimit;
    std::optional<QString> relockLimit;
    QString lockCount;
    // {key: {"lock_limit", "relock_limit", "lock_count"}}, texts lower-cased, none as null.
    [[nodiscard]] QJsonObject toMap() const;
};

struct CrmSetLockLimitDataApiParamsModel {
    CrmIdentityParams identity;
    // {"PO": {...}, "Quoted": {...}, "Prospect": {...}} as JSON text, sent as it stands (the
    // order of its members matters to the back-end).
    QString setdataParam;
    [[nodiscard]] RequestFields toMap() const;
};

// A JSON string literal of the text ("…" with its escapes), for request texts written member by
// member where the order of the members is part of the form.
[[nodiscard]] QString crmJsonStringText(const QString &text);

// A colour's red, green, blue and alpha as numbers from 0 to 1 in double precision: an 8-bit
// channel c gives exactly c / 255 (109 gives 0.42745098039215684), not the single-precision
// value QColor::redF() holds.
struct CrmColorChannels {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    [[nodiscard]] static CrmColorChannels of(const QColor &color);
};

// A colour channel as the shortest decimal text that reads back to the same number, with at
// least one digit after the point (1 gives "1.0", 148/255 gives "0.5803921568627451").
[[nodiscard]] QString crmColorChannelText(double channel);

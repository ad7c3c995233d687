#pragma once

#include "data/models/remote/settings/change_group_partner_remote_model.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

// An id-to-name list in the reply's order (a repeated id keeps its first place, last name).
using IdNameList = QList<QPair<QString, QString>>;

// Form fields of the account-manager request: role, group, account type.
struct VtxAndChangeAmsParamsModel {
    QString role;
    QString group;
    QString accountType;
    [[nodiscard]] QList<QPair<QString, QString>> toFields() const
    {
        return {{"role", role}, {"group", group}, {"account_type", accountType}};
    }
};

// Form fields of the account-manager-users request.
struct VtxAmUsersParamsModel {
    QString partnerId;
    QString userId;
    QString role;
    [[nodiscard]] QList<QPair<QString, QString>> toFields() const
    {
        return {{"partner_id", partnerId}, {"user_id", userId}, {"role", role}};
    }
};

// The signed-in user's account-manager and CHANGE-group lists.
class SettingsRemoteRepository final {
public:
    QCoro::Task<IdNameList> getVtxAndChangeAms(VtxAndChangeAmsParamsModel params) const;
    QCoro::Task<IdNameList> getVtxAMUsers(VtxAmUsersParamsModel params) const;
    // Fails on a reply that is not HTTP 200 or not a list of partner objects.
    QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> getChangeGroupPartners() const;
};

#pragma once

#include "data/models/entities/app_access_level_entity.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QDate>
#include <QPair>

#include <functional>
#include <optional>

// The action menu of one customer row: which entries a user sees for a lead, in which state,
// with which letter key. Pure, so that the rights and the lock rule can be checked alone.
struct CrmLeadRowMenuActions final {
    std::function<void()> edit;
    std::function<void()> unlock;              // an administrator unlocks
    std::function<void(QString amId)> lockFor; // an administrator locks to an account manager
    std::function<void()> toggle;              // a user who is not an administrator locks or unlocks
    std::function<void()> release;
    std::function<void()> quotes;
    std::function<void()> orders;
    std::function<void()> newQuote;
    std::function<void()> createPo;
    std::function<void()> addLabel;
    std::function<void()> addFollowUp;
};

struct CrmLeadRowMenuContext final {
    AppAccessLevelEntity access;
    std::optional<QString> userId;
    QList<QPair<QString, QString>> accountManagers; // id, name
    QDate today = QDate::currentDate();
};

[[nodiscard]] VDDropDownEntries buildCrmLeadRowMenu(const CrmLeadRemoteModel &lead,
                                                    const CrmLeadRowMenuContext &context,
                                                    const CrmLeadRowMenuActions &actions);

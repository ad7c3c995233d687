#pragma once

#include "constants/app_enumerations.h"
#include "data/models/remote/params/request_fields.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The request records of the three analysis calls. Every text is sent as it stands (the
// builders write the empty text for a missing one). The dates go as "dd-MM-yyyy" and only when a
// start is set: a start without an end asks for that one day; an end without a start sends
// neither. The timeline goes only when set.

// The user, the period and the timeline every analysis request ends with.
struct AnalysisRequestScope {
    QString userId;
    QString partnerId;
    QString role;
    QString dept;
    QString degnitation;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<GraphAnalysisTimelineFilterEnum> timeline;

    void addTo(RequestFields &fields) const;
    friend bool operator==(const AnalysisRequestScope &, const AnalysisRequestScope &) = default;
};

struct CustomerAnalysisParamsModel {
    QString customerId;
    QString customerType;
    AnalysisRequestScope scope;

    [[nodiscard]] RequestFields toMap() const;
    friend bool operator==(const CustomerAnalysisParamsModel &, const CustomerAnalysisParamsModel &) = default;
};

struct OrderOtherTabAnalysisParamsModel {
    QString id;
    QString type;
    QString customerType;
    AnalysisRequestScope scope;

    [[nodiscard]] RequestFields toMap() const;
    friend bool operator==(const OrderOtherTabAnalysisParamsModel &,
                           const OrderOtherTabAnalysisParamsModel &) = default;
};

#include "analysis_request_rule.h"

#include "controllers/auth_controller.h"

namespace {

struct AnalysisRequestUser {
    QString userId;
    QString partnerId;
    QString role;
    QString dept;
    QString degnitation;
};

AnalysisRequestUser analysisRequestUser(const std::optional<LoginLocalModel> &record)
{
    AnalysisRequestUser user;
    if (!record.has_value())
        return user;
    if (const auto *general = record->general()) {
        user.userId = general->userId.value_or(QString());
        user.partnerId = general->partnerId.value_or(QString());
        user.role = general->role.value_or(QString());
    }
    if (const auto *profile = record->user()) {
        user.dept = profile->department.value_or(QString());
        user.degnitation = profile->designation.value_or(QString());
    }
    return user;
}

std::optional<QDateTime> analysisRangeStart(const GraphAnalysisFiltersParamsEntity &filters)
{
    return filters.dateRange ? filters.dateRange->start : std::nullopt;
}

std::optional<QDateTime> analysisRangeEnd(const GraphAnalysisFiltersParamsEntity &filters)
{
    return filters.dateRange ? filters.dateRange->end : std::nullopt;
}

std::optional<LoginLocalModel> currentAnalysisRecord()
{
    auto *auth = ControllerRegistry::find<AuthController>();
    return auth ? auth->loginModel() : std::nullopt;
}

// A request's subject fields, then the user's and the filters' fields every request ends with.
template<typename Request, typename... Subject>
Request analysisRequest(const std::optional<LoginLocalModel> &record, const GraphAnalysisFiltersParamsEntity &filters,
                        Subject... subject)
{
    const AnalysisRequestUser user = analysisRequestUser(record);
    return {std::move(subject)...,
            user.userId,
            user.partnerId,
            user.role,
            user.dept,
            user.degnitation,
            analysisRangeStart(filters),
            analysisRangeEnd(filters),
            filters.timeline};
}

} // namespace

namespace AnalysisRequestRule {

CustomerAnalysisParamsModel customerRequest(const CustomerAnalysisParamsEntity &subject,
                                            const std::optional<LoginLocalModel> &record,
                                            const GraphAnalysisFiltersParamsEntity &filters)
{
    return analysisRequest<CustomerAnalysisParamsModel>(record, filters, subject.customerId.value_or(QString()),
                                                        subject.customerType.value_or(QString()));
}

OrderOtherTabAnalysisParamsModel otherTabRequest(const OrderOtherAnalysisTabParamsEntity &subject,
                                                 const std::optional<LoginLocalModel> &record,
                                                 const GraphAnalysisFiltersParamsEntity &filters)
{
    return analysisRequest<OrderOtherTabAnalysisParamsModel>(record, filters, subject.id.value_or(QString()),
                                                             subject.type.value_or(QString()),
                                                             subject.customerType.value_or(QString()));
}

CustomerAnalysisParamsModel customerRequest(const CustomerAnalysisParamsEntity &subject,
                                            const GraphAnalysisFiltersParamsEntity &filters)
{
    return customerRequest(subject, currentAnalysisRecord(), filters);
}

OrderOtherTabAnalysisParamsModel otherTabRequest(const OrderOtherAnalysisTabParamsEntity &subject,
                                                 const GraphAnalysisFiltersParamsEntity &filters)
{
    return otherTabRequest(subject, currentAnalysisRecord(), filters);
}

} // namespace AnalysisRequestRule

/*
 * Assembles analysis requests from a subject, the sign-in record and the filters. The overloads
 * without a record look up the current one and hand it to the fuller ones, which pass the
 * subject's texts to one shared template. That template appends a scope made from the record and
 * the filters, so both kinds of request end in the same fields.
 */
#include "analysis_request_rule.h"

#include "controllers/auth_controller.h"

namespace {

// The user's fields, then the filters' range and timeline.
AnalysisRequestScope analysisRequestScope(const std::optional<LoginLocalModel> &record,
                                          const GraphAnalysisFiltersParamsEntity &filters)
{
    AnalysisRequestScope scope;
    // Without a range, the dates keep the values of a new scope.
    if (filters.dateRange) {
        scope.startDate = filters.dateRange->start;
        scope.endDate = filters.dateRange->end;
    }
    scope.timeline = filters.timeline;
    // The filters are copied before this return, so a request without a record still carries its
    // range and timeline.
    if (!record.has_value())
        return scope;
    // The two profiles are checked separately, so one may be missing while the other still fills
    // its fields.
    if (const auto *general = record->general()) {
        scope.userId = general->userId.value_or(QString());
        scope.partnerId = general->partnerId.value_or(QString());
        scope.role = general->role.value_or(QString());
    }
    if (const auto *profile = record->user()) {
        scope.dept = profile->department.value_or(QString());
        scope.degnitation = profile->designation.value_or(QString());
    }
    return scope;
}

// Gives no record when no AuthController is registered; the request is then built from the subject
// and the filters.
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
    // The braces fill the request by position: for a customer the id, the type, then the scope.
    // The subject's texts are all QString, so swapping two of them would still compile.
    return {std::move(subject)..., analysisRequestScope(record, filters)};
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

// The record is read at each call, so a repeated fetch takes the sign-in of that moment.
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

/*
 * Turns the analysis records into request fields. Each toMap() sets its own keys first and then
 * lets the shared scope add the user, period and timeline.
 */
#include "analysis_params_models.h"

#include "functions/text_conversions.h"

void AnalysisRequestScope::addTo(RequestFields &fields) const
{
    fields.set(QStringLiteral("user_id"), userId);
    fields.set(QStringLiteral("partner_id"), partnerId);
    fields.set(QStringLiteral("role"), role);
    fields.set(QStringLiteral("dept"), dept);
    fields.set(QStringLiteral("degnitation"), degnitation);
    // The end is looked at only inside this branch. A start of 5 March 2024 without an end sends
    // "05-03-2024" as both dates.
    if (startDate.has_value()) {
        const QString format = QStringLiteral("dd-MM-yyyy");
        fields.set(QStringLiteral("startDate"), startDate->toString(format));
        fields.set(QStringLiteral("endDate"), endDate.value_or(*startDate).toString(format));
    }
    // Independent of the dates: a timeline can go without a period.
    if (timeline.has_value())
        fields.set(QStringLiteral("timeline"), TextConversions::getTimelineString(*timeline));
}

RequestFields CustomerAnalysisParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("customer_id"), customerId}, {QStringLiteral("customer_type"), customerType}};
    scope.addTo(fields);
    return fields;
}

RequestFields OrderOtherTabAnalysisParamsModel::toMap() const
{
    RequestFields fields{
        {QStringLiteral("id"), id}, {QStringLiteral("type"), type}, {QStringLiteral("customer_type"), customerType}};
    scope.addTo(fields);
    return fields;
}

/*
 * Reads the analysis reply of one aggregate entry, using the same date, number and dimension
 * readers as the customer's analysis.
 */
#include "order_other_tab_detail_analysis_model.h"

#include "data/models/remote/customer_analysis/analysis_reply_fields.h"
#include "data/models/remote/reply_reader.h"

OrderOtherTabDetailAnalysisModel OrderOtherTabDetailAnalysisModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "OrderOtherTabDetailAnalysisModel";
    OrderOtherTabDetailAnalysisModel reply;
    reply.dateRangeText = AnalysisReplyFields::getDateRange(map);
    reply.grandTotal = AnalysisReplyFields::number(map, QStringLiteral("grand_total"), record);
    // Stricter than the customer's reply, where this list may be null: here that fails.
    reply.analysis =
        GraphAnalysisDataModel::listFromJson(ReplyReader::requiredArray(map, QStringLiteral("analysis"), record));
    return reply;
}

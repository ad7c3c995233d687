/*
 * Reads one analysis row: three optional texts, a required title and four optional numbers.
 */
#include "graph_analysis_single_object_data_model.h"

#include "data/models/remote/customer_analysis/analysis_reply_fields.h"
#include "data/models/remote/reply_reader.h"

GraphAnalysisSingleObjectDataModel GraphAnalysisSingleObjectDataModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "GraphAnalysisSingleObjectDataModel";
    GraphAnalysisSingleObjectDataModel row;
    row.id = ReplyReader::text(map, QStringLiteral("id"), record);
    row.customerType = ReplyReader::text(map, QStringLiteral("customer_type"), record);
    row.customerCountry = ReplyReader::text(map, QStringLiteral("customer_country"), record);
    // GraphAnalysisDataModel::fromMap has already skipped null titles, so a row coming from there
    // fails here only when its title is missing or mistyped.
    row.title = ReplyReader::requiredText(map, QStringLiteral("title"), record);
    row.valueNum = AnalysisReplyFields::number(map, QStringLiteral("value_num"), record);
    row.volumeNum = AnalysisReplyFields::number(map, QStringLiteral("volume_num"), record);
    // The shares are taken as sent: they aren't computed from the value and volume, nor held to
    // the range 0 to 100.
    row.valuePercent = AnalysisReplyFields::number(map, QStringLiteral("value_percent"), record);
    row.volumePercent = AnalysisReplyFields::number(map, QStringLiteral("volume_percent"), record);
    return row;
}

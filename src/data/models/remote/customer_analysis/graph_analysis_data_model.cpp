/*
 * Reads analysis dimensions with their rows. listFromJson passes each entry to fromMap, which
 * reads captions and totals and hands the rows it keeps to
 * GraphAnalysisSingleObjectDataModel::fromMap. An exception in a single row or dimension ends the
 * whole read.
 */
#include "graph_analysis_data_model.h"

#include "data/models/remote/customer_analysis/analysis_reply_fields.h"
#include "data/models/remote/reply_reader.h"

GraphAnalysisDataModel GraphAnalysisDataModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "GraphAnalysisDataModel";
    GraphAnalysisDataModel dimension;
    dimension.title = ReplyReader::requiredText(map, QStringLiteral("title"), record);
    dimension.tableHeaderTitle = ReplyReader::requiredText(map, QStringLiteral("table_header_title"), record);
    dimension.valueTotal = AnalysisReplyFields::number(map, QStringLiteral("value_total"), record);
    dimension.volumeTotal = AnalysisReplyFields::number(map, QStringLiteral("volume_total"), record);
    dimension.type = ReplyReader::text(map, QStringLiteral("type"), record);
    const QJsonArray rows = ReplyReader::requiredArray(map, QStringLiteral("data"), record);
    for (const QJsonValue &entry : rows) {
        const QJsonObject row = ReplyReader::objectElement(entry, QStringLiteral("data"));
        // Only an explicit null is skipped, before the row's other members are checked. A row
        // without the key yields undefined, for which isNull is false, so it goes on and fails on
        // the required title.
        if (row.value(QLatin1String("title")).isNull())
            continue;
        dimension.data.append(GraphAnalysisSingleObjectDataModel::fromMap(row));
    }
    return dimension;
}

QList<GraphAnalysisDataModel> GraphAnalysisDataModel::listFromJson(const QJsonArray &list)
{
    QList<GraphAnalysisDataModel> dimensions;
    for (const QJsonValue &entry : list) {
        GraphAnalysisDataModel dimension = fromMap(ReplyReader::objectElement(entry, QStringLiteral("analysis")));
        // Tested after the full read, so a mistyped total fails the list even in a dimension that
        // would be dropped for having no rows.
        if (!dimension.data.isEmpty())
            dimensions.append(std::move(dimension));
    }
    return dimensions;
}

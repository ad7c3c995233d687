/*
 * Reads one aggregate row from JSON, keeping counts and totals as the texts received without any
 * arithmetic, and picks the field that names the row on a given tab.
 */
#include "quote_matrix_other_data_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kOtherDataRecord = "An aggregate row";
} // namespace

QuoteMatrixOtherDataRemoteModel QuoteMatrixOtherDataRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    QuoteMatrixOtherDataRemoteModel row;
    row.freqCnt = text(map, QStringLiteral("freq_cnt"), kOtherDataRecord);
    row.totalQty = text(map, QStringLiteral("total_qty"), kOtherDataRecord);
    row.totalPrice = text(map, QStringLiteral("total_price"), kOtherDataRecord);
    row.productCode = text(map, QStringLiteral("product_code"), kOtherDataRecord);
    row.country = text(map, QStringLiteral("country"), kOtherDataRecord);
    row.amName = text(map, QStringLiteral("am_name"), kOtherDataRecord);
    row.companyName = text(map, QStringLiteral("company_name"), kOtherDataRecord);
    return row;
}

// The match is exact and case-sensitive: "am" gives amName, "AM" gives none. None can also mean
// that the tab is known but the row lacks that field, so the result alone does not tell the two
// apart.
std::optional<QString> QuoteMatrixOtherDataRemoteModel::subjectOf(const QString &tab) const
{
    if (tab == QLatin1String("product"))
        return productCode;
    if (tab == QLatin1String("company"))
        return companyName;
    if (tab == QLatin1String("country"))
        return country;
    if (tab == QLatin1String("am"))
        return amName;
    return std::nullopt;
}

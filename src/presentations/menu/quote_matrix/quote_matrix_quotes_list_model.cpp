#include "quote_matrix_quotes_list_model.h"

void QuoteMatrixQuotesListModel::replaceRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void QuoteMatrixQuotesListModel::setFlat(const QuoteMatrixQuoteList &quotes)
{
    QList<Row> rows;
    rows.reserve(quotes.size() + 1);
    if (!quotes.isEmpty())
        rows.append({Kind::header, std::nullopt, nullptr, 0, 0});
    for (int i = 0; i < quotes.size(); ++i)
        rows.append({Kind::quote, std::nullopt, quotes.at(i), i, 0});
    replaceRows(std::move(rows));
}

void QuoteMatrixQuotesListModel::setGrouped(const DateGrouped<QuoteMatrixQuoteRef> &grouped)
{
    QList<Row> rows;
    for (const auto &bucket : grouped) {
        if (bucket.records.isEmpty())
            continue;
        const int header = int(rows.size());
        rows.append({Kind::header, bucket.range, nullptr, 0, header});
        for (int i = 0; i < bucket.records.size(); ++i)
            rows.append({Kind::quote, bucket.range, bucket.records.at(i), i, header});
    }
    replaceRows(std::move(rows));
}

void QuoteMatrixQuotesListModel::setLoaders(int count)
{
    QList<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.append({Kind::loader, std::nullopt, nullptr, i, 0});
    replaceRows(std::move(rows));
}

int QuoteMatrixQuotesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant QuoteMatrixQuotesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    if (role == Qt::DisplayRole && r.quote)
        return r.quote->quoteNo;
    if (role == Qt::ToolTipRole && r.quote && r.quote->country)
        return *r.quote->country;
    return {};
}

int QuoteMatrixQuotesListModel::quoteCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &r) { return r.kind == Kind::quote; }));
}

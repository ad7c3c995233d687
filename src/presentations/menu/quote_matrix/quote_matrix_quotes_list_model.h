#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QAbstractListModel>

// The rows of the Quotes tab: per section a header (with the bucket's dates, or none for the flat
// list) and its quotes numbered from 0, or placeholder rows while a result is pending. The rows
// hold the controller's records themselves, so a status changed in place shows at the next paint.
class QuoteMatrixQuotesListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { header, quote, loader };
    struct Row {
        Kind kind = Kind::quote;
        std::optional<DateRange> range;
        QuoteMatrixQuoteRef quote;
        int number = 0;
        // The header row of this row's section.
        int headerRow = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    void setFlat(const QuoteMatrixQuoteList &quotes);
    // Sections without quotes are left out, header included.
    void setGrouped(const DateGrouped<QuoteMatrixQuoteRef> &grouped);
    void setLoaders(int count);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] const Row &row(int index) const { return m_rows.at(index); }
    [[nodiscard]] int quoteCount() const;

private:
    void replaceRows(QList<Row> rows);
    QList<Row> m_rows;
};

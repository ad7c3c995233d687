#pragma once

#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QAbstractListModel>
#include <QList>

#include <algorithm>
#include <optional>

// The rows of a matrix list (quotes or orders): per section a header (with the bucket's dates,
// or none for the flat list) and its records numbered from 0, or placeholder rows while a result
// is pending. The rows hold the controller's records themselves, so a status changed in place
// shows at the next paint.
template <typename Ref>
class QuoteOrderMatrixRowsModel : public QAbstractListModel {
public:
    enum class Kind { header, record, loader };
    struct Row {
        Kind kind = Kind::record;
        std::optional<DateRange> range;
        Ref record;
        int number = 0;
        // The header row of this row's section.
        int headerRow = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    void setFlat(const QList<Ref> &records)
    {
        QList<Row> rows;
        rows.reserve(records.size() + 1);
        if (!records.isEmpty())
            rows.append({Kind::header, std::nullopt, nullptr, 0, 0});
        for (int i = 0; i < records.size(); ++i)
            rows.append({Kind::record, std::nullopt, records.at(i), i, 0});
        replaceRows(std::move(rows));
    }
    // Sections without records are left out, header included.
    void setGrouped(const DateGrouped<Ref> &grouped)
    {
        QList<Row> rows;
        for (const auto &bucket : grouped) {
            if (bucket.records.isEmpty())
                continue;
            const int header = int(rows.size());
            rows.append({Kind::header, bucket.range, nullptr, 0, header});
            for (int i = 0; i < bucket.records.size(); ++i)
                rows.append({Kind::record, bucket.range, bucket.records.at(i), i, header});
        }
        replaceRows(std::move(rows));
    }
    void setLoaders(int count)
    {
        QList<Row> rows;
        for (int i = 0; i < count; ++i)
            rows.append({Kind::loader, std::nullopt, nullptr, i, 0});
        replaceRows(std::move(rows));
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex &, int) const override { return {}; }
    [[nodiscard]] const Row &row(int index) const { return m_rows.at(index); }
    [[nodiscard]] bool isRecord(int index) const
    {
        return index >= 0 && index < m_rows.size() && m_rows.at(index).kind == Kind::record && m_rows.at(index).record;
    }
    [[nodiscard]] int recordCount() const
    {
        return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const Row &r) { return r.kind == Kind::record; }));
    }

private:
    void replaceRows(QList<Row> rows)
    {
        this->beginResetModel();
        m_rows = std::move(rows);
        this->endResetModel();
    }
    QList<Row> m_rows;
};

#pragma once

#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QAbstractListModel>
#include <QList>

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>

// The rows of a matrix list (quotes or orders): per section a header (with the bucket's dates,
// or none for the flat list) and its records numbered from 0, or placeholder rows while a result
// is pending. The rows hold the controller's records themselves, so a status changed in place
// shows at the next paint.
// What the rows' delegates read of a row without knowing its record type.
class QuoteOrderMatrixRowsModelBase : public QAbstractListModel {
public:
    enum class Kind { header, record, loader };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] virtual Kind kindOf(int index) const = 0;
    // A header's or record's bucket; none in the flat list and for loader rows.
    [[nodiscard]] virtual std::optional<DateRange> rangeOf(int index) const = 0;
    // The header row of the row's section.
    [[nodiscard]] virtual int headerRowOf(int index) const = 0;
    // Only placeholder rows, that many.
    virtual void setLoaders(int count) = 0;
};

template <typename Ref>
class QuoteOrderMatrixRowsModel : public QuoteOrderMatrixRowsModelBase {
public:
    using Kind = QuoteOrderMatrixRowsModelBase::Kind;
    struct Row {
        Kind kind = Kind::record;
        std::optional<DateRange> range;
        Ref record;
        int number = 0;
        // The header row of this row's section.
        int headerRow = 0;
    };

    using QuoteOrderMatrixRowsModelBase::QuoteOrderMatrixRowsModelBase;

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
    // A flat or grouped result, keeping the records that pass `keep` (all without a test) and
    // leaving out the buckets emptied; false, and the rows untouched, when no record is left.
    using Shown = std::variant<QList<Ref>, DateGrouped<Ref>>;
    bool setShown(Shown shown, const std::function<bool(const Ref &)> &keep)
    {
        if (auto *flat = std::get_if<QList<Ref>>(&shown)) {
            if (keep)
                flat->removeIf([&keep](const Ref &r) { return !keep(r); });
            if (flat->isEmpty())
                return false;
            setFlat(*flat);
            return true;
        }
        auto &grouped = std::get<DateGrouped<Ref>>(shown);
        if (keep)
            for (auto &bucket : grouped)
                bucket.records.removeIf([&keep](const Ref &r) { return !keep(r); });
        grouped.removeIf([](const auto &bucket) { return bucket.records.isEmpty(); });
        if (grouped.isEmpty())
            return false;
        setGrouped(grouped);
        return true;
    }
    void setLoaders(int count) override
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
    [[nodiscard]] Kind kindOf(int index) const override { return m_rows.at(index).kind; }
    [[nodiscard]] std::optional<DateRange> rangeOf(int index) const override { return m_rows.at(index).range; }
    [[nodiscard]] int headerRowOf(int index) const override { return m_rows.at(index).headerRow; }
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

#pragma once

#include "price_table_columns.h"
#include "price_table_row_values.h"

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

struct OpenOrderLocalModel;

// The rows of the shared price table over the page's lists: the pinned section ("Pinned" label
// and the pinned products) when there are pins, the category label when there are also other
// products, then the products. The header row is the view's header. Row values are read when a
// row is first painted and kept until the content changes.
class PriceTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowKind { pinnedLabel, pinned, categoryLabel, product };

    explicit PriceTableModel(QObject *parent = nullptr);

    void setContent(QList<ProductLocalModelV2> products, QList<ProductLocalModelV2> pinned,
                    QList<ProductDataColumnEnum> columns);
    // The open orders and the colour right the row values are read with.
    void setRowValueInputs(QList<OpenOrderLocalModel> openOrders, bool stockColorRight);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    // The category label row's title under (any section, vertical, Qt::UserRole).
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void setCategoryLabel(const QString &label) { m_categoryLabel = label; }

    [[nodiscard]] const QList<ProductDataColumnEnum> &columns() const { return m_columns; }
    [[nodiscard]] ProductDataColumnEnum column(int section) const { return m_columns.value(section); }
    [[nodiscard]] RowKind kind(int row) const;
    // The product shown in a row; none for label rows.
    [[nodiscard]] const ProductLocalModelV2 *productAt(int row) const;
    [[nodiscard]] const PriceTableRowValues *rowValues(int row) const;
    // The row's index as its actions cell counts it, and the offset its number is taken from.
    [[nodiscard]] int actionIndex(int row) const;
    [[nodiscard]] int indexOffset(int row) const;
    // The row's hover value (its index + 1); 0 for label rows.
    [[nodiscard]] int hoverValue(int row) const;
    // The row's number: "1." and on within each section.
    [[nodiscard]] QString numberText(int row) const;
    [[nodiscard]] const QList<ProductLocalModelV2> &pinned() const { return m_pinned; }
    [[nodiscard]] const QList<ProductLocalModelV2> &products() const { return m_products; }

private:
    QList<ProductLocalModelV2> m_products;
    QList<ProductLocalModelV2> m_pinned;
    QList<ProductDataColumnEnum> m_columns;
    QList<OpenOrderLocalModel> m_openOrders;
    bool m_stockColorRight = false;
    QString m_categoryLabel;
    mutable QHash<int, PriceTableRowValues> m_values;
};

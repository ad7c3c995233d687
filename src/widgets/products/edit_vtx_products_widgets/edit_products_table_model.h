#pragma once

#include "edit_product_column.h"

#include <QAbstractTableModel>
#include <QList>

// One editor tab's table over the editor's rows: one table row per product, one column per
// EditProductColumn. The rows belong to the editor; the model reads and writes them in place.
class EditProductsTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    EditProductsTableModel(QList<ProductDataUpdateModel> *rows, QList<EditProductColumn> columns,
                           QObject *parent = nullptr);

    // The text a cell shows (display) and starts editing with (edit).
    [[nodiscard]] static QString shownText(const EditProductColumn &column, const std::optional<QString> &value);
    [[nodiscard]] static QString editText(const EditProductColumn &column, const std::optional<QString> &value);
    // What a typed text becomes in the row: trimmed; commas removed (kept in arrival notes); a
    // price's prefix removed and a trailing decimal separator dropped (a lone one gives 0).
    [[nodiscard]] static QString storedText(const EditProductColumn &column, const QString &typed);

    [[nodiscard]] const QList<EditProductColumn> &columns() const { return m_columns; }
    // The rows changed outside the model (rounding, a rebuild): every cell shows them again.
    void rowsReplaced();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QList<ProductDataUpdateModel> *m_rows;
    QList<EditProductColumn> m_columns;
};

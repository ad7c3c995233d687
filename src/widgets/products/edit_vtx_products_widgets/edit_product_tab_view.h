#pragma once

#include "edit_product_column.h"

#include <QList>
#include <QWidget>

class EditProductsTableModel;
class QTableView;

// One table of an editor tab over the editor's rows, or the permission message when the tab has
// no editable column.
class EditProductTabView final : public QWidget {
    Q_OBJECT
public:
    EditProductTabView(QList<ProductDataUpdateModel> *rows, QList<EditProductColumn> columns,
                       QWidget *parent = nullptr);

    [[nodiscard]] QTableView *table() const { return m_table; }
    [[nodiscard]] EditProductsTableModel *model() const { return m_model; }
    void rowsReplaced();
    void scrollToTop();

private:
    QTableView *m_table = nullptr;
    EditProductsTableModel *m_model = nullptr;
};

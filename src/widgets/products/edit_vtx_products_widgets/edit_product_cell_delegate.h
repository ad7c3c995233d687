#pragma once

#include <QStyledItemDelegate>

// The two in-cell fields of the editor's tables: a cell shows its text until it gets the focus
// (a click or keyboard traversal), then becomes a one-line input; Enter and Escape end the edit
// and keep what was typed. Only typed text reaches the row: focusing a cell reports nothing.
// Quantity cells take digits, amount and price cells one decimal separator too (price cells
// only when they allow a fraction), text cells anything.
class EditProductCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

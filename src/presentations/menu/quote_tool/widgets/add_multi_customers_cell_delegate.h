#pragma once

#include <QStyledItemDelegate>

// The cell editors of the bulk import's table, made only for the cell being edited: a choice of
// the quote tool's currencies, a country field that completes from the countries list, and a
// one-line field for every other column. Cells with an entry of the latest check get a red
// outline. Tells when an editor of a column opens and closes, for the checks' timing.
class AddMultiCustomersCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit AddMultiCustomersCellDelegate(QObject *parent = nullptr);

    [[nodiscard]] QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void editorFocusChanged(int column, bool hasFocus) const;
};

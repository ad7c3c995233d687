#pragma once

#include <QStyledItemDelegate>

// The cell editors of the price table: a one-line field over the cell, whole text selected,
// grouped while typing. The value is applied when the field loses the focus, by Enter, Escape
// or an arrow key that leaves it; Up and Down (and Left or Right at the text's edge) ask the
// table to open the neighbouring editor.
class QuoteProductsCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Move { up, down, left, right };

    explicit QuoteProductsCellDelegate(QObject *parent = nullptr);

    // Where the stock table's show-quantity button and the row's drag handle lie in their cells.
    [[nodiscard]] static QRect showQuantityButtonRect(const QRect &cell, Qt::LayoutDirection direction);
    [[nodiscard]] static QRect dragHandleRect(const QRect &cell, Qt::LayoutDirection direction);

    // The index cell draws the line's menu button while its row is under the pointer.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

Q_SIGNALS:
    // After the editor at `from` applied its value and closed.
    void moveRequested(const QModelIndex &from, QuoteProductsCellDelegate::Move move);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

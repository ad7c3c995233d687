#pragma once

#include "presentations/my_price_list/my_price_list_style.h"
#include "widgets/base/table/vd_table_paint_state.h"

#include <QStyledItemDelegate>

class MyPriceListTableModel;

// Paints every cell of the partner table: the row and column decorations, the label rows with
// their icons, the row number or actions button or selection box, and the part code with its
// Pin and Copy buttons while its row is hovered.
class MyPriceListTableDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = MyPriceListStyle{}.rowHeight;
    static constexpr int labelRowHeight = MyPriceListStyle{}.labelRowHeight;
    static constexpr int pinIconSize = MyPriceListStyle{}.pinIcon;
    static constexpr int copyIconSize = MyPriceListStyle{}.copyIcon;
    static constexpr int labelIconSize = MyPriceListStyle{}.labelIcon;

    MyPriceListTableDelegate(const MyPriceListTableModel *model, const VDTablePaintState *state,
                             QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The part-code cell's hover buttons, after the code in reading order: pin, then copy.
    enum class HoverButton { pin, copy };
    // Where a hover button lies in a part-code cell of a row (the code's width decides).
    [[nodiscard]] QRect hoverButtonRect(const QRect &cell, int row, HoverButton button,
                                        Qt::LayoutDirection direction) const;
    // The row's hover buttons show: its hover value is the hovered one.
    [[nodiscard]] bool showsHoverButtons(int row) const;
    // The actions cell shows its button (the row is hovered or its menu is open, not in edit mode).
    [[nodiscard]] bool showsActionsButton(int row) const;
    // The actions button's circle in an actions cell.
    [[nodiscard]] static QRect actionsButtonRect(const QRect &cell);

private:
    void paintDecoration(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void paintLabelRow(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void paintActions(QPainter *painter, const QRect &rect, int row) const;
    void paintPartCode(QPainter *painter, const QRect &rect, int row, Qt::LayoutDirection direction) const;
    // A product text at the reading start of its rect, or centred; `marked`: the search text marked.
    void paintText(QPainter *painter, const QRect &rect, const QString &text, bool centred, bool marked,
                   Qt::LayoutDirection direction) const;
    [[nodiscard]] int partCodeWidth(const QRect &cell, int row) const;

    const MyPriceListTableModel *m_model;
    const VDTablePaintState *m_state;
};

#pragma once

#include "my_price_list_row_menu.h"
#include "my_price_list_table_delegate.h"

#include "constants/app_text_style.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "widgets/base/table/vd_table_pointer.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QTableView;
class VDFrozenColumns;

// The rows of the partner table: the header is the view's; a "Pinned" label row, the pinned
// products, a "Products" label row and the other products when something is pinned, else the
// products alone.
class MyPriceListTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column { actions, partcode, description, series, stock, price };
    struct Row {
        enum class Kind { pinnedLabel, productsLabel, pinned, product } kind;
        int index = 0; // position within its section
        PartnerProductLocalModel product;
    };

    MyPriceListTableModel(QList<PartnerProductLocalModel> products, QList<PartnerProductLocalModel> pinned,
                          bool showStock, bool showPrice, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The colour of the header labels (the header text style's).
    void setHeaderColor(const QColor &color) { m_headerColor = color; }

    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    [[nodiscard]] const QList<Column> &columns() const { return m_columns; }
    // The text a cell shows: the row number "1." in the actions cell, the label in a label row's.
    [[nodiscard]] QString cellText(int row, Column column) const;
    // "Pinned" or "Products".
    [[nodiscard]] bool isLabel(int row) const;
    // The product of a product row; none for label rows.
    [[nodiscard]] const PartnerProductLocalModel *productAt(int row) const;
    // What the table's hovered-row value holds while the pointer is over this product row: the
    // row's index + 1, where the rows after "Products" count the two label rows.
    [[nodiscard]] int hoverValue(int row) const;
    [[nodiscard]] static int columnWidth(Column column);

    // "–" for no price; else the symbol (or the currency's) and the amount.
    [[nodiscard]] static QString priceText(const PartnerProductLocalModel &product);
    // The stock as a whole number, grouped; 0 for none.
    [[nodiscard]] static QString stockText(const PartnerProductLocalModel &product);

private:
    QList<Row> m_rows;
    QList<Column> m_columns;
    QColor m_headerColor;
};

// The My Price List table: one row per partner product, the pinned ones in a section of their
// own. The header row and the number and part-code columns stay in place while the rest scrolls
// (a second view over the same model lies on top). Rows and columns are highlighted as the
// pointer enters them; the hovered row shows its actions button and its Pin or Unpin and Copy
// buttons. A click opens the product (or, in edit mode, ticks it); the right button (at the
// pointer) and the actions button (under it) open the row menu.
class MyPriceListProductsListViewPPWidget final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QList<PartnerProductLocalModel> products;
        QList<PartnerProductLocalModel> pinnedProducts;
        AppTextStyle headerTextStyle;
        AppTextStyle valueTextStyle;
        bool editMode = false;
        QString searchText;
        std::function<void(QList<PartnerProductLocalModel>)> onPinnedProductsChanged;
    };

    explicit MyPriceListProductsListViewPPWidget(Params params, QWidget *parent = nullptr);
    ~MyPriceListProductsListViewPPWidget() override;

    [[nodiscard]] MyPriceListTableModel *model() const { return m_model; }
    [[nodiscard]] QTableView *view() const { return m_view; }
    [[nodiscard]] QTableView *frozenView() const { return m_frozen; }
    [[nodiscard]] const MyPriceListTableDelegate *delegate() const { return m_delegate; }
    [[nodiscard]] const VDTablePaintState &paintState() const { return m_state; }
    [[nodiscard]] const Params &params() const { return m_params; }
    // The open row menu, if any.
    [[nodiscard]] MyPriceListRowMenu *rowMenu() const { return m_menu; }
    // A cell's rectangle in the main view's viewport.
    [[nodiscard]] QRect cellRect(int row, MyPriceListTableModel::Column column) const;
    // Where a hover button of a row lies in the main view's viewport.
    [[nodiscard]] QRect hoverButtonRect(int row, MyPriceListTableDelegate::HoverButton button) const;

    // What a click on the table row does.
    void activateRow(int row);
    // Pins the row's product, or unpins every pinned product of its model id.
    void togglePin(int row);
    // Puts the row's part code and description on the clipboard.
    void copyRow(int row);

    // The pointer moved to a position of the main view's viewport, or left the table.
    void pointerMovedTo(const QPoint &viewportPos);
    void pointerLeft();
    // A left click at a position of the main view's viewport.
    void clickAt(const QPoint &viewportPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void applyColumns();
    void refreshSelection();
    void repaintCells();
    // Repaints only what follows the hovered-row value: the rows' actions and part-code cells.
    void repaintHoverCells(std::optional<int> oldValue, std::optional<int> newValue);
    void showRowMenu(const QPoint &at);
    void openMenuAtButton(int row);
    [[nodiscard]] MyPriceListRowMenu *makeMenu(int row);
    [[nodiscard]] QString toolTipAt(const QPoint &viewportPos) const;

    Params m_params;
    VDTablePaintState m_state;
    VDTablePointer m_pointer;
    MyPriceListTableModel *m_model = nullptr;
    MyPriceListTableDelegate *m_delegate = nullptr;
    QTableView *m_view = nullptr;
    QTableView *m_frozen = nullptr;
    VDFrozenColumns *m_frozenColumns = nullptr;
    QPointer<MyPriceListRowMenu> m_menu;
};

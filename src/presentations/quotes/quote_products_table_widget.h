#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;
class QTableView;
class QToolButton;
class QuoteProductsTableModel;
class QuoteProductsCellDelegate;
class QTProductActionDropDownWidget;
class VDDropDownController;
class ProductActionIconButton;
class ProductWeightTypeSelectorWidget;
class ProductHistoryTooltipHover;
class QTProductsTableToggleWidget;

// The products table of the quote tool page: the title row with the stock-quantity switch and
// the table switch, the chosen table of the working quote's lines (rows dragged by their "#"
// cell, sorted by a tap on a caption, three cells edited in place in the price table) with its
// totals row, or the empty view while the quote has no lines.
class QuoteProductsTableWidget final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteProductsTableWidget(QWidget *parent = nullptr);
    ~QuoteProductsTableWidget() override;

    [[nodiscard]] QTableView *tableView() const { return m_table; }
    [[nodiscard]] QuoteProductsTableModel *model() const { return m_model; }
    // Rebuilds the table from the current state at once (tests; otherwise after each change).
    void rebuildNow();
    // The line menu of the row: at the pointer for a right-click, else under the row's index cell.
    void openLineMenu(int row, std::optional<QPoint> at, bool bySecondaryClick);
    [[nodiscard]] QTProductActionDropDownWidget *lineMenu() const { return m_lineMenu; }
    [[nodiscard]] ProductActionIconButton *editProductsButton() const { return m_editProducts; }
    [[nodiscard]] ProductWeightTypeSelectorWidget *weightSelector() const { return m_weight; }
    [[nodiscard]] QTProductsTableToggleWidget *tableToggle() const { return m_tableToggle; }
    // The price history of the price table's codes.
    [[nodiscard]] ProductHistoryTooltipHover *historyHover() const { return m_historyHover; }
    // "Edit Products": every product of the quote, once each, in the editor on the current table's tab.
    void editProducts();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // The construction's parts, in their order: the title row, the table, the line menu, the
    // table's and the model's edits, and the watch that rebuilds on every change.
    void buildTitleRow();
    void buildTable();
    void buildLineMenu();
    void connectEdits();
    void watchQuote();

    void scheduleRebuild();
    void layoutColumns();
    void onHeaderClicked(int section);
    void openNeighbour(const QModelIndex &from, int move);
    void waitForRates();

    void setHoveredRow(int row);
    [[nodiscard]] bool overDragHandle(QPoint at) const;
    // The row whose show-quantity button is under the point, or -1.
    [[nodiscard]] int overShowQuantityButton(QPoint at) const;

    QuoteProductsTableModel *m_model = nullptr;
    VDDropDownController *m_menuController = nullptr;
    QTProductActionDropDownWidget *m_lineMenu = nullptr;
    bool m_menuOpen = false;
    bool m_menuBySecondaryClick = false;
    QuoteProductsCellDelegate *m_delegate = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTableView *m_table = nullptr;
    QWidget *m_titleRow = nullptr;
    QLabel *m_empty = nullptr;
    QToolButton *m_stockQuantity = nullptr;
    ProductActionIconButton *m_editProducts = nullptr;
    ProductWeightTypeSelectorWidget *m_weight = nullptr;
    ProductHistoryTooltipHover *m_historyHover = nullptr;
    QTProductsTableToggleWidget *m_tableToggle = nullptr;
    bool m_rebuildPending = false;
    bool m_waitingForRates = false;
};

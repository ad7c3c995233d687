#pragma once

#include "data/models/entities/products_catalog_map.h"
#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/local/catalog/open_order_local_model.h"
#include "functions/quote_tool/quote_bulk_entry.h"
#include "functions/quote_tool/quote_lines_sorting.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>

#include <optional>

// Where the customer's exchange rates stand, for the local-currency cells.
enum class QuoteLocalCurrencyStatus { noCustomer, noCountry, pending, failed, ready };

// Everything one products table shows, copied from the working quote and the catalog.
struct QuoteProductsTableState {
    QTProductDataTableEnum view = QTProductDataTableEnum::price;
    QList<QuoteSingleProductModel> lines;
    ProductsCatalogMap catalog;
    // The catalog's open-order lines: the first of a product's model id counts.
    QList<OpenOrderLocalModel> openOrders;
    AppAccessLevelEntity access;
    QuoteBulkPricing pricing;
    bool showLocalCurrency = false;
    // The local-currency caption and rate once the customer's rates arrived; none: "Local Currency".
    std::optional<QString> localCurrencyCaption;
    double localRate = 1.0;
    QuoteLocalCurrencyStatus localStatus = QuoteLocalCurrencyStatus::noCustomer;
    // Weight unit label and factor.
    QString weightLabel = QStringLiteral("Kg");
    double weightFactor = 1.0;
    bool showStockQuantity = false;
};

// The lines of the working quote as the price, stock or carton table, with a totals row at the
// end. Edits of the quantity, unit price and discount are checked here; an accepted edit is
// handed on through `lineEdited`, a refused one leaves the cell as it was.
class QuoteProductsTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The "#" cell, then every sortable column under its sort key's name and order.
    enum class Column {
        index,
#define VTX_QUOTE_TABLE_COLUMN(name) name = int(QuoteSortColumn::name) + 1,
        VTX_QUOTE_SORT_KEYS(VTX_QUOTE_TABLE_COLUMN)
#undef VTX_QUOTE_TABLE_COLUMN
    };
    // The value the cell editors start from (without grouping and symbol).
    static constexpr int PlainValueRole = Qt::UserRole + 1;
    static constexpr int IsTotalsRole = Qt::UserRole + 2;
    // The index cell's look: 0 its number, 1 the menu button, 2 the button while its menu is open.
    static constexpr int IndexButtonRole = Qt::UserRole + 3;
    // The stock table's code cell: 0 no button, 1 "Show stock quantity", 2 "Hide stock quantity".
    static constexpr int ShowQuantityButtonRole = Qt::UserRole + 4;
    // True on the last cell of the row under the pointer: it carries the drag handle.
    static constexpr int DragHandleRole = Qt::UserRole + 5;
    // Header: the flag code ("ae", "cn", "in") and the name of a stock region's column group;
    // empty for a column of no group.
    static constexpr int HeaderGroupRole = Qt::UserRole + 6;
    static constexpr int HeaderGroupNameRole = Qt::UserRole + 7;

    explicit QuoteProductsTableModel(QObject *parent = nullptr);

    // Same number of lines and columns: the cells change in place; otherwise the table resets.
    void setState(QuoteProductsTableState state);
    [[nodiscard]] const QuoteProductsTableState &state() const
    {
        return m_state;
    }
    [[nodiscard]] const QList<Column> &columns() const
    {
        return m_columns;
    }
    [[nodiscard]] static QList<Column> columnsOf(const QuoteProductsTableState &state);
    // The tables the access allows, in the order price, stock, carton: stock with a stock right
    // of UAE, China or India; price with the price right or the stock table; carton with its right.
    [[nodiscard]] static QList<QTProductDataTableEnum> allowedTables(const AppAccessLevelEntity &access);
    // The table shown for the chosen one: itself when allowed, else the first allowed (price
    // when none is).
    [[nodiscard]] static QTProductDataTableEnum shownTable(QTProductDataTableEnum chosen,
                                                           const AppAccessLevelEntity &access);
    // Flex weights of the columns (the "#" column 0: fixed).
    [[nodiscard]] static QList<int> columnWeights(const QuoteProductsTableState &state);
    [[nodiscard]] static std::optional<QuoteSortColumn> sortColumnOf(Column column, bool localCurrencySortable);
    [[nodiscard]] static bool isTotalsRow(const QModelIndex &index);
    // The row under the pointer and the row whose menu was opened from its button (-1: none).
    void setIndexCellState(int hoveredRow, int menuRow);
    [[nodiscard]] int hoveredRow() const
    {
        return m_hoveredRow;
    }
    [[nodiscard]] int menuRow() const
    {
        return m_menuRow;
    }
    // The row's own show-quantities switch of the stock table; a row starts with it off, and a
    // moved line or a changed quantity makes a fresh row.
    void toggleRowShowsQuantity(int row);
    [[nodiscard]] bool rowShowsQuantity(int row) const;
    // The row's identity: model id, position from 1 and quantity.
    [[nodiscard]] QString rowKey(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Row drags inside the table.
    [[nodiscard]] Qt::DropActions supportedDropActions() const override
    {
        return Qt::MoveAction;
    }
    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // Amount text: two decimals, then the decimals the value needs, grouped.
    [[nodiscard]] static QString amountText(double value);
    [[nodiscard]] static QString quantityText(qint64 value);

Q_SIGNALS:
    void lineEdited(int position, const QuoteSingleProductModel &line, QuoteProductsTableModel::Column column);
    void lineMoved(int from, int to);

private:
    // The cell's colours and tooltip (the totals row takes only the background).
    [[nodiscard]] QVariant background(int row, Column column) const;
    [[nodiscard]] QVariant foreground(int row, Column column) const;
    [[nodiscard]] QVariant toolTip(int row, Column column) const;
    [[nodiscard]] QString displayText(int row, Column column) const;
    [[nodiscard]] QString totalsText(Column column) const;
    [[nodiscard]] QString plainValue(int row, Column column) const;
    [[nodiscard]] std::optional<double> stockFigure(int row, Column column) const;
    [[nodiscard]] QVariant stockForeground(int row, Column column) const;
    [[nodiscard]] QString stockTooltip(int row, Column column) const;
    [[nodiscard]] std::optional<ProductLocalModelV2> productOf(int row) const;
    [[nodiscard]] QString currencySymbol() const;
    [[nodiscard]] bool showsQuantity(int row) const;
    [[nodiscard]] std::optional<OpenOrderLocalModel> openOrderOf(int row) const;
    // The open-order figure of the cell's place; none when the cell has no open-order place.
    [[nodiscard]] std::optional<std::optional<QString>> openOrderText(int row, Column column) const;
    [[nodiscard]] bool hasOpenOrder(int row, Column column) const;
    [[nodiscard]] std::optional<QString> etaText(int row, Column column) const;
    [[nodiscard]] bool isUnderlined(int row, Column column) const;
    [[nodiscard]] QString figureTooltip(int row, Column column) const;

    QuoteProductsTableState m_state;
    QList<Column> m_columns;
    int m_hoveredRow = -1;
    int m_menuRow = -1;
    QSet<QString> m_rowsShowingQuantity;
};

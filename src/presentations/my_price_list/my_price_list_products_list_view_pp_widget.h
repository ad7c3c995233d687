#pragma once

#include "constants/app_text_style.h"
#include "data/models/local/catalog/partner_product_local_model.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QTableView;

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
                          bool showStock, bool showPrice, bool editMode, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The colour of the header labels (the header text style's).
    void setHeaderColor(const QColor &color) { m_headerColor = color; }

    [[nodiscard]] const QList<Row> &rows() const { return m_rows; }
    [[nodiscard]] const QList<Column> &columns() const { return m_columns; }
    // The text a cell shows.
    [[nodiscard]] QString cellText(int row, Column column) const;
    // Repaints the selection boxes.
    void selectionChanged();

    // "–" for no price; else the symbol (or the currency's) and the amount.
    [[nodiscard]] static QString priceText(const PartnerProductLocalModel &product);
    // The stock as a whole number, grouped; 0 for none.
    [[nodiscard]] static QString stockText(const PartnerProductLocalModel &product);

private:
    QList<Row> m_rows;
    QList<Column> m_columns;
    bool m_editMode;
    QColor m_headerColor;
};

// The My Price List table: one row per partner product, the pinned ones in a section of their
// own. A click opens the product (or, in edit mode, ticks it); the right button offers Pin or
// Unpin and Copy.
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

    [[nodiscard]] MyPriceListTableModel *model() const { return m_model; }
    [[nodiscard]] QTableView *view() const { return m_view; }
    [[nodiscard]] const Params &params() const { return m_params; }

    // What a click on the table row does.
    void activateRow(int row);
    // Pins the row's product, or unpins every pinned product of its model id.
    void togglePin(int row);
    // Puts the row's part code and description on the clipboard.
    void copyRow(int row);

private:
    void showRowMenu(const QPoint &at);
    void build();

    Params m_params;
    MyPriceListTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

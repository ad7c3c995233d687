#pragma once

#include "data/models/local/catalog/open_order_local_model.h"
#include "product_panel_widget.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class AppAccessLevelEntity;

// The stock of one stored product by warehouse region, incoming quantities with their arrival
// notes, the total and the minimum stock, each column as the access levels allow, with a
// coloured dot and hover details on open orders and arrival notes. Follows the access levels.
class ProductStockWidget final : public ProductPanelWidget {
    Q_OBJECT
public:
    struct Column {
        QString region;                  // "China", "UAE", "India", or empty for a one-word heading
        QString word;                    // the heading's second word, or the whole heading
        QString dotColor;                // empty: no dot
        QString dotCaption;              // the dot's tooltip
        std::optional<QString> quantity; // none: no number shown
        // Open orders: the allocated quantity (none when unreadable) and the shown stock.
        bool openOrder = false;
        std::optional<double> allocated;
        double stock = 0;
        QStringList arrivalNotes; // non-empty: hover shows these lines
        bool operator==(const Column &) const = default;
    };

    explicit ProductStockWidget(ProductLocalModelV2 product, QWidget *parent = nullptr);

    // Whether the panel shows at all.
    [[nodiscard]] static bool isShown(const AppAccessLevelEntity &access);
    [[nodiscard]] static QList<Column> columns(const ProductLocalModelV2 &product, const AppAccessLevelEntity &access,
                                               const QList<OpenOrderLocalModel> &openOrders);
    // A stored quantity as shown: whole, grouped "#,##,##0"; unreadable counts 0.
    [[nodiscard]] static QString quantityText(const std::optional<QString> &stored);

    [[nodiscard]] QList<Column> shownColumns() const { return m_columns; }

    static constexpr int columnWidth = 180;

private:
    void rebuild() override;
    QWidget *cellFor(const Column &column);

    QList<Column> m_columns;
    QWidget *m_content = nullptr;
};

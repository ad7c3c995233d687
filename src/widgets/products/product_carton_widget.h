#pragma once

#include "product_panel_widget.h"

#include <QList>
#include <QString>
#include <QWidget>

struct ProductWeightEntity;

// The carton data of one stored product: product weight, carton quantity and carton weight, the
// weights in the weight unit of the settings, which it follows.
class ProductCartonWidget final : public ProductPanelWidget {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        QString value;
        bool operator==(const Column &) const = default;
    };

    explicit ProductCartonWidget(ProductLocalModelV2 product, QWidget *parent = nullptr);

    [[nodiscard]] static QList<Column> columns(const ProductLocalModelV2 &product, const ProductWeightEntity &unit);
    // A stored weight in kilograms, times the factor, with the decimals it needs; "–" when
    // unreadable.
    [[nodiscard]] static QString amountText(const std::optional<QString> &stored, double factor);

    [[nodiscard]] QList<Column> shownColumns() const { return m_columns; }

    static constexpr int columnWidth = 200;

private:
    void rebuild() override;

    QList<Column> m_columns;
    QWidget *m_content = nullptr;
};

#pragma once

#include "edit_product_column.h"

#include <QHeaderView>
#include <QList>
#include <QRect>

// The level-price table's header in three tiers: each region's name and flag over its
// currencies, each currency's code and symbol over its three levels, and the levels "L1", "L2"
// and "L3" tinted apart. "#", "Product Code" and "GPL ($)" take the whole height.
class EditProductLevelPriceHeaderView final : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int kHeight = 103;

    // One drawn cell: its tier (full height, region, currency or level), where it stands in the
    // header's viewport, its text and, for a region, the flag's code.
    struct Cell {
        enum class Tier { full, region, currency, level };
        Tier tier = Tier::full;
        QRect rect;
        QString text;
        QString flagIso2;
        int level = 0;
    };

    EditProductLevelPriceHeaderView(QList<EditProductColumn> columns, QWidget *parent = nullptr);

    // The cells as the sections stand now, in column order within each tier.
    [[nodiscard]] QList<Cell> cells() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<EditProductColumn> m_columns;
};

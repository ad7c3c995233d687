#pragma once

#include "data/models/entities/app_access_level_entity.h"

#include <QWidget>

class ProductsFiltersResetSignal;
class QScrollArea;

// The left half of the filter panel's Visibility tab: one switch per column of the price-list
// table, with the stock, price and stock-colour groups headed by a parent switch. Which rows
// exist follows the user's rights as they were when the tab was made.
class ProductsColumnsVisibilityWidget final : public QWidget {
    Q_OBJECT
public:
    ProductsColumnsVisibilityWidget(ProductsFiltersResetSignal *reset, AppAccessLevelEntity accessLevel,
                                    QWidget *parent = nullptr);

    // The row of the label, if shown.
    [[nodiscard]] QWidget *row(const QString &label) const;
    [[nodiscard]] QStringList rowLabels() const;

private:
    void build(QWidget *content);

    AppAccessLevelEntity m_al;
    QScrollArea *m_scroll = nullptr;
};

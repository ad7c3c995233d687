#pragma once

#include "data/models/entities/app_access_level_entity.h"

#include <QWidget>

class ProductsFiltersResetSignal;

// The right half of the filter panel's Visibility tab: one ex-works location (at most one on)
// and the availability classes the price-list tables are narrowed by. Empty for a user who may
// see neither stock nor stock colours, and while both of those column groups are off.
class ProductsExWorksAvailabilityWidget final : public QWidget {
    Q_OBJECT
public:
    ProductsExWorksAvailabilityWidget(ProductsFiltersResetSignal *reset, AppAccessLevelEntity accessLevel,
                                      QWidget *parent = nullptr);

    [[nodiscard]] QWidget *row(const QString &label) const;
    [[nodiscard]] QStringList rowLabels() const;
};

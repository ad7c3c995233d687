#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"

#include <QStringList>

// The rounded price-column keys in force for the product editor: taken from the settings when
// first used, replaced by each saved change of the rounding settings.
class EditProductsDataController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(EditProductsDataController)
public:
    void onInit() override;

    [[nodiscard]] const QStringList &roundPriceColumns() const { return m_roundPriceColumns; }
    void setRoundPriceColumns(QStringList value) { m_roundPriceColumns = std::move(value); }

private:
    QStringList m_roundPriceColumns;
};

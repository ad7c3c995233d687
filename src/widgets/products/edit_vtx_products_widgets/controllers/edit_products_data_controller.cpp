/*
 * Takes the starting list of rounded price-column keys from the settings.
 */
#include "edit_products_data_controller.h"

#include "controllers/settings/settings_controller.h"

void EditProductsDataController::onInit()
{
    m_roundPriceColumns = SettingsController::instance().roundPriceColumns();
}

#include "settings_local_model.h"

#include "data/store/collection_registry.h"

const CollectionSchema<SettingsLocalModel> &SettingsLocalModel::storeSchema()
{
    using T = SettingsLocalModel;
    static const CollectionSchema<T> schema(
        QStringLiteral("SettingsLocalModel"), &T::id, {}, storeProperty("aedRate", &T::aedRate),
        storeProperty("forceLogoutId", &T::forceLogoutId), storeProperty("inrRate", &T::inrRate),
        storeProperty("locale", &T::locale), storeProperty("presentationMode", &T::presentationMode),
        storeProperty("productPricesColFilterData", &T::productPricesColFilterData),
        storeProperty("productSidebar", &T::productSidebar),
        storeProperty("rmbRate", &T::rmbRate), storeProperty("roundPriceColumns", &T::roundPriceColumns));
    return schema;
}

VTX_STORE_REGISTER_COLLECTION(SettingsLocalModel)

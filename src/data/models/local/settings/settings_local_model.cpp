/*
 * Gives the settings record its stored layout and registers it as a collection. The three rates
 * also carry a former form, through which a rate held as text is turned into a number by
 * rateFromText().
 */
#include "settings_local_model.h"

#include "data/store/collection_registry.h"

namespace {

// Stores written before the rates were numbers hold them as the text of the number.
std::optional<double> rateFromText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // The flag tells a real zero from a failed parse: " 3.67 " gives 3.67 and "0" gives 0, while
    // "" and "abc" give none.
    bool ok = false;
    const double value = text->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

constexpr FormerForm<std::optional<QString>, std::optional<double>> rateText{&rateFromText};

} // namespace

const CollectionSchema<SettingsLocalModel> &SettingsLocalModel::storeSchema()
{
    using T = SettingsLocalModel;
    static const CollectionSchema<T> schema(
        QStringLiteral("SettingsLocalModel"), &T::id, {}, storeProperty("aedRate", &T::aedRate, rateText),
        storeProperty("forceLogoutId", &T::forceLogoutId), storeProperty("inrRate", &T::inrRate, rateText),
        storeProperty("locale", &T::locale), storeProperty("presentationMode", &T::presentationMode),
        storeProperty("productPricesColFilterData", &T::productPricesColFilterData),
        storeProperty("productSidebar", &T::productSidebar), storeProperty("rmbRate", &T::rmbRate, rateText),
        storeProperty("roundPriceColumns", &T::roundPriceColumns));
    return schema;
}

VTX_STORE_REGISTER_COLLECTION(SettingsLocalModel)

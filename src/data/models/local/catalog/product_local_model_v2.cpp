/*
 * Defines the stored form of a catalog product and the clearing of its per-user values. The record
 * combines the fields inherited from ProductStockFields with its own, and nests further records
 * for filter, prices, software specification and stock colours, which bring their own schemas. A
 * field added to the struct is stored only once it is also listed in storeSchema, and one that
 * depends on the user has to be covered by reset too.
 */
#include "product_local_model_v2.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

void ProductLocalModelV2::reset()
{
    // Assigns only the ProductStockFields part of the object, such as cartonQty, hotsell and
    // uaeWh. Without the cast the assignment would empty the whole record, including id and
    // modelId, and the caller could no longer store it over the same product.
    static_cast<ProductStockFields &>(*this) = {};
    // These per-user texts are the struct's own members, so the assignment above does not reach
    // them. The list holds pointers, so reset acts on the members themselves and not on copies;
    // each entry must be an optional QString for the loop to compile.
    for (auto *text : {&chinaStock, &uaeStock, &usaStock, &indiaStock, &minStock, &transitToUae, &transitToCn,
                       &transitToUsa, &transitToIn, &transitToInColor, &indiaStockColor})
        text->reset();
    priceV2.reset();
}

const CollectionSchema<ProductLocalModelV2> &ProductLocalModelV2::storeSchema()
{
    using T = ProductLocalModelV2;
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // storeBaseProperty marks the members that come from ProductStockFields, for example
    // transitToCnETA, while transitToCn is declared in the struct and uses storeProperty; moving a
    // field between the two means changing its call here.
    static const CollectionSchema<T> schema(
        QStringLiteral("ProductLocalModelV2"), &T::id, {QStringLiteral("modelId")},
        storeBaseProperty<T>("cartonQty", &T::cartonQty), storeBaseProperty<T>("cartonWeight", &T::cartonWeight),
        storeProperty("category", &T::category), storeProperty("chinaStock", &T::chinaStock),
        storeProperty("chinaStockColor", &T::chinaStockColor),
        storeProperty("chinaStockUpdatedBy", &T::chinaStockUpdatedBy),
        storeProperty("chinaStockUpdatedOn", &T::chinaStockUpdatedOn),
        storeProperty("documentDetails", &T::documentDetails), storeProperty("favourite", &T::favourite),
        storeProperty("filter", &T::filter), storeProperty("hardwareSpecification", &T::hardwareSpecification),
        storeProperty("hasCLI", &T::hasCLI), storeProperty("hasDatasheet", &T::hasDatasheet),
        storeProperty("hasGUI", &T::hasGUI), storeBaseProperty<T>("hotsell", &T::hotsell),
        storeProperty("indiaStock", &T::indiaStock), storeProperty("indiaStockColor", &T::indiaStockColor),
        storeProperty("mainCategoryPriority", &T::mainCategoryPriority), storeProperty("minStock", &T::minStock),
        storeProperty("modelId", &T::modelId), storeProperty("newCategoryPriority", &T::newCategoryPriority),
        storeProperty("onelineDescription", &T::onelineDescription), storeProperty("partcode", &T::partcode),
        storeProperty("priceV2", &T::priceV2), storeProperty("productHistory", &T::productHistory),
        storeProperty("productId", &T::productId), storeBaseProperty<T>("productWeight", &T::productWeight),
        storeProperty("rating", &T::rating), storeProperty("savedImagePath", &T::savedImagePath),
        storeProperty("serverUpdatedAt", &T::serverUpdatedAt),
        storeProperty("softwareSpecification", &T::softwareSpecification), storeProperty("status", &T::status),
        storeProperty("stockColor", &T::stockColor), storeProperty("subCategory", &T::subCategory),
        storeProperty("subSubCategory", &T::subSubCategory),
        storeProperty("totalChinaStockColor", &T::totalChinaStockColor),
        storeProperty("totalIndiaStockColor", &T::totalIndiaStockColor),
        storeProperty("totalUaeStockColor", &T::totalUaeStockColor), storeProperty("transitToCn", &T::transitToCn),
        storeProperty("transitToCnColor", &T::transitToCnColor),
        storeBaseProperty<T>("transitToCnETA", &T::transitToCnETA), storeProperty("transitToIn", &T::transitToIn),
        storeProperty("transitToInColor", &T::transitToInColor),
        storeBaseProperty<T>("transitToInETA", &T::transitToInETA), storeProperty("transitToUae", &T::transitToUae),
        storeProperty("transitToUaeColor", &T::transitToUaeColor),
        storeBaseProperty<T>("transitToUaeETA", &T::transitToUaeETA), storeProperty("transitToUsa", &T::transitToUsa),
        storeBaseProperty<T>("uaeOffice", &T::uaeOffice), storeProperty("uaeStock", &T::uaeStock),
        storeProperty("uaeStockColor", &T::uaeStockColor), storeProperty("uaeStockUpdatedBy", &T::uaeStockUpdatedBy),
        storeProperty("uaeStockUpdatedOn", &T::uaeStockUpdatedOn), storeBaseProperty<T>("uaeWh", &T::uaeWh),
        storeProperty("updatedAt", &T::updatedAt), storeProperty("usaStock", &T::usaStock),
        storeProperty("webImageUrl", &T::webImageUrl));
    return schema;
}
// Only the product is registered as a collection; the records nested in it are reached through its
// properties.
VTX_STORE_REGISTER_COLLECTION(ProductLocalModelV2)

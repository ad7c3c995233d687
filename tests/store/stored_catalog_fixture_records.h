/*
 * Builds three products, two open orders and one filters record with fixed contents. They must
 * stay in step with the binary fixture, so a value changed here alone no longer matches it. The
 * records range from nearly full to nearly empty, so that set, empty and unset fields all occur,
 * also inside nested lists.
 */
#pragma once

// The records of tests/store/fixtures/catalog_store.sqlite: what an earlier build of the store
// wrote into that file, and what reading it must give back.
#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QDateTime>

namespace StoredCatalogFixture {

inline QList<ProductLocalModelV2> fixtureProducts()
{
    ProductLocalModelV2 full;
    // The ids 7, 9 and 12 leave gaps, so an id numbered by position would not match.
    full.id = 7;
    full.hasCLI = true;
    full.hasDatasheet = true;
    full.modelId = QStringLiteral("vx-00001");
    full.partcode = QStringLiteral("VX-00001");
    full.webImageUrl = QStringLiteral("/media/products/switches/vx-00001.png");
    full.savedImagePath = QStringLiteral("/data/products/Switches/vx-00001.png");
    // Holds a three-byte and a four-byte UTF-8 character; the second takes two UTF-16 units in a
    // QString.
    full.onelineDescription = QString::fromUtf8("Managed switch \xe2\x82\xac 24 ports \xf0\x9f\x98\x80");
    full.productId = QStringLiteral("100001");
    full.category = QStringLiteral("Switches");
    full.subCategory = QStringLiteral("Switches Series 2");
    full.chinaStock = QStringLiteral("40");
    full.uaeStock = QString(); // empty, not absent
    full.usaStock = QStringLiteral("5");
    full.transitToUaeETA = QStringLiteral("2026-02-10");
    // The empty string in the middle is an entry of its own: the list has three entries, not two.
    full.hardwareSpecification =
        QStringList{QStringLiteral("24 ports"), QString(), QString::fromUtf8("Ф \xe4\xb8\xad")};
    // Set to a list without entries, whereas sparse leaves this field untouched.
    full.productHistory = QStringList{};
    ProductFilterLocalModel filter;
    filter.partcode = full.partcode;
    filter.speed = QStringList{QStringLiteral("1G"), QStringLiteral("10G")};
    filter.priority = QStringLiteral("1.2.3");
    full.filter = filter;
    SoftwareSpecificationLocalModel heading;
    heading.type = QStringLiteral("heading2");
    heading.data = QStringLiteral("Management");
    // The second entry has no field set but still counts as an element; the price lists below do
    // the same at two depths.
    full.softwareSpecification = QList{heading, SoftwareSpecificationLocalModel{}};
    StockColorLocalModel colour;
    colour.green = QStringLiteral("50");
    colour.updatedAt = QStringLiteral("2026-01-04");
    full.stockColor = colour;
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("usd");
    usd.symbol = QStringLiteral("$");
    usd.l1 = QStringLiteral("100.50");
    usd.discount = QStringLiteral("5");
    ProductLevelPriceLocalModel uae;
    uae.country = QStringLiteral("uae");
    uae.iso2 = QStringLiteral("AE");
    uae.prices = {usd, ProductLevelPriceSinglePriceLocalModel{}};
    ProductPriceV2LocalModel price;
    price.levelPrice = {uae, ProductLevelPriceLocalModel{}};
    price.volumePrice.v1 = QStringLiteral("10");
    full.priceV2 = price;
    // 2026-01-01 00:00:00.123 UTC; the 123 ms are lost if times are kept in whole seconds.
    full.updatedAt = QDateTime::fromMSecsSinceEpoch(1767225600123, Qt::UTC);
    // One day before the epoch, 1969-12-31 UTC, so negative times must survive as well.
    full.serverUpdatedAt = QDateTime::fromMSecsSinceEpoch(-86400000, Qt::UTC);

    ProductLocalModelV2 sparse;
    sparse.id = 9;
    sparse.modelId = QStringLiteral("vx-00002");
    sparse.hasGUI = true;

    // The model id is left unset here, while the part code is filled.
    ProductLocalModelV2 emptyKey;
    emptyKey.id = 12;
    emptyKey.partcode = QStringLiteral("NO-MODEL");
    return {full, sparse, emptyKey};
}

inline QList<OpenOrderLocalModel> fixtureOrders()
{
    OpenOrderLocalModel first;
    first.id = 1;
    first.partcode = QStringLiteral("VX-00001");
    first.modelId = QStringLiteral("vx-00001");
    first.dubai = QStringLiteral("3");
    OpenOrderLocalModel second;
    second.id = 2;
    second.modelId = QStringLiteral("vx-00002");
    // Set explicitly to an empty string; the first order leaves the same field untouched.
    second.china = QString();
    return {first, second};
}

inline ProductFiltersLocalModel fixtureFilters()
{
    SingleProductFilterLocalModel switches;
    switches.displayName = QStringLiteral("Switches");
    switches.port = QStringList{QStringLiteral("8"), QStringLiteral("16")};
    ProductFiltersLocalModel filters;
    // Three entries, of which the middle one is absent and the last is present without any field
    // set; neither may be dropped or taken for the other.
    filters.filtersList = {switches, std::nullopt, SingleProductFilterLocalModel{}};
    return filters;
}

} // namespace StoredCatalogFixture

#pragma once

#include "presentations/navigation/price_section_page.h"

// The Price List section.
class PriceListPage final : public PriceSectionPage {
    Q_OBJECT
public:
    static constexpr auto homeRoute = "/price-list-screen-sb";
    static constexpr auto highlightRoute = "/price-list-screen-sb/product-highlight";

    explicit PriceListPage(QWidget *parent = nullptr);

    // "Navigator Key for Price List".
    [[nodiscard]] static VDNavigatorKey &pricelistNavigator();
};

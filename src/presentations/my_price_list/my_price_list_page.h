#pragma once

#include "presentations/navigation/price_section_page.h"

// The My Price List section.
class MyPriceListPage final : public PriceSectionPage {
    Q_OBJECT
public:
    static constexpr auto homeRoute = "/my-price-list-screen-sb";
    static constexpr auto highlightRoute = "/my-price-list-screen-sb/product-highlight";

    explicit MyPriceListPage(QWidget *parent = nullptr);

    // "Navigator Key for My Price List".
    [[nodiscard]] static VDNavigatorKey &myPricelistNavigator();
};

#pragma once

#include "presentations/navigation/price_section_page.h"

// The Download Price section.
class DownloadPricePage final : public PriceSectionPage {
    Q_OBJECT
public:
    static constexpr auto homeRoute = "/download-price-screen-sb";
    static constexpr auto highlightRoute = "/download-price-screen-sb/product-highlight";

    explicit DownloadPricePage(QWidget *parent = nullptr);

    // "Navigator Key for Download Price".
    [[nodiscard]] static VDNavigatorKey &downloadPriceNavigator();
};

#pragma once

#include "presentations/menu/pricelist/price_list_home_page.h"

// The Download Price section's home: the Price List's page with the section's title, its
// upload and export buttons (for administrators and logistics users), its own published lists,
// and no edit mode.
class DownloadPriceHomePage final : public PriceListHomePage {
    Q_OBJECT
public:
    explicit DownloadPriceHomePage(QWidget *parent = nullptr);

    [[nodiscard]] static Section downloadPriceSection();
};

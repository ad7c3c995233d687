#pragma once

#include "download_price_home_page.h"

#include "presentations/navigation/price_section_page.h"

// The Download Price section.
using DownloadPricePage = PriceSection<"Navigator Key for Download Price", "/download-price-screen-sb",
                                       "/download-price-screen-sb/product-highlight", DownloadPriceHomePage>;

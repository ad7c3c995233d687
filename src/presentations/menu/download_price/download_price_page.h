#pragma once

#include "download_price_home_page.h"

#include "presentations/navigation/section_page.h"

// The Download Price section.
using DownloadPricePage = Section<"Navigator Key for Download Price", "/download-price-screen-sb",
                                  "/download-price-screen-sb/product-highlight", DownloadPriceHomePage>;

#pragma once

// The editor's tabs, in the order they are shown.
enum class EditProductViewTabEnum { stock, price, carton, stockColor };

// The price tab's layout: level prices or volume prices.
enum class EditProductPriceTypeEnum { level, volume };

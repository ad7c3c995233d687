#pragma once

#include <QList>

class AppAccessLevelEntity;
class ProductsDataVisibilityController;

// The column switches' family rules: a parent switch turns its permitted children with it, and
// a child's change turns its parent when every other visible child agrees. Also the ex-works
// locations (at most one on) and the availability classes that exclude each other.
namespace ProductsColumnVisibilityRules {

enum class StockChild {
    uaeStock,
    uaeOfficeStock,
    uaeWhStock,
    uaeIncomingStock,
    chinaStock,
    chinaIncomingStock,
    indiaStock,
    indiaIncomingStock,
    totalStock,
    minStock,
};
enum class PriceChild { l1, l2, l3, gpl, discount };
enum class StockColorChild {
    uaeStock,
    uaeIncomingStock,
    chinaStock,
    chinaIncomingStock,
    indiaStock,
    indiaIncomingStock,
    totalStock,
};
enum class ExWorksLocation { dubai, shenzhen, india, delaware };
enum class Availability { readyStock, incomingStock, outOfStock, lowStock };

// A child's switch takes the value, then its parent is worked out again.
void setStockChild(ProductsDataVisibilityController &c, const AppAccessLevelEntity &al, StockChild child, bool value);
void setPriceChild(ProductsDataVisibilityController &c, const AppAccessLevelEntity &al, PriceChild child, bool value);
void setStockColorChild(ProductsDataVisibilityController &c, const AppAccessLevelEntity &al, StockColorChild child,
                        bool value);

// The parent and every child the user may see take the value.
void setStockParent(ProductsDataVisibilityController &c, const AppAccessLevelEntity &al, bool value);
void setPriceParent(ProductsDataVisibilityController &c, const AppAccessLevelEntity &al, bool value);
void setStockColorParent(ProductsDataVisibilityController &c, const AppAccessLevelEntity &al, bool value);

// The column switches back to their initial values, without any permission test.
void resetColumns(ProductsDataVisibilityController &c);

// A location's switch takes the value and the other three go off.
void setExWorks(ProductsDataVisibilityController &c, ExWorksLocation location, bool value);
// The class's switch takes the value and the classes it excludes go off.
void setAvailability(ProductsDataVisibilityController &c, Availability which, bool value);
// Every location and availability switch off.
void resetExWorksAndAvailability(ProductsDataVisibilityController &c);

} // namespace ProductsColumnVisibilityRules

/*
 * Reads a product's stock, transit, carton and price fields once into the values its table row is
 * painted from. The lookup finds the product's open order first, then the same helper fills one
 * place per warehouse from that warehouse's fields, and the total's colour is derived last because
 * it compares the colours of the finished places.
 */
#include "price_table_row_values.h"

#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/stock_figures.h"

const PriceTableRowValues::Place &PriceTableRowValues::place(PriceTableWarehouse warehouse) const
{
    switch (warehouse) {
    case PriceTableWarehouse::china: return china;
    case PriceTableWarehouse::india: return india;
    // Leaves the switch for the return below, which also covers a value outside the enum, so a
    // place is returned in every case.
    case PriceTableWarehouse::uae: break;
    }
    return uae;
}

namespace {
// The member pointer names the order field holding this warehouse's quantity, which lets one
// function serve all three.
PriceTableRowValues::Place priceTablePlace(const std::optional<QString> &stock, const std::optional<QString> &incoming,
                                           const std::optional<QString> &storedColor, const std::optional<QString> &eta,
                                           const OpenOrderLocalModel *order,
                                           std::optional<QString> OpenOrderLocalModel::*orderQty)
{
    PriceTableRowValues::Place p;
    p.stock = StockFigures::getStock(stock);
    p.incoming = StockFigures::getStock(incoming);
    p.stockColor = StockFigures::getStockColor(stock);
    p.incomingColor = StockFigures::getStockColor(incoming, true);
    p.storedIncomingColor = storedColor.value_or(QString());
    // An empty text is treated like a missing one, so readers of the place need only test whether
    // an ETA is set.
    if (eta && !eta->isEmpty())
        p.eta = eta;
    if (order) {
        const std::optional<QString> &qty = order->*orderQty;
        // A quantity of blanks does not count as an open order, but "0" does, since only the text
        // is tested and not its number.
        p.hasOpenOrder = qty && !qty->trimmed().isEmpty();
        if (p.hasOpenOrder)
            p.openOrderQty = StockFigures::getStock(qty);
    }
    return p;
}
} // namespace

PriceTableRowValues PriceTableRowValues::of(const ProductLocalModelV2 &product,
                                            const QList<OpenOrderLocalModel> &openOrders, bool stockColorRight)
{
    const OpenOrderLocalModel *order = nullptr;
    for (const OpenOrderLocalModel &line : openOrders) {
        // The first line with the same model wins; quantities of later lines for that model are
        // not added up. With no match the pointer stays null and the places carry no open order.
        if (line.modelId == product.modelId) {
            order = &line;
            break;
        }
    }
    PriceTableRowValues v;
    v.uae = priceTablePlace(product.uaeStock, product.transitToUae, product.transitToUaeColor, product.transitToUaeETA,
                            order, &OpenOrderLocalModel::dubai);
    v.china = priceTablePlace(product.chinaStock, product.transitToCn, product.transitToCnColor, product.transitToCnETA,
                              order, &OpenOrderLocalModel::china);
    v.india = priceTablePlace(product.indiaStock, product.transitToIn, product.transitToInColor, product.transitToInETA,
                              order, &OpenOrderLocalModel::india);
    v.uaeOffice = StockFigures::getStock(product.uaeOffice);
    v.uaeWh = StockFigures::getStock(product.uaeWh);
    v.minStock = StockFigures::getStock(product.minStock);
    // Works on the product's raw fields, not on the formatted texts already put in the places.
    v.totalStock = StockFigures::evalProductTotalStock(product.chinaStock, product.indiaStock, product.transitToCn,
                                                       product.transitToUae, product.uaeStock);
    // Without the right the total's colour keeps its default, while the places have their colours
    // either way.
    if (stockColorRight) {
        const QString ready = QString::fromLatin1(StockFigures::readyStockColor);
        // One ready warehouse is enough: ready in China alone still gives the total the ready
        // colour. The test compares colour texts, so it relies on getStockColor returning exactly
        // readyStockColor for ready stock.
        const bool anyReady = v.uae.stockColor == ready || v.china.stockColor == ready || v.india.stockColor == ready;
        v.totalStockColor = anyReady ? ready : QString::fromLatin1(StockFigures::outOfStockColor);
    }
    v.cartonQty = StockFigures::getCarton(product.cartonQty);
    v.cartonWeight = StockFigures::getCarton(product.cartonWeight);
    v.productWeight = StockFigures::getCarton(product.productWeight);
    v.prices = product.priceV2;
    // Only the exact text "1" marks a hot seller; a missing value, "0" or "true" does not.
    v.hotSell = product.hotsell && *product.hotsell == QLatin1String("1");
    return v;
}

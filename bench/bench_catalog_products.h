/*
 * Builds numbered product records in memory and lets plain, non-coroutine code wait for an
 * asynchronous call. A record depends on its index alone, so every run gets the same data; a
 * caller typically passes the list to a repository's save task and hands that task to the waiting
 * function.
 */
#pragma once

// What the catalog benchmarks share: a stored product of a typical size, numbered, and running a
// task to its end in this thread's event loop.
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QCoreApplication>

#include <QCoroTask>

namespace BenchCatalog {

// Index 7 gives model vx-00007, part code VX-00007, series 1 (7 % 7 + 1), stock texts of 7, and
// prices 57 and 52.
inline ProductLocalModelV2 product(int i)
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("vx-%1").arg(i, 5, 10, QLatin1Char('0'));
    p.partcode = p.modelId.toUpper();
    p.onelineDescription = QStringLiteral("Managed switch %1, 24 gigabit ports").arg(p.partcode);
    p.category = QStringLiteral("Switches");
    p.subCategory = QStringLiteral("Switches Series %1").arg(i % 7 + 1);
    p.webImageUrl = QStringLiteral("/media/products/switches/%1.png").arg(p.modelId);
    for (auto *text : {&p.chinaStock, &p.uaeStock, &p.usaStock, &p.indiaStock, &p.transitToUae, &p.cartonQty,
                       &p.cartonWeight, &p.productWeight, &p.uaeStockColor, &p.chinaStockColor})
        *text = QString::number(i % 300);
    ProductFilterLocalModel filter;
    filter.priority = QStringLiteral("1.%1.%2").arg(i % 7 + 1).arg(i);
    filter.series = p.subCategory;
    p.filter = filter;
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("usd");
    usd.symbol = QStringLiteral("$");
    usd.l1 = QString::number(50 + i % 400);
    usd.l2 = QString::number(45 + i % 400);
    ProductLevelPriceLocalModel level;
    level.country = QStringLiteral("uae");
    level.iso2 = QStringLiteral("AE");
    level.prices = {usd, usd, usd};
    ProductPriceV2LocalModel price;
    price.levelPrice = {level, level};
    p.priceV2 = price;
    return p;
}

inline QList<ProductLocalModelV2> products(int count)
{
    QList<ProductLocalModelV2> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(product(i));
    return list;
}

// Needs a QCoreApplication, and blocks its caller while other events are still handled.
template<class T>
void await(QCoro::Task<T> task)
{
    bool done = false;
    auto run = [&]() -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
    };
    // Both the lambda and its task stay in named variables because the coroutine uses the captures
    // after it suspends. A task that finishes at once sets done before the loop is reached.
    auto running = run();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace BenchCatalog

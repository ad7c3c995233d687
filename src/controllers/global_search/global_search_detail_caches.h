#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QHash>
#include <QString>

// The details the app-wide search's hover cards asked for during one opening of the dialog: one
// pending or finished request per order id or quote number, shared by every card that shows it.
// The dialog starts each opening with empty maps and empties them when it closes; a card drops
// its entry only on Retry.
class GlobalSearchDetailCaches final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(GlobalSearchDetailCaches)
public:
    GlobalSearchDetailCaches() = default;

    QHash<QString, SharedResult<OrderMatrixOrderRemoteModel>> ordersMap;
    QHash<QString, SharedResult<MyOrderMatrixOrderRemoteModel>> myOrdersMap;
    QHash<QString, SharedResult<QuoteMatrixQuoteRef>> quotesMap;

    // The request for that key: the pending or finished one, or a new one from `body` when there
    // is none or `retry` asks to drop it.
    template<class T>
    [[nodiscard]] static SharedResult<T> shared(QHash<QString, SharedResult<T>> &map, const QString &key, bool retry,
                                                const typename SharedResult<T>::Body &body)
    {
        if (retry)
            map.remove(key);
        auto found = map.constFind(key);
        if (found == map.constEnd())
            found = map.insert(key, SharedResult<T>::start(body));
        return *found;
    }
    [[nodiscard]] SharedResult<OrderMatrixOrderRemoteModel>
    orderDetails(const QString &key, bool retry, const SharedResult<OrderMatrixOrderRemoteModel>::Body &body)
    {
        return shared(ordersMap, key, retry, body);
    }
    [[nodiscard]] SharedResult<MyOrderMatrixOrderRemoteModel>
    myOrderDetails(const QString &key, bool retry, const SharedResult<MyOrderMatrixOrderRemoteModel>::Body &body)
    {
        return shared(myOrdersMap, key, retry, body);
    }
    [[nodiscard]] SharedResult<QuoteMatrixQuoteRef> quoteDetails(const QString &key, bool retry,
                                                                 const SharedResult<QuoteMatrixQuoteRef>::Body &body)
    {
        return shared(quotesMap, key, retry, body);
    }

    void reset()
    {
        ordersMap.clear();
        myOrdersMap.clear();
        quotesMap.clear();
    }
    void logout() override { reset(); }
};

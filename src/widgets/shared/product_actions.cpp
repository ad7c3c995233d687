#include "product_actions.h"

#include "data/models/local/catalog/product_local_model_v2.h"

QCoro::Task<void> onProductCopyIconPress(const AppLocalizations *, QString, QString)
{
    co_return;
}

QCoro::Task<void> onProductShareIconPress(QWidget *, ProductLocalModelV2)
{
    co_return;
}

QCoro::Task<void> onProductQuoteIconPress(QWidget *, ProductLocalModelV2)
{
    co_return;
}

QCoro::Task<void> shareText(QWidget *, QString, ShareTypeEnum)
{
    co_return;
}

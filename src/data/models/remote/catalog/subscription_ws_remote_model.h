#pragma once

#include "subscription_ws_guides_remote_model.h"
#include "subscription_ws_products_remote_model.h"

#include <QList>

// The change poll's reply: the stamps of every product, guide and datasheet.
struct SubscriptionWsRemoteModel final {
    QList<SubscriptionWsProductsRemoteModel> products;
    QList<SubscriptionWsGuidesRemoteModel> cliGuides;
    QList<SubscriptionWsGuidesRemoteModel> guiGuides;
    QList<SubscriptionWsGuidesRemoteModel> datasheetGuides;

    // Each list may be missing or null; otherwise a list of objects. Throws ReplyFormatError.
    [[nodiscard]] static SubscriptionWsRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const SubscriptionWsRemoteModel &) const = default;
};

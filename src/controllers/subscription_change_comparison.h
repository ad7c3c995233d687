#pragma once

#include "data/models/remote/catalog/subscription_ws_remote_model.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

#include <optional>

// A stored guide as the change poll sees it.
struct SubscriptionStoredGuide {
    qint64 id = 0;
    QList<std::optional<QString>> localPaths;
};

// The server's stamps of one poll, kept to compare the next poll with: server time against
// server time, never against this machine's clock.
struct SubscriptionStamps {
    QHash<QString, QDateTime> products;
    QHash<QString, QDateTime> cliGuides;
    QHash<QString, QDateTime> guiGuides;
    QHash<QString, QDateTime> datasheets;

    [[nodiscard]] static SubscriptionStamps of(const SubscriptionWsRemoteModel &reply);
    // The stamps as kept between starts: one object of four maps from model id to the instant
    // in ISO form with milliseconds (UTC). A text that is not such an object gives none.
    [[nodiscard]] QByteArray toJson() const;
    [[nodiscard]] static std::optional<SubscriptionStamps> fromJson(const QByteArray &json);
};

// The guide kinds of one product to fetch again.
struct ProductGuideResetEntity {
    bool datasheet = false;
    bool cli = false;
    bool gui = false;
};

// What one poll found. Every change is one the catalog run can apply, and each server change is
// found once: the next poll compares with this poll's stamps.
struct SubscriptionIsolateDataEntity {
    bool productsRemoved = false;
    bool productsUpdated = false;
    bool productsAdded = false;
    bool datasheetsUpdated = false;
    bool datasheetsAdded = false;
    bool cliGuidesUpdated = false;
    bool cliGuidesAdded = false;
    bool guiGuidesUpdated = false;
    bool guiGuidesAdded = false;
    QList<qint64> datasheetIds;
    QList<qint64> cliGuideIds;
    QList<qint64> guiGuideIds;
    // In insertion order.
    QList<QString> resetOrder;
    QHash<QString, ProductGuideResetEntity> guideResets;

    [[nodiscard]] bool anyChange() const;
};

struct SubscriptionComparisonInput {
    SubscriptionWsRemoteModel reply;
    // The previous poll's stamps; none at the first poll after start.
    std::optional<SubscriptionStamps> previous;
    QSet<QString> catalogModelIds;
    QHash<QString, SubscriptionStoredGuide> cliGuides;
    QHash<QString, SubscriptionStoredGuide> guiGuides;
    QHash<QString, SubscriptionStoredGuide> datasheets;
    QString dataFolder;
};

// Runs in a worker on copied input; deletes the section files of stale stored guides (inside the
// data folder only) and touches neither the database nor the catalog.
//
// - a product is removed when it left the served list since the last poll (at the first poll:
//   when the catalog holds it and the server no longer serves it);
// - added when the server newly serves it and the catalog lacks it;
// - updated when its stamp is later than at the last poll;
// - a stored guide is updated when its stamp is later than at the last poll;
// - a guide is added when newly served for a product of the catalog that has none stored.
[[nodiscard]] SubscriptionIsolateDataEntity compareSubscriptionChanges(const SubscriptionComparisonInput &input);

#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include <QJsonObject>
#include <QStringList>

struct SingleProductFilterRemoteModel;

// The facet choices of one top-level category; an absent list offers no values.
struct SingleProductFilterLocalModel final : ValueRecord<SingleProductFilterLocalModel> {
    std::optional<QString> displayName;
    std::optional<QStringList> category;
    std::optional<QStringList> type;
    std::optional<QStringList> series;
    std::optional<QStringList> poe;
    std::optional<QStringList> port;
    std::optional<QStringList> powerBudget;
    std::optional<QStringList> speed;
    std::optional<QStringList> distance;

    bool operator==(const SingleProductFilterLocalModel &) const = default;
    [[nodiscard]] static SingleProductFilterLocalModel fromRemote(const SingleProductFilterRemoteModel &remote);
    [[nodiscard]] static SingleProductFilterLocalModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    static const RecordSchema<SingleProductFilterLocalModel> &storeSchema();
};

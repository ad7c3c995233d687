/*
 * Declares the value type that carries one category's facet choices between server reply, JSON map
 * and store; its data all comes from the shared fields base.
 */
#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/catalog/single_product_filter_fields.h"
#include "data/store/record_schema.h"

#include <QJsonObject>

struct SingleProductFilterRemoteModel;

// The facet choices of one top-level category; an absent list offers no values.
struct SingleProductFilterLocalModel final : ValueRecord<SingleProductFilterLocalModel>, SingleProductFilterFields {
    bool operator==(const SingleProductFilterLocalModel &) const = default;
    // The definition initialises the bases by position, so their order above matters.
    [[nodiscard]] static SingleProductFilterLocalModel fromRemote(const SingleProductFilterRemoteModel &remote);
    [[nodiscard]] static SingleProductFilterLocalModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    static const RecordSchema<SingleProductFilterLocalModel> &storeSchema();
};

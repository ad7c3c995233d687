#pragma once

#include "data/store/record_schema.h"

#include <optional>

// One of the user's CRM labels as stored inside the CRM record. The colour channels are
// fractions from 0 to 1, stored as they came; a label missing one of them has no colour.
struct CRMLabelLocalModel {
    std::optional<QString> id; // the server's label id
    std::optional<QString> amId;
    bool isGlobal = false;
    std::optional<QString> title;
    std::optional<double> red;
    std::optional<double> blue;
    std::optional<double> green;
    std::optional<double> alpha;

    bool operator==(const CRMLabelLocalModel &) const = default;
    static const RecordSchema<CRMLabelLocalModel> &storeSchema();
};

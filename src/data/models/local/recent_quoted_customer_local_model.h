#pragma once

#include "data/models/local/recent_customer_local_model.h"

// One recently quoted customer as stored.
struct RecentQuotedCustomerLocalModel final : RecentCustomerLocalModel<RecentQuotedCustomerLocalModel> {
    static constexpr const char *storeTypeName = "RecentQuotedCustomerLocalModel";
};

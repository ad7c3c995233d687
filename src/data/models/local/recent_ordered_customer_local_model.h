#pragma once

#include "data/models/local/recent_customer_local_model.h"

// One recently ordered customer as stored.
struct RecentOrderedCustomerLocalModel final : RecentCustomerLocalModel<RecentOrderedCustomerLocalModel> {
    static constexpr const char *storeTypeName = "RecentOrderedCustomerLocalModel";
};

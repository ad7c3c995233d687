#pragma once

#include "guide_local_store.h"

#include "data/models/local/catalog/datasheet_local_model_v2.h"

// The stored datasheets (collection DatasheetLocalModelV2), one per product model id.
using DatasheetLocalRepository = GuideLocalStore<DatasheetLocalModelV2>;

#pragma once

#include "guide_local_store.h"

#include "data/models/local/catalog/cli_guide_local_model_v2.h"

// The stored command-line guides (collection CLIGuideLocalModelV2), one per product model id.
using CLIGuideLocalRepository = GuideLocalStore<CLIGuideLocalModelV2>;

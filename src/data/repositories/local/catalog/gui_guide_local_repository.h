#pragma once

#include "guide_local_store.h"

#include "data/models/local/catalog/gui_guide_local_model_v2.h"

// The stored web-interface guides (collection GUIGuideLocalModelV2), one per product model id.
using GUIGuideLocalRepository = GuideLocalStore<GUIGuideLocalModelV2>;

#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_remote_model.h"

// One work item of the image-and-guide stage, made by the set-up stage.
struct ProductProcessEntry final {
    QString modelId;
    // The product is due for its daily refresh.
    bool canUpdateByTime = false;
    std::optional<QString> imageUrl;
    std::optional<QString> savedPath;
    ProductLocalModelV2 localModel;
    ProductRemoteModel remoteModel;
};

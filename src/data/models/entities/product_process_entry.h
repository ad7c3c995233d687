#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One work item of the image-and-guide stage, made by the set-up stage: what the stage needs of
// the record as the set-up built it (before any signed-in data was stripped for the store).
struct ProductProcessEntry final {
    QString modelId;
    // The product is due for its daily refresh.
    bool canUpdateByTime = false;
    std::optional<QString> imageUrl;
    std::optional<QString> savedPath;
    // The category the server sent.
    QString category;
    // The guide flags and the next refresh time the set-up stored.
    bool hasCLI = false;
    bool hasGUI = false;
    bool hasDatasheet = false;
    std::optional<QDateTime> updatedAt;
};

#pragma once

#include <QString>

#include <optional>

// What the gallery reply says of an image and the stored image keeps as it was sent.
struct GalleryImageFields {
    QString imgId;
    std::optional<QString> imgFor;
    std::optional<QString> partnerId;
    std::optional<QString> imgType;
    std::optional<QString> category;
    std::optional<QString> series;
    std::optional<QString> partCode;
    std::optional<QString> modelId;
    std::optional<QString> imgSizeName;
    std::optional<QString> imgSize;
    std::optional<QString> imgColor;
    // The image's location relative to the maker's web server.
    std::optional<QString> imgUrl;
    std::optional<QString> fileUrl;
    std::optional<QString> productLinkUrl;
    std::optional<QString> other;
    std::optional<QString> priority;
    std::optional<QString> imgWeight;
    std::optional<QString> fileTitle;
    std::optional<QString> oneLineDesc;

    bool operator==(const GalleryImageFields &) const = default;
};

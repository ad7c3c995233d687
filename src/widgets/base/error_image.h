#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// Stands in for a picture that fails or does not exist: the photo placeholder, "Image Not
// Found" and, with `error`, a "Tap to Retry" hint. It attaches no action; the caller does.
struct ErrorImageOptions {
    bool error = false;
    double imageSize = 40;
    bool onlyImage = false;
    std::optional<QColor> textColor{};
    double textSize = 14;
};

// Heights and widths of QWIDGETSIZE_MAX fill the room available.
[[nodiscard]] QWidget *errorImage(double height, double width, const ErrorImageOptions &options = {},
                                  QWidget *parent = nullptr);

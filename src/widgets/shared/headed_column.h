#pragma once

#include <QMargins>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// The column of a page, panel or dialog with its title bar on top: the owner's column, without
// margins or spacing, whose first item is the bar (`height` high when given), its row inset by
// `insets`. The caller fills the row and adds the rest of the column under the bar.
struct HeadedColumn {
    QVBoxLayout *column = nullptr;
    QWidget *bar = nullptr;
    QHBoxLayout *barRow = nullptr;

    [[nodiscard]] static HeadedColumn on(QWidget *owner, const QMargins &insets,
                                         std::optional<int> height = std::nullopt);
};

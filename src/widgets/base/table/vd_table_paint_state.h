#pragma once

#include "constants/app_text_style.h"

#include <QSet>
#include <QString>

#include <optional>

// What the delegate of a product table paints from besides the rows: the value style, the
// pointer's row and column, the hovered row, the open menu, the mode and the search text.
struct VDTablePaintState {
    AppTextStyle valueStyle;
    std::optional<int> xHover;        // column index
    std::optional<int> yHover;        // model row
    std::optional<int> hoveringIndex; // the hovered row's hover value
    std::optional<int> menuRow;       // the row whose actions menu is open
    bool editMode = false;
    QString searchText;
    QSet<QString> selected; // model ids chosen for editing
};

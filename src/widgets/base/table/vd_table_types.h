#pragma once

#include <QColor>
#include <QMap>
#include <QMargins>
#include <QString>

#include <optional>

class QFont;

// One line of a table border.
struct VDTableBorderSide {
    QColor color;
    qreal width = 1;
    bool operator==(const VDTableBorderSide &) const = default;
};

// The lines of a table: outer sides, between rows and between columns; none: no line.
struct VDTableBorder {
    std::optional<VDTableBorderSide> top, right, bottom, left, horizontalInside, verticalInside;
    qreal radius = 0;

    [[nodiscard]] static VDTableBorder all(const VDTableBorderSide &side, qreal radius = 0);
    [[nodiscard]] static VDTableBorder none() { return {}; }
    bool operator==(const VDTableBorder &) const = default;
};

// How wide a column is: fixed (logical pixels), a flexible share by weight of the width left
// over, or as wide as its widest cell.
struct VDTableColumnWidth {
    enum class Kind { fixed, flex, content };
    Kind kind = Kind::flex;
    qreal value = 1;

    [[nodiscard]] static VDTableColumnWidth fixed(qreal width) { return {Kind::fixed, width}; }
    [[nodiscard]] static VDTableColumnWidth flex(qreal weight = 1) { return {Kind::flex, weight}; }
    [[nodiscard]] static VDTableColumnWidth content() { return {Kind::content, 0}; }
    bool operator==(const VDTableColumnWidth &) const = default;
};

enum class VDTableVerticalAlignment { top, middle, bottom };

// A table cell's text style: colour, size, weight and letter spacing.
struct VDTableTextStyle {
    QColor color;
    qreal size = 14;
    int weight = 400;
    qreal letterSpacing = 0;

    [[nodiscard]] QFont font() const;
    bool operator==(const VDTableTextStyle &) const = default;
};

// The defaults a table hands to its cells.
struct VDTableInherited {
    std::optional<VDTableTextStyle> valueTextStyle;
    std::optional<VDTableTextStyle> headerTextStyle;
    std::optional<bool> centerCells;
    VDTableBorder border;
    QMap<int, VDTableColumnWidth> columnWidths;
    VDTableColumnWidth defaultColumnWidth;
    VDTableVerticalAlignment verticalAlignment = VDTableVerticalAlignment::middle;
    std::optional<QMargins> cellPadding;
    std::optional<QColor> color;

    // A new scope counts as changed when any of these differ.
    [[nodiscard]] bool updateShouldNotify(const VDTableInherited &old) const;
};

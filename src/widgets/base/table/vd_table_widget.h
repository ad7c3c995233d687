#pragma once

#include "widgets/base/table/vd_table_row_entity.h"
#include "widgets/base/table/vd_table_types.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class VDTableGrid;

// The parameters of a VDTableWidget.
struct VDTableOptions {
    std::optional<VDTableTextStyle> valueTextStyle;
    std::optional<VDTableTextStyle> headerTextStyle;
    std::optional<bool> centerCells;
    std::optional<VDTableBorder> border;
    QMap<int, VDTableColumnWidth> columnWidths;
    VDTableColumnWidth defaultColumnWidth = VDTableColumnWidth::flex(1);
    VDTableVerticalAlignment defaultVerticalAlignment = VDTableVerticalAlignment::middle;
    std::optional<QMargins> cellPadding;
    std::optional<qreal> borderRadius;
    std::optional<QColor> color;
};

// The kit's table: rows of cells sharing the table's text styles, lines, padding and column
// widths. When the first row is a header and no column is content-sized, the header is its
// own strip that stays pinned to the top of the enclosing scroll area while the body scrolls
// beneath it. The table keeps no state: setRows / setOptions rebuild it.
class VDTableWidget final : public QWidget {
    Q_OBJECT
public:
    using Options = VDTableOptions;

    explicit VDTableWidget(const QList<VDTableRowEntity> &rows, Options options = {}, QWidget *parent = nullptr);

    // The kit's table look.
    [[nodiscard]] static VDTableBorderSide kBorderSide();
    [[nodiscard]] static VDTableBorder kTableBorder();
    [[nodiscard]] static QColor defaultHeaderTableRowDecoration();
    [[nodiscard]] static QColor defaultValueTableRowDecoration();

    // The defaults of the nearest table around `widget`, or none outside a table.
    [[nodiscard]] static const VDTableInherited *of(const QWidget *widget);

    void setRows(const QList<VDTableRowEntity> &rows);
    void setOptions(const Options &options);
    [[nodiscard]] const VDTableInherited &scope() const { return m_scope; }
    [[nodiscard]] bool hasPinnedHeader() const { return m_header != nullptr; }
    // The header strip and the body (the only grid in the plain form).
    [[nodiscard]] QWidget *headerGrid() const;
    [[nodiscard]] QWidget *bodyGrid() const;
    // Cells of the body grid, row by row (the header strip's cells come first when pinned).
    [[nodiscard]] QList<QList<QWidget *>> cellRows() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rebuild();
    void placeGrids();
    void watchScrollArea();

    QList<VDTableRowEntity> m_rows;
    Options m_options;
    VDTableInherited m_scope;
    VDTableGrid *m_header = nullptr;
    VDTableGrid *m_body = nullptr;
    QPointer<QScrollArea> m_scrollArea;
};

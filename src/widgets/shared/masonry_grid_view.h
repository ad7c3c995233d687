#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>

#include <functional>

// How a masonry grid places its cells: columns of equal width, each cell going to the column
// that ends highest; a list is one column, optionally with a divider in every gap.
struct MasonryGridOptions {
    int columns = 1;
    int crossSpacing = 20;
    int mainSpacing = 20;
    QMargins padding;
    // A line of this colour across each gap between rows (lists).
    QColor dividerColor;
    qreal dividerWidth = 0.5;
    // Under a right-to-left layout the first column is the right one.
    bool mirrorForRightToLeft = false;

    // `columns` that far apart both ways, inside the same padding on every side.
    [[nodiscard]] static MasonryGridOptions grid(int columns, int spacing, int padding);
    // As a grid, `columns` that far apart both ways inside `padding`; as a list, one column of
    // rows a hairline apart, a divider in every gap, and no padding.
    [[nodiscard]] static MasonryGridOptions gridOrList(bool grid, int columns, int spacing, const QMargins &padding);
};

// A scrolling grid of cells of unequal height that builds only the cells in view (and a screen
// above and below): the caller gives each cell's height for a width, and makes a cell when it
// comes into view; cells that leave that band are deleted.
class MasonryGridView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    using HeightFor = std::function<int(int index, int width)>;
    using CellFactory = std::function<QWidget *(int index, QWidget *parent)>;

    explicit MasonryGridView(QWidget *parent = nullptr);

    // Replaces every cell; the scroll position goes back to the top.
    void setItems(const MasonryGridOptions &options, int count, HeightFor heightFor, CellFactory factory);

    // Asks every cell's height again (a cell grew or shrank) and keeps the scroll position.
    void refreshHeights();

    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] const MasonryGridOptions &options() const { return m_options; }
    [[nodiscard]] int columnWidth() const;
    // The cell's place in the whole content (not scrolled).
    [[nodiscard]] QRect cellRect(int index) const;
    [[nodiscard]] int contentHeight() const { return m_contentHeight; }
    // The built cell, or nullptr while it is out of view.
    [[nodiscard]] QWidget *cellAt(int index) const;
    [[nodiscard]] QList<int> builtIndexes() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    void updateCells();

    MasonryGridOptions m_options;
    int m_count = 0;
    HeightFor m_heightFor;
    CellFactory m_factory;
    QList<QRect> m_rects;
    int m_contentHeight = 0;
    int m_laidOutWidth = -1;
    QHash<int, QPointer<QWidget>> m_cells;
};

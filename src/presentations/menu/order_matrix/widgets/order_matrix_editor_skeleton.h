#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

// The pieces the editors' loading placeholders are made of: shimmering blocks, gridded tables
// of them and the parts both placeholders have alike (the title bar and the side panel).
namespace OrderMatrixEditorSkeleton {

// A block of at most `width` (0: as wide as it is given) by `height`; pill-ended unless a
// radius is given; a square block stays a circle of its size.
[[nodiscard]] QWidget *block(int width, int height, QWidget *parent, qreal radius = 1000);
// A cell holding one block `padding` above and below and 20 on either side: a circle in its
// middle, any other block as wide as the cell lets it be.
[[nodiscard]] QWidget *cell(QWidget *block, QWidget *parent, int padding, bool centred = false);
// The title bar (60 high) standing for the editor's, over a divider.
void addTitleBar(QWidget *parent, QVBoxLayout *into);
// The side panel, 260 wide: `pairs` label-and-field pairs, a field and two tall boxes.
[[nodiscard]] QWidget *sidePanel(int pairs, QWidget *parent);
// Lays `placeholder` out as the editor is: the title bar over the side panel (`pairs` pairs), a
// divider and the main part, which takes the rest. Returns the main part's column (no spacing,
// the item gap on top); the main part is its parent widget.
[[nodiscard]] QVBoxLayout *addEditorFrame(QWidget *placeholder, int pairs);
// A caption row of the main part: a caption's block at the start and `circles` circles at the end,
// `inset` in from either side.
void addCaptionRow(QVBoxLayout *mainColumn, int inset, int circles);

// A grid of skeleton cells with thin lines on the sides, at the bottom and between cells, on top
// when asked, and a curved bottom corner on the reading direction's end side when asked.
class Grid final : public QWidget {
public:
    struct Look {
        QList<int> stretches;
        int fixedFirst = 0;
        bool curvedCorner = false;
        bool topLine = true;
        QColor lineColor;
    };
    Grid(Look look, QWidget *parent);
    [[nodiscard]] QGridLayout *grid() const { return m_grid; }
    [[nodiscard]] bool cornerOnLeft() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
    QGridLayout *m_grid;
};

// The product lines' skeleton: five rows of a circle in the first column and a block in each
// further one, at most as wide as `widths` gives for it (0: as wide as the cell).
[[nodiscard]] Grid *lineRows(Grid::Look look, const QList<int> &widths, int padding, QWidget *parent);
// Ends the main part's column (see addEditorFrame) with the totals skeleton under a stretch: two
// rows of four blocks in a grid with the curved corner.
Grid *addTotals(QVBoxLayout *mainColumn, int padding, const QColor &lineColor);

} // namespace OrderMatrixEditorSkeleton

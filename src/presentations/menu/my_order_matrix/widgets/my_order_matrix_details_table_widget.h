#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;

// A bordered table of the order details overlay: a tinted caption row and rows of texts, thin
// muted borders around every cell; columns of a fixed width or a share of the rest. Every text is
// a label, so the overlay's selection area selects it. Cells can carry a tooltip, a weight, an
// alignment and a widget in place of the text.
class MyOrderMatrixDetailsTableWidget final : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        int share = 1;
        // A fixed width (the share is then ignored).
        int fixed = 0;
        Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    };
    struct Cell {
        QString text{};
        QString tooltip{};
        int weight = 400;
        // Wraps over as many lines as it needs; else one line cut with an ellipsis.
        bool wrap = false;
        // Shown in place of the text (taken over).
        QWidget *widget = nullptr;
    };

    explicit MyOrderMatrixDetailsTableWidget(QList<Column> columns, QWidget *parent = nullptr);

    void addRow(QList<Cell> cells, bool shaded = false);
    [[nodiscard]] int rowCount() const { return m_rows; }
    // The label of a cell (row 0 the captions); null for a widget cell.
    [[nodiscard]] QLabel *label(int row, int column) const;
    [[nodiscard]] const QList<Column> &columns() const { return m_columns; }

    // Keeps a copy of the table's caption row at the top of the scroll area's viewport while the
    // table's own caption has scrolled above it and its rows still pass under it; returns the
    // copy (hidden while the table's caption is in view).
    QWidget *pinCaption(QScrollArea *scroll);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Column> m_columns;
    QGridLayout *m_grid = nullptr;
    QList<int> m_shadedRows;
    int m_rows = 0;
};

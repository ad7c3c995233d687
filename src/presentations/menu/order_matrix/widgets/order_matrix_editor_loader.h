#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_editor_skeleton.h"

#include <QWidget>

class QVBoxLayout;

// What an editor shows while its order loads: a grey skeleton of the editor, made of
// OrderMatrixEditorSkeleton's pieces, that ends with the totals.
class OrderMatrixEditorLoader : public QWidget {
public:
    // The totals skeleton's curved corner: bottom right, bottom left under right-to-left.
    [[nodiscard]] bool totalsCornerOnLeft() const { return m_totals->cornerOnLeft(); }

protected:
    using QWidget::QWidget;

    // Ends the main part's column with the totals skeleton (see OrderMatrixEditorSkeleton::addTotals).
    void addTotals(QVBoxLayout *mainColumn, int padding, const QColor &lineColor)
    {
        m_totals = OrderMatrixEditorSkeleton::addTotals(mainColumn, padding, lineColor);
    }

private:
    OrderMatrixEditorSkeleton::Grid *m_totals = nullptr;
};

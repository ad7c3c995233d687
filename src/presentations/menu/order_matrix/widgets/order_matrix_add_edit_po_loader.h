#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_editor_skeleton.h"

#include <QWidget>

// What the PO editor shows while its order loads: a grey skeleton of the editor (title bar,
// side panel, selectors band, five line rows and the totals) with a sweeping highlight.
class OrderMatrixAddEditPoLoader final : public QWidget {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPoLoader(QWidget *parent = nullptr);

    // The totals skeleton's curved corner: bottom right, bottom left under right-to-left.
    [[nodiscard]] bool totalsCornerOnLeft() const { return m_totals->cornerOnLeft(); }
    [[nodiscard]] QWidget *totalsSkeleton() const { return m_totals; }

private:
    OrderMatrixEditorSkeleton::Grid *m_totals = nullptr;
};

#pragma once

#include "functions/order_matrix/order_matrix_po_save_rules.h"

#include <optional>

// The PO editor's line tools: adding a blank line and removing the chosen ones. A removal
// selection of none means the removal mode is off.
class OrderMatrixPOLineTools final {
public:
    // A copy with a blank line at the end; none (nothing to do) while the removal mode is on.
    [[nodiscard]] static std::optional<OrderMatrixPOLines> addLine(const OrderMatrixPOLines &lines,
                                                                   const std::optional<QList<quint64>> &selection);
    // The lines without the chosen ones and without unsaved empty ones (a saved line stays even
    // when emptied); one blank line when none is left. The order line ids of removed saved lines are added to
    // `deleted`, each once.
    [[nodiscard]] static OrderMatrixPOLines removeChosen(const OrderMatrixPOLines &lines, const QList<quint64> &chosen,
                                                         QStringList &deleted);
};

/*
 * Adds and removes PO lines on a new list and leaves the caller's list as it was; the line objects
 * themselves are shared between both lists, not cloned. A removal also reports the ids of saved
 * lines through `deleted`.
 */
#include "order_matrix_po_line_tools.h"

std::optional<OrderMatrixPOLines> OrderMatrixPOLineTools::addLine(const OrderMatrixPOLines &lines,
                                                                  const std::optional<QList<quint64>> &selection)
{
    if (selection)
        return std::nullopt;
    OrderMatrixPOLines copy = lines;
    copy.append(std::make_shared<OrderMatrixPOProductDataEntity>());
    return copy;
}

OrderMatrixPOLines OrderMatrixPOLineTools::removeChosen(const OrderMatrixPOLines &lines, const QList<quint64> &chosen,
                                                        QStringList &deleted)
{
    OrderMatrixPOLines kept;
    for (const auto &line : lines) {
        if (!line)
            continue;
        // Tested before the keep rule below, so a saved line does go when it is chosen.
        if (chosen.contains(line->key)) {
            // An unsaved line has no id and leaves nothing to report. `deleted` may already hold
            // ids from earlier removals, and the check covers those too.
            const QString id = line->orderProductId.value_or(QString()).trimmed();
            if (!id.isEmpty() && !deleted.contains(id))
                deleted.append(id);
            continue;
        }
        // A saved line whose figures were cleared stays, to be fixed or removed by choice: the
        // server would keep it otherwise.
        if (!line->isEmpty() || line->orderProductId)
            kept.append(line);
    }
    if (kept.isEmpty())
        kept.append(std::make_shared<OrderMatrixPOProductDataEntity>());
    return kept;
}

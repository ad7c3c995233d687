#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QAbstractItemView;
class BuildProductHistoryTooltip;

// Opens the price history of a table's code cells as a tooltip: after the pointer has rested
// 750 ms on a code, and closes it 250 ms after the pointer has left both the code and the
// tooltip. While the history tooltip applies, the code's plain tooltip is held back.
class ProductHistoryTooltipHover final : public QObject {
    Q_OBJECT
public:
    // `lineAt` gives the line of a code cell whose tooltip is the history, none for any other cell.
    using LineAt = std::function<std::optional<QuoteSingleProductModel>(const QModelIndex &)>;

    ProductHistoryTooltipHover(QAbstractItemView *view, LineAt lineAt);
    ~ProductHistoryTooltipHover() override;

    [[nodiscard]] BuildProductHistoryTooltip *tooltip() const;
    // Opens the tooltip of the cell at once (tests, and the rest timer).
    void openAt(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hover(const QModelIndex &index);
    void leaveSoon();
    void close();

    QPointer<QAbstractItemView> m_view;
    const QObject *m_viewport = nullptr;
    LineAt m_lineAt;
    QPersistentModelIndex m_pending;
    QPersistentModelIndex m_shownAt;
    QPointer<BuildProductHistoryTooltip> m_tooltip;
    QTimer m_openTimer;
    QTimer m_closeTimer;
};

#pragma once

#include "presentations/menu/quote_tool/widgets/customer_info_entity.h"

#include <QFont>
#include <QFuture>
#include <QList>
#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"

#include <QStringList>

// The column widths of the bulk customer import's table: each column fits its longest text
// (the header's included) on one line in the table's value font, within 200 and 320.
class AddMultiCustomersTableWidths final {
public:
    static constexpr qreal minWidth = AddMultiCustomersStyle{}.columnMinWidth;
    static constexpr qreal maxWidth = AddMultiCustomersStyle{}.columnMaxWidth;
    // The phone columns' width when their text is no wider than the least width.
    static constexpr qreal phoneMinWidth = AddMultiCustomersStyle{}.phoneColumnMinWidth;

    // The twelve header texts in column order, required ones followed by "*".
    [[nodiscard]] static QStringList headers();
    // The table's value font: size 15, letter spacing 0.5.
    [[nodiscard]] static QFont valueFont();
    // The longest text of each column, the header's included: a row's text (trimmed) as long as
    // the candidate or longer replaces it, so a tie goes to the later row.
    [[nodiscard]] static QStringList candidates(const QList<CustomerInfoEntity> &rows, const QStringList &headers);
    // The twelve widths for those candidates.
    [[nodiscard]] static QList<qreal> widths(const QStringList &candidates, const QFont &font);
    [[nodiscard]] static QList<qreal> evalTable(const QList<CustomerInfoEntity> &rows, const QStringList &headers,
                                                const QFont &font);
    // The same on a worker thread, on copies of the rows.
    [[nodiscard]] static QFuture<QList<qreal>> evalTableInWorker(QList<CustomerInfoEntity> rows, QStringList headers,
                                                                 QFont font);
};

/*
 * Lays out and paints the parts of a customer list that look alike on every row: placeholder bars
 * and the divider. Both go through stamps that take a key holding what the drawing depends on, so
 * a changed colour or column set must show up in the key. The bars follow the same padded column
 * geometry that cellsOf() reports.
 */
#include "crm_customer_rows_delegate.h"

#include "constants/app_styles.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QPainter>

QList<QRectF> CrmCustomerRowsDelegate::cellsOf(const QRectF &row) const
{
    const int pad = CrmCustomerListColumns::sidePadding;
    QList<QRectF> out;
    for (const CrmCustomerListColumns::Cell &cell : m_columns.cells(int(row.width()) - 2 * pad))
        out.append(QRectF(row.left() + pad + cell.x, row.top(), cell.width, row.height()));
    return out;
}

// The version goes up even when equal columns are set; it stands in for the columns in the
// placeholder stamp's key.
void CrmCustomerRowsDelegate::setColumns(const CrmCustomerListColumns &columns)
{
    m_columns = columns;
    ++m_columnsVersion;
}

void CrmCustomerRowsDelegate::paintLoader(QPainter *painter, const QRectF &rect) const
{
    const QVariant key = QVariantList{m_columnsVersion, styles().colors().loaderBaseColor};
    m_loaderStamp.paint(painter, rect, key, [this](QPainter *p, const QRectF &row) { paintLoaderBars(p, row); });
    paintDivider(painter, rect);
}

void CrmCustomerRowsDelegate::paintLoaderBars(QPainter *painter, const QRectF &rect) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const int pad = CrmCustomerListColumns::sidePadding;
    const qreal rowH = CrmCustomerListColumns::rowHeight;
    const QColor bars = styles().colors().loaderBaseColor;
    for (const CrmCustomerListColumns::Cell &cell : m_columns.cells(int(rect.width()) - 2 * pad)) {
        // The bar is 8 narrower than its cell, so a cell of 8 or less would leave it no width.
        if (cell.kind == CrmCustomerListColumns::Kind::lock || cell.width <= 8)
            continue;
        QRectF bar(rect.left() + pad + cell.x + 2, rect.top() + (rowH - 26) / 2.0, cell.width - 8, 26);
        if (cell.kind == CrmCustomerListColumns::Kind::country)
            bar.setWidth(qMin(bar.width(), 36.0));
        // Mirrors the bar within the row: in a row from 0 to 400, a bar at 10 to 46 moves to 354
        // to 390.
        if (painter->layoutDirection() == Qt::RightToLeft)
            bar.moveLeft(rect.left() + rect.right() - bar.right());
        VDKitPainters::fillRoundedRect(*painter, bar, 13, bars);
    }
    painter->restore();
}

void CrmCustomerRowsDelegate::paintDivider(QPainter *painter, const QRectF &rect) const
{
    const QColor color = styles().colors().themeDividerColor;
    // Stamped as the strip of the row's last two lines of pixels, which the half-pixel line
    // covers: a stamp of the whole row would be mostly clear pixels, each blended again row after
    // row, and new memory for every list.
    const QRectF strip(rect.left(), rect.top() + rect.height() - kDividerStrip, rect.width(), kDividerStrip);
    m_dividerStamp.paint(painter, strip, color, [color](QPainter *p, const QRectF &box) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(color, 0.5));
        // In the strip of 2 this is the middle, so the 0.5 pen reaches 0.25 into both pixel lines.
        const qreal y = box.top() + box.height() - 1;
        p->drawLine(QLineF(box.left(), y, box.left() + box.width(), y));
        p->restore();
    });
}

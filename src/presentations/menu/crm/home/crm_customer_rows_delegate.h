#pragma once

#include "presentations/menu/crm/home/crm_customer_list_columns.h"
#include "widgets/shared/list_page/list_page_row_delegate.h"
#include "widgets/base/drawing_stamp.h"

// What a CRM customer list paints itself: the line under every row and the placeholder bars in
// the list's columns. The customers are row widgets (CrmCustomerListTileWidget) and the Retry row
// a button of the view, so neither is painted here. The line and the placeholder bars are the
// same on every row: each is drawn once and copied row after row.
class CrmCustomerRowsDelegate final : public ListPageRowDelegate {
    Q_OBJECT
public:
    using ListPageRowDelegate::ListPageRowDelegate;

    void setColumns(const CrmCustomerListColumns &columns);

protected:
    [[nodiscard]] QList<QRectF> cellsOf(const QRectF &row) const override;
    [[nodiscard]] QList<Caption> captions() const override { return {}; }
    [[nodiscard]] int firstLoaderColumn() const override { return 0; }
    [[nodiscard]] qreal dateDashSize() const override { return 15; }
    void paintRecord(QPainter *, const QList<QRectF> &, int, const ListPageRows &) const override {}
    void paintLoader(QPainter *painter, const QRectF &rect) const override;
    void paintRetry(QPainter *, const QRectF &) const override {}
    void paintDivider(QPainter *painter, const QRectF &rect) const override;
    [[nodiscard]] int rowHeight() const override { return CrmCustomerListColumns::rowHeight; }

private:
    // How many lines of pixels at a row's foot its divider is stamped in.
    static constexpr qreal kDividerStrip = 2;
    // The placeholder bars of a row in `rect`, in the list's columns.
    void paintLoaderBars(QPainter *painter, const QRectF &rect) const;

    CrmCustomerListColumns m_columns;
    // What the columns looked like when the stamps were drawn: new columns draw them again.
    int m_columnsVersion = 0;
    mutable DrawingStamp m_dividerStamp;
    mutable DrawingStamp m_loaderStamp;
};

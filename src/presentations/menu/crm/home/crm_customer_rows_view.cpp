/*
 * Keeps a real Retry button lying over the list's last row when the model ends in a retry row. The
 * button is a child of the viewport and not an item, so the view has to place it itself:
 * placeRetry() runs after model resets, insertions and removals, and after scrolling and resizing.
 * What the last row means is read from the model by trailer() each time and is not stored.
 */
#include "crm_customer_rows_view.h"

#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/shared/list_page/list_page_rows_model.h"

CrmCustomerRowsView::CrmCustomerRowsView(std::function<void()> onRetry, QWidget *parent) : QListView(parent)
{
    // Every row (customer, placeholder, Retry) is one row high: the view places a page of rows
    // without asking each one its size, and so appending a page does not lay out every row again.
    setUniformItemSizes(true);
    m_retry = new VDPrimaryTextButton(Tr::constantRetry(), viewport());
    m_retry->setOnPressed([onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    m_retry->hide();
}

void CrmCustomerRowsView::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &CrmCustomerRowsView::placeRetry);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CrmCustomerRowsView::placeRetry);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CrmCustomerRowsView::placeRetry);
}

CrmCustomerRowsView::Trailer CrmCustomerRowsView::trailer() const
{
    const auto *rows = dynamic_cast<const ListPageRows *>(model());
    const int count = rows ? rows->rowCount() : 0;
    // With no customers there is nothing to trail, so a loader or retry row standing alone also
    // gives none.
    if (count == 0 || rows->recordCount() == 0)
        return Trailer::none;
    switch (rows->kindOf(count - 1)) {
    case ListPageRows::Kind::loader: return Trailer::loading;
    case ListPageRows::Kind::retry: return Trailer::retry;
    default: return Trailer::none;
    }
}

QList<CrmCustomerListTileWidget *> CrmCustomerRowsView::visibleTiles() const
{
    QList<CrmCustomerListTileWidget *> out;
    // Hidden tiles are left out. findChildren() follows child order, not list order, hence the
    // sort by index.
    for (CrmCustomerListTileWidget *tile :
         viewport()->findChildren<CrmCustomerListTileWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!tile->isHidden())
            out.append(tile);
    std::sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->index() < b->index(); });
    return out;
}

void CrmCustomerRowsView::placeRetry()
{
    const bool retry = trailer() == Trailer::retry;
    m_retry->setVisible(retry);
    if (!retry)
        return;
    // A retry trailer implies at least one row, so the index is valid. visualRect() is in viewport
    // coordinates, as is the button's position: a row at top 400, 60 high, puts a 32 high button
    // at 414.
    const QRect row = visualRect(model()->index(model()->rowCount() - 1, 0));
    m_retry->adjustSize();
    m_retry->move((viewport()->width() - m_retry->width()) / 2, row.top() + (row.height() - m_retry->height()) / 2);
    m_retry->raise();
}

void CrmCustomerRowsView::scrollContentsBy(int dx, int dy)
{
    // The base call comes first, as the row's rectangle depends on the new scroll position.
    QListView::scrollContentsBy(dx, dy);
    placeRetry();
}

void CrmCustomerRowsView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    placeRetry();
}

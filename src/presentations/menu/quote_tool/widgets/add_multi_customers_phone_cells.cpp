/*
 * Lays widgets over the phone cells of the rows in view while the model reports its phone view as
 * loading or failed, and takes them away otherwise. refresh() does all the placing and removing,
 * and can be called repeatedly because it keeps covers that still fit. Here it runs on a model
 * reset, a scroll and a resize; after any other change of state it has to be called from outside.
 * The table takes ownership of the covers, so m_covers holds guarded pointers that turn null when
 * a widget is deleted.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_phone_cells.h"

#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"
#include "presentations/menu/quote_tool/widgets/customer_form_texts.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {

using PhoneCellView = AddMultiCustomersTableModel::PhoneCellView;
} // namespace

// The table should already have its model: slots run in the order they were connected, and the
// view's own reset must drop the old widgets before refresh() places new ones. Table and model are
// not owned.
AddMultiCustomersPhoneCells::AddMultiCustomersPhoneCells(QTableView *table, AddMultiCustomersTableModel *model,
                                                         std::function<void()> onRetry, QObject *parent)
    : QObject(parent), m_table(table), m_model(model), m_onRetry(std::move(onRetry))
{
    // The model changes its rows only as a whole, by a reset, which makes the view let go of its
    // cell widgets; the covers follow the rows in view.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Emptied before refresh(), which would otherwise take a cell for covered while its old
        // widget is still waiting to be deleted.
        m_covers.clear();
        refresh();
    });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &AddMultiCustomersPhoneCells::refresh);
    connect(m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AddMultiCustomersPhoneCells::refresh);
    m_table->viewport()->installEventFilter(this);
}

bool AddMultiCustomersPhoneCells::eventFilter(QObject *watched, QEvent *event)
{
    // A taller viewport shows more rows without any scrolling, and those need covers too.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        refresh();
    return QObject::eventFilter(watched, event);
}

// Null when the cell has no cover or its widget is already gone. The key has the column first, the
// reverse of the parameters.
QWidget *AddMultiCustomersPhoneCells::cover(int row, int column) const
{
    return m_covers.value(QPoint(column, row)).data();
}

void AddMultiCustomersPhoneCells::release(const QPoint &cell, QWidget *cover)
{
    const QModelIndex at = m_model->index(cell.y(), cell.x());
    // The cell may no longer exist, or may hold another widget by now; then the table is left
    // alone.
    if (at.isValid() && m_table->indexWidget(at) == cover)
        m_table->setIndexWidget(at, nullptr);
    // Deleted later, not at once, since a refresh set off by Retry can get here while that button
    // is still handling its press.
    if (cover)
        cover->deleteLater();
}

void AddMultiCustomersPhoneCells::clear()
{
    for (auto it = m_covers.cbegin(); it != m_covers.cend(); ++it)
        release(it.key(), it.value());
    m_covers.clear();
}

// Any view other than loading gets the Retry button; refresh() passes only loading or failed. The
// widget has no parent until setIndexWidget() takes it over.
QWidget *AddMultiCustomersPhoneCells::makeCover(int view)
{
    auto *cover = new QWidget;
    auto *row = new QHBoxLayout(cover);
    if (view == int(PhoneCellView::loading)) {
        cover->setObjectName(QStringLiteral("bulkPhoneLoading"));
        row->setContentsMargins(
            AddMultiCustomersStyle::defaults().phoneInsetX, AddMultiCustomersStyle::defaults().phoneInsetY,
            AddMultiCustomersStyle::defaults().phoneInsetX, AddMultiCustomersStyle::defaults().phoneInsetY);
        row->addWidget(new VDShimmerBox(AppSpacing::itemGap, cover));
        return cover;
    }
    cover->setObjectName(QStringLiteral("bulkPhoneFailed"));
    row->setContentsMargins(0, 0, 0, 0);
    auto *retry = new VDTertiaryTextButton(Tr::constantRetry(), cover);
    retry->setObjectName(QStringLiteral("bulkPhoneRetry"));
    retry->setColor(styles().colors().accentColor);
    retry->setFontSize(AddMultiCustomersStyle::defaults().phoneRetrySize);
    // Captures a copy of the callback and not this object, so the button does not depend on its
    // lifetime.
    retry->setOnPressed([onRetry = m_onRetry] {
        // A new load in place of the failed one; the table rebuilds with the rows.
        VDCountriesSource::shared().reload();
        if (onRetry)
            onRetry();
    });
    row->addWidget(retry, 0, Qt::AlignCenter);
    return cover;
}

void AddMultiCustomersPhoneCells::refresh()
{
    const PhoneCellView view = m_model->phoneView();
    const bool covered = view == PhoneCellView::loading || view == PhoneCellView::failed;
    // A change from loading to failed also removes everything, because the existing covers are of
    // the wrong kind.
    if (!covered || int(view) != m_shownView)
        clear();
    m_shownView = covered ? int(view) : -1;
    const int height = m_table->viewport()->height();
    if (!covered || m_model->rowCount() == 0 || height <= 0)
        return;
    // rowAt() gives -1 where there is no row. With three rows in a tall viewport the bottom edge
    // hits none, so the last row, 2, is used.
    const int first = std::max(0, m_table->rowAt(0));
    int last = m_table->rowAt(height - 1);
    if (last < 0)
        last = m_model->rowCount() - 1;
    // Rows that left the view give their covers back.
    for (auto it = m_covers.begin(); it != m_covers.end();) {
        const int row = it.key().y();
        // An entry whose widget was deleted elsewhere is dropped as well, so the loop below can
        // make a new one.
        if (it.value() && row >= first && row <= last) {
            ++it;
            continue;
        }
        release(it.key(), it.value());
        it = m_covers.erase(it);
    }
    for (int row = first; row <= last; ++row)
        for (const CustomerColumnEnum column : kCustomerPhoneColumns) {
            const QPoint cell(int(column), row);
            // A cell that still has its cover keeps it, so scrolling by one row builds only that
            // row's covers.
            if (m_covers.value(cell))
                continue;
            QWidget *widget = makeCover(int(view));
            m_table->setIndexWidget(m_model->index(row, int(column)), widget);
            m_covers.insert(cell, widget);
        }
}

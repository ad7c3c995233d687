/*
 * Keeps the five parts of the quote tool page in one of two arrangements and swaps them when the
 * window's width crosses kWideFrom. The parts are made once, in the constructor, and outlive every
 * swap: arrange() builds a new frame, moves them into it by a change of parent and deletes the old
 * frame last. resizeEvent() drives the swap. The scrolling column belongs to the wide frame, so
 * m_column turns null when that frame goes, and with it the scrolling to a focused field stops.
 */
#include "quote_tool_body_widget.h"

#include "constants/app_styles.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "presentations/quotes/bulk_products_text_field_widget.h"
#include "presentations/quotes/customer_details_and_selector_widget.h"
#include "presentations/quotes/quote_products_table_widget.h"
#include "presentations/quotes/quote_tool_sidebar_widget.h"
#include "presentations/quotes/quote_tool_view_grand_total_details_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "widgets/shared/headed_column.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

QuoteToolBodyWidget::QuoteToolBodyWidget(QWidget *parent) : QWidget(parent)
{
    VDLayoutItems::tight(new QVBoxLayout(this));
    m_bulk = new BulkProductsTextFieldWidget(this);
    m_customer = new CustomerDetailsAndSelectorWidget(false, this);
    m_settings = new QuoteToolSidebarWidget(false, this);
    m_table = new QuoteProductsTableWidget(this);
    m_total = new QuoteToolViewGrandTotalDetailsWidget(this);
    const QWidget *top = window();
    // The window's width decides, as in resizeEvent(), since the body has not been laid out yet: a
    // window 1,300 wide starts wide, one of 1,299 narrow.
    arrange(top && top != this ? top->width() >= kWideFrom : width() >= kWideFrom);
    // A field of the wide column that takes the focus (a shortcut's Ctrl+6 to Ctrl+9, Ctrl+K,
    // Ctrl+J, Tab) is scrolled into the column's view, so that nobody types into a hidden field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The signal comes for every focus change of the application, with a null widget when the
        // focus leaves it, and there is no column while the body is narrow.
        if (!m_column || !now || !m_column->widget() || !m_column->widget()->isAncestorOf(now))
            return;
        revealInColumn(now);
        // A shortcut may show the field's section in the same turn: scroll again once the
        // column has laid out its grown content.
        QTimer::singleShot(0, this, [this, field = QPointer<QWidget>(now)] {
            // By the next turn the field may be deleted or the focus may have moved on; then the
            // column stays where it is.
            if (field && field->hasFocus())
                revealInColumn(field);
        });
    });
}

// The whole field, frame included, comes into the column's view (the scroll area's own
// ensureWidgetVisible only brings a line edit's text cursor into it).
void QuoteToolBodyWidget::revealInColumn(QWidget *field)
{
    // Tested again for the delayed call: an arrange() in between may have removed the column, and
    // mapTo() needs the column's content to be an ancestor of the field.
    if (!m_column || !m_column->widget() || !m_column->widget()->isAncestorOf(field))
        return;
    const QRect shown(field->mapTo(m_column->widget(), QPoint(0, 0)), field->size());
    QScrollBar *bar = m_column->verticalScrollBar();
    const int height = m_column->viewport()->height();
    // With the bar at 100 and a view 600 high, a field from 690 to 729 ends below the view, so the
    // bar goes to 729 + 1 - 600 = 130. For a field taller than the view the minimum picks its top
    // edge.
    if (shown.top() < bar->value())
        bar->setValue(shown.top());
    else if (shown.bottom() >= bar->value() + height)
        bar->setValue(std::min(shown.top(), shown.bottom() + 1 - height));
}

void QuoteToolBodyWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QWidget *top = window();
    arrange((top ? top->width() : event->size().width()) >= kWideFrom);
}

void QuoteToolBodyWidget::arrange(bool wide)
{
    // m_wide starts as false, so without m_arranged a first narrow call would look like no change
    // and build nothing.
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    QPointer<QWidget> old = m_frame;
    auto *frame = new QWidget(this);
    m_frame = frame;

    m_customer->setNarrow(!wide);
    m_settings->setTwoColumns(!wide);
    auto *tableColumn = new QWidget(frame);
    auto *tableLayout = VDLayoutItems::tight(new QVBoxLayout(tableColumn));
    if (wide) {
        auto *row = VDLayoutItems::tight(new QHBoxLayout(frame));
        auto *scroll = BareScrollArea::make(frame);
        scroll->setFixedWidth(QuoteToolStyle::defaults().sideColumnWidth);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *left = new QWidget(scroll);
        auto *leftLayout = VDLayoutItems::tight(new QVBoxLayout(left));
        m_bulk->setParent(left);
        m_bulk->setFixedHeight(QuoteToolStyle::defaults().sideBulkHeight);
        // Lifts the limit that the narrow band puts on the same widget; each branch has to set
        // every size the other one changes.
        m_bulk->setMaximumWidth(QWIDGETSIZE_MAX);
        leftLayout->addWidget(m_bulk);
        leftLayout->addWidget(new VDHorizontalDividerWidget(left));
        m_customer->setParent(left);
        leftLayout->addWidget(m_customer);
        leftLayout->addWidget(new VDHorizontalDividerWidget(left));
        m_settings->setParent(left);
        leftLayout->addWidget(m_settings);
        leftLayout->addSpacing(QuoteToolStyle::defaults().sideColumnEnd);
        leftLayout->addStretch(1);
        scroll->setWidget(left);
        m_column = scroll;
        row->addWidget(scroll);
        row->addWidget(new VDVerticalDividerWidget(frame));
        row->addWidget(tableColumn, 1);
    } else {
        const auto [column, band, bandRow] = HeadedColumn::on(frame, {}, QuoteToolStyle::defaults().bandHeight);
        bandRow->setSpacing(0);
        m_settings->setParent(band);
        bandRow->addWidget(m_settings);
        bandRow->addWidget(new VDVerticalDividerWidget(band));
        m_bulk->setParent(band);
        m_bulk->setFixedHeight(QuoteToolStyle::defaults().bandHeight);
        m_bulk->setMaximumWidth(QuoteToolStyle::defaults().bandBulkWidth);
        // The stretch factors share the band's width 3 to 4 between editor and customer block, the
        // editor growing no further than its maximum.
        bandRow->addWidget(m_bulk, 3);
        bandRow->addWidget(new VDVerticalDividerWidget(band));
        m_customer->setParent(band);
        bandRow->addWidget(m_customer, 4);
        column->addWidget(new VDHorizontalDividerWidget(frame));
        column->addWidget(tableColumn, 1);
    }
    m_table->setParent(tableColumn);
    tableLayout->addWidget(m_table, 1);
    m_total->setParent(tableColumn);
    tableLayout->addWidget(m_total);
    // Qt hides a widget when its parent changes, so the moved parts have to be shown again. The
    // total is set apart, because it stays hidden while the quote has no lines.
    for (QWidget *moved : {static_cast<QWidget *>(m_bulk), static_cast<QWidget *>(m_customer),
                           static_cast<QWidget *>(m_settings), static_cast<QWidget *>(m_table)})
        moved->show();
    m_total->setVisible(!QuoteToolController::instance().products().isEmpty());
    layout()->addWidget(frame);
    frame->show();
    // Comes after the moves: a part still inside the old frame would be destroyed with it. The
    // first call has no old frame.
    if (old)
        delete old.data();
}

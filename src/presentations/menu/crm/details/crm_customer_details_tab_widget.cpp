/*
 * Lays out the details card and, when the access levels allow it, a divider and the follow-ups
 * column to its right. The constructor and the access watch both go through buildColumn(), while
 * showing the tab and resizing its window go through sizeColumn().
 */
#include "crm_customer_details_tab_widget.h"

#include "controllers/auth_controller.h"
#include "core/coalesced_change_watch.h"
#include "presentations/menu/crm/details/crm_customer_details_header_widget.h"
#include "presentations/menu/crm/details/crm_customer_details_widget.h"
#include "presentations/menu/crm/details/crm_customer_followups_widget.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "widgets/base/window_event_filter.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

CRMCustomerDetailsTabWidget::CRMCustomerDetailsTabWidget(QString customerId, QString customerName, QString customerType,
                                                         QString fromTab,
                                                         std::function<void(const CrmLeadRemoteModel &)> onLeadUpdated,
                                                         std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), m_customerId(std::move(customerId)), m_customerName(std::move(customerName)),
      m_customerType(std::move(customerType))
{
    setObjectName(QStringLiteral("CRMCustomerDetailsTabWidget"));
    m_row = new QHBoxLayout(this);
    VDLayoutItems::setTight(m_row);
    m_card = new CRMCustomerDetailsWidget(m_customerId, m_customerType, std::move(fromTab), std::move(onLeadUpdated),
                                          std::move(onChanged), this);
    m_row->addWidget(m_card, 1);
    buildColumn();
    (new CoalescedChangeWatch(this, [this] {
        buildColumn();
    }))->watch(AuthController::instance().bindableAccessLevel());
}

// Returns early if the right is unchanged and the column, where wanted, still exists. Other access
// changes therefore don't throw the follow-ups away.
void CRMCustomerDetailsTabWidget::buildColumn()
{
    const bool shown = AuthController::instance().accessLevel().crmEdit;
    if (shown == m_columnShown && (!shown || m_column))
        return;
    m_columnShown = shown;
    // Both are QPointers, so they turn null on deletion and deleting them again is harmless; the
    // layout drops a deleted widget by itself.
    delete m_divider;
    delete m_column;
    if (!shown)
        return;
    m_divider = new VDVerticalDividerWidget(this);
    m_row->addWidget(m_divider);
    CRMCustomerFollowupsWidget::Inputs inputs;
    inputs.customerId = m_customerId;
    inputs.customerName = m_customerName;
    inputs.customerType = m_customerType;
    inputs.showAddLabel = true;
    m_column = new CRMCustomerFollowupsWidget(inputs, this);
    m_row->addWidget(m_column);
    sizeColumn();
}

// A window of 1000 gives a column of 400; at 1200 the 40 % would be 480, so the limit of 430
// holds.
void CRMCustomerDetailsTabWidget::sizeColumn()
{
    if (m_column)
        m_column->setFixedWidth(std::min(430, int(window()->width() * 0.4)));
}

// The tab may have moved to another window since it was built, so the window is picked up and the
// width set again here.
void CRMCustomerDetailsTabWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WindowEventFilter::follow(this, m_window);
    sizeColumn();
}

// Acts on the resize but passes the event on, so the window still handles it.
bool CRMCustomerDetailsTabWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        sizeColumn();
    return QWidget::eventFilter(watched, event);
}

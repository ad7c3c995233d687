/*
 * Stacks a customer's follow-up list, a divider and the follow-up editor in one column, handing
 * the same customer id and type to both parts. Nothing is connected between them here; the list
 * hears of new follow-ups through the CRM controller.
 */
#include "crm_customer_followups_widget.h"

#include "presentations/menu/crm/details/crm_customer_add_edit_followup_widget.h"
#include "presentations/menu/crm/details/crm_customer_followups_list_view_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QVBoxLayout>

CRMCustomerFollowupsWidget::CRMCustomerFollowupsWidget(Inputs inputs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRMCustomerFollowupsWidget"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    m_list = new CRMCustomerFollowupsListViewWidget(inputs.customerId, inputs.customerName, inputs.customerType,
                                                    inputs.showAddLabel, this);
    // Only the list stretches, so extra height goes to it.
    column->addWidget(m_list, 1);
    column->addWidget(new VDHorizontalDividerWidget(this));
    m_editor = new CRMCustomerAddEditFollowupWidget(inputs.customerId, inputs.customerType, this);
    column->addWidget(m_editor);
}

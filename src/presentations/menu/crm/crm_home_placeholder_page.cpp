/*
 * Wraps the shared section placeholder for the CRM's sidebar entry and replaces its title when a
 * customer is given.
 */
#include "crm_home_placeholder_page.h"

#include "presentations/root/section_placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

CrmHomePlaceholderPage::CrmHomePlaceholderPage(std::optional<CrmCustomerDetailPageArgumentsEntity> customer,
                                               QWidget *parent)
    : QWidget(parent), m_customer(std::move(customer))
{
    setObjectName(QStringLiteral("CrmHomePlaceholderPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new SectionPlaceholderPage(SideBarEnum::crm, this);
    if (m_customer) {
        // The label is looked up by object name; if that name changes in the section page, the
        // section's own title stays.
        if (auto *title = section->findChild<QLabel *>(QStringLiteral("sectionTitle")))
            title->setText(m_customer->customerName);
    }
    layout->addWidget(section);
}

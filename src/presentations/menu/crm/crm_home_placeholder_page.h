#pragma once

#include "data/models/entities/crm/crm_route_entities.h"

#include <QWidget>

#include <optional>

// What the CRM navigator shows until the CRM home page and the customer details page are built:
// the section's title (or the customer's name) over the empty-result view.
class CrmHomePlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit CrmHomePlaceholderPage(std::optional<CrmCustomerDetailPageArgumentsEntity> customer,
                                    QWidget *parent = nullptr);
    [[nodiscard]] const std::optional<CrmCustomerDetailPageArgumentsEntity> &customer() const { return m_customer; }

private:
    std::optional<CrmCustomerDetailPageArgumentsEntity> m_customer;
};

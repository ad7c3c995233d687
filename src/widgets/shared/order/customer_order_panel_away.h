#pragma once

#include "data/models/entities/analysis/customer_analysis_params_entity.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The customer orders panel's subject and chosen order while a dialog of its actions is open
// over the window: the panel goes for the time of the dialog (its host takes it out when the
// subject is cleared) and comes back for the same customer, without a new request; when nothing
// was done the order stays in view.
struct CustomerOrderPanelAway {
    std::optional<CustomerAnalysisParamsEntity> customer;
    std::optional<QJsonObject> selected;
    // The order brought into view when nothing was done and no order was chosen before.
    QString orderId;

    void leave();
    void comeBack(bool done) const;
};

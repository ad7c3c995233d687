#pragma once

#include "widgets/shared/order/customer_analysis_panel_widget.h"

// The three kinds of analysis panel. Each follows the subject and the stored analysis of its
// analysis controller and hands the panel, as its source, what it shows of them.

// One customer's quotes analysis, following the customer of the quotes analysis controller: its
// contact card, and on pages that also host the orders panel the switch to the orders analysis.
// An entry drills into the orders analysis only on the quote tool and CRM pages.
class CustomerQuotesWidget final : public CustomerAnalysisPanelWidget {
    Q_OBJECT
public:
    CustomerQuotesWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window);
};

// One customer's orders analysis, following the customer of the orders analysis controller: its
// contact card and, on pages that also host the quotes panel, the switch to the quotes analysis.
// An entry of a dimension with a type starts a new drill-down into the aggregate panel.
class CustomerOrdersWidget final : public CustomerAnalysisPanelWidget {
    Q_OBJECT
public:
    CustomerOrdersWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window);
};

// The orders analysis of one aggregate entry (a continent, country, company, product or account
// manager), following the aggregate subject of the orders analysis controller, with back and
// forward through the entries visited; an entry tapped in a block is the next step.
class OrderMatrixOtherTabWidget final : public CustomerAnalysisPanelWidget {
    Q_OBJECT
public:
    OrderMatrixOtherTabWidget(Close onClose, RegisterHide registerHide, QWidget *window);
    ~OrderMatrixOtherTabWidget() override;
};

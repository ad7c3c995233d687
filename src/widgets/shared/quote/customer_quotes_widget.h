#pragma once

#include "widgets/shared/order/customer_analysis_panel_widget.h"

// One customer's quotes analysis, following the customer of the quotes analysis controller: its
// contact card, and on pages that also host the orders panel the switch to the orders analysis.
// An entry drills into the orders analysis only on the quote tool and CRM pages.
class CustomerQuotesWidget final : public CustomerAnalysisPanelWidget {
    Q_OBJECT
public:
    CustomerQuotesWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window);

protected:
    [[nodiscard]] QString subjectName() const override;
    [[nodiscard]] std::optional<QString> subjectCustomerId() const override;
    [[nodiscard]] QString documentName(const CustomerAnalysisPanelData &data) const override;
    [[nodiscard]] std::optional<QString> documentCountry(const CustomerAnalysisPanelData &data) const override;
    [[nodiscard]] bool hasResult() const override;
    QCoro::Task<CustomerAnalysisPanelData> waitResult() override;
    void retry() override;
    [[nodiscard]] bool drillsDown() const override;
    void drillDown(const OrderOtherAnalysisTabParamsEntity &entry) override;
};

#pragma once

#include "widgets/shared/order/customer_analysis_panel_widget.h"

// One customer's orders analysis, following the customer of the orders analysis controller: its
// contact card and, on pages that also host the quotes panel, the switch to the quotes analysis.
// An entry of a dimension with a type starts a new drill-down into the aggregate panel.
class CustomerOrdersWidget final : public CustomerAnalysisPanelWidget {
    Q_OBJECT
public:
    CustomerOrdersWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window);

protected:
    [[nodiscard]] QString subjectName() const override;
    [[nodiscard]] std::optional<QString> subjectCustomerId() const override;
    [[nodiscard]] QString documentName(const CustomerAnalysisPanelData &data) const override;
    [[nodiscard]] std::optional<QString> documentCountry(const CustomerAnalysisPanelData &data) const override;
    [[nodiscard]] bool hasResult() const override;
    QCoro::Task<CustomerAnalysisPanelData> waitResult() override;
    void retry() override;
    [[nodiscard]] bool drillsDown() const override { return true; }
    void drillDown(const OrderOtherAnalysisTabParamsEntity &entry) override;
};

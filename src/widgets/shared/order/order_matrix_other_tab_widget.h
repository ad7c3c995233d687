#pragma once

#include "widgets/shared/order/customer_analysis_panel_widget.h"

// The orders analysis of one aggregate entry (a continent, country, company, product or account
// manager), following the aggregate subject of the orders analysis controller, with back and
// forward through the entries visited; an entry tapped in a block is the next step.
class OrderMatrixOtherTabWidget final : public CustomerAnalysisPanelWidget {
    Q_OBJECT
public:
    OrderMatrixOtherTabWidget(Close onClose, RegisterHide registerHide, QWidget *window);
    ~OrderMatrixOtherTabWidget() override;

protected:
    [[nodiscard]] QString subjectName() const override;
    [[nodiscard]] QString documentName(const CustomerAnalysisPanelData &data) const override;
    [[nodiscard]] std::optional<QString> documentCountry(const CustomerAnalysisPanelData &data) const override;
    [[nodiscard]] bool hasResult() const override;
    QCoro::Task<CustomerAnalysisPanelData> waitResult() override;
    void retry() override;
    [[nodiscard]] bool drillsDown() const override { return true; }
    void drillDown(const OrderOtherAnalysisTabParamsEntity &entry) override;
};

#pragma once

#include "global_search_matrix_section.h"

#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"

#include <QHash>

// The order matrix among the search results: the orders of the matrix's cached full list, found
// by company, discount title, country, e-mails, remark, billing address, total, number and
// account manager; a pick opens the order matrix with the customer's orders panel on the order.
class AppSearchBarOrderMatrixDataWidget final : public GlobalSearchMatrixSection {
    Q_OBJECT
public:
    explicit AppSearchBarOrderMatrixDataWidget(qreal dialogWidth, QWidget *parent = nullptr);

    // The order's card: its details once per opening of the dialog; Edit only for administrators
    // and users who may edit the order matrix.
    [[nodiscard]] static GlobalSearchInfoCard::Loader detailsLoader();

protected:
    QCoro::Task<QList<GlobalSearchMatrixRow>> loadRows() override;
    void dropCachedList() override;
    [[nodiscard]] QString areaTitle() const override;
    [[nodiscard]] QString failureText() const override;
    void afterPick(const GlobalSearchMatrixRow &row, bool pageWasCurrent) override;
    [[nodiscard]] GlobalSearchInfoCard::Loader cardLoader() const override { return detailsLoader(); }
    [[nodiscard]] GlobalSearchInfoCard::FailureText cardFailureText() const override;

private:
    QHash<QString, OrderMatrixOrderDetailsRef> m_orders;
};

#pragma once

#include "global_search_matrix_section.h"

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
};

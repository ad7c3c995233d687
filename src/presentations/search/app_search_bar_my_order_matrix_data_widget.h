#pragma once

#include "global_search_matrix_section.h"

// The partner's own orders among the search results: the My Order Matrix's cached list, found
// as the order matrix finds its orders, under the same title; a pick opens the My Order Matrix.
class AppSearchBarMyOrderMatrixDataWidget final : public GlobalSearchMatrixSection {
    Q_OBJECT
public:
    explicit AppSearchBarMyOrderMatrixDataWidget(qreal dialogWidth, QWidget *parent = nullptr);

    [[nodiscard]] static GlobalSearchInfoCard::Loader detailsLoader();
};

#pragma once

#include "global_search_matrix_section.h"

// The partner's own orders among the search results: the My Order Matrix's cached list, found
// as the order matrix finds its orders, under the same title; a pick opens the My Order Matrix.
class AppSearchBarMyOrderMatrixDataWidget final : public GlobalSearchMatrixSection {
    Q_OBJECT
public:
    explicit AppSearchBarMyOrderMatrixDataWidget(qreal dialogWidth, QWidget *parent = nullptr);

    [[nodiscard]] static GlobalSearchInfoCard::Loader detailsLoader();

protected:
    QCoro::Task<QList<GlobalSearchMatrixRow>> loadRows() override;
    void dropCachedList() override;
    [[nodiscard]] QString areaTitle() const override;
    [[nodiscard]] QString failureText() const override;
    void afterPick(const GlobalSearchMatrixRow &row, bool pageWasCurrent) override;
    [[nodiscard]] GlobalSearchInfoCard::Loader cardLoader() const override { return detailsLoader(); }
    [[nodiscard]] GlobalSearchInfoCard::FailureText cardFailureText() const override;
};

#pragma once

#include "global_search_matrix_section.h"

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QHash>

// The quote matrix among the search results: the matrix's cached full list of quotes, found by
// customer, discount title, e-mails, number, country, total and the quote's account manager; a
// pick opens the quote matrix with the customer's quotes panel on the quote.
class AppSearchBarQuoteMatrixDataWidget final : public GlobalSearchMatrixSection {
    Q_OBJECT
public:
    explicit AppSearchBarQuoteMatrixDataWidget(qreal dialogWidth, QWidget *parent = nullptr);

    // The quote's card; Edit (reopening it in the quote tool) only for quote-tool users.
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
    QHash<QString, QuoteMatrixQuoteRef> m_quotes;
};

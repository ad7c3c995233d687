#pragma once

#include "widgets/shared/list_page/typed_list_page.h"

class QuoteMatrixQuoteRowDelegate;
class QuoteMatrixQuotesListModel;

// The Quotes tab: the list page over the quote matrix controller's quotes (the result that fits
// the filters and the chip), "No quotes found" when none is left, the rows painted by the quote
// row delegate; the row under the pointer gets the actions button outside presentation mode, a
// click opens the customer's quotes analysis.
class QuoteMatrixQuotesPage final : public TypedListPage<QuoteMatrixQuotesListModel, QuoteMatrixQuoteRowDelegate> {
    Q_OBJECT
public:
    explicit QuoteMatrixQuotesPage(QWidget *parent = nullptr);

    // A click on a quote row: its customer's quotes analysis.
    void openRow(int row) override;

protected:
    [[nodiscard]] bool menuAllowed() const override;
    void setMenuFor(int row) override;
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override;
    void searchApplied(const std::optional<QString> &query) override;
};

#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"
#include "quote_order_matrix_list_page.h"

#include <QCoroTask>

#include <optional>
#include <variant>

class QuoteMatrixQuoteRowDelegate;
class QuoteMatrixQuotesListModel;

// The Quotes tab: picks the controller's result that fits the filters (starting it when none),
// shows placeholder rows while it is pending, the failure with Retry, "No quotes found", or the
// rows searched by the section's search text (400 ms after the text changes, at once when it is
// cleared). One list view paints every row through a delegate; the header of the section under
// the top edge stays pinned; the row under the pointer gets the actions button.
class QuoteMatrixQuotesPage final : public QuoteOrderMatrixListPage {
    Q_OBJECT
public:
    using Shown = std::variant<QuoteMatrixQuoteList, DateGrouped<QuoteMatrixQuoteRef>>;

    explicit QuoteMatrixQuotesPage(QWidget *parent = nullptr);

    // Chooses and shows the result again (the refresh flag, the sign-in and the access do).
    void rebuild();
    [[nodiscard]] QuoteMatrixQuotesListModel *model() const { return m_model; }
    // A click on a quote row: its customer's quotes analysis.
    void openCustomerOf(int row) override;

protected:
    [[nodiscard]] bool menuAllowed() const override;
    void setMenuFor(int row) override;
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override;

private:
    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> search(quint64 generation);

    QuoteMatrixQuotesListModel *m_model = nullptr;
    QuoteMatrixQuoteRowDelegate *m_delegate = nullptr;
    std::optional<Shown> m_result;
    quint64 m_generation = 0;
    quint64 m_searchGeneration = 0;
};

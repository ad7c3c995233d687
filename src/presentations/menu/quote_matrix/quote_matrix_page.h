#pragma once

#include "quote_order_matrix_page_base.h"

class QStackedWidget;
class QuoteMatrixQuotesPage;

// The Quote Matrix section's screen on the matrices' shared page: the Quotes, Products, Company,
// Country and AM tabs; the status chips above the quotes for administrators and quote-tool users,
// hidden in presentation mode, which also puts a message in place of the aggregate tabs; the
// customer quotes panel.
class QuoteMatrixPage final : public QuoteOrderMatrixPageBase {
    Q_OBJECT
public:
    explicit QuoteMatrixPage(QWidget *parent = nullptr);

    [[nodiscard]] QuoteMatrixQuotesPage *quotesPage() const { return m_quotes; }

protected:
    void reloadTab(int index) override;
    [[nodiscard]] bool chipsAllowed() const override;
    void updatePresentation() override;

private:
    QuoteMatrixQuotesPage *m_quotes = nullptr;
    QList<QStackedWidget *> m_aggregateHolders;
};

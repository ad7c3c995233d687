#pragma once

#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include "widgets/shared/order/customer_panel_list_tab.h"

#include <QPointer>

#include <optional>

class CustomerQuoteTileWidget;
class QScrollArea;
class QVBoxLayout;

// The Quotes tab of the customer quotes panel: the customer's saved quotes of the stored
// analysis as tiles, placeholders while it loads (and a moment longer once it has), "No Data
// Available" without quotes, or the failed load with Retry. A quote chosen elsewhere comes
// first and flashes, after which the choice is cleared.
class CustomerQuotesListTabWidget final : public CustomerPanelListTab {
    Q_OBJECT
public:
    explicit CustomerQuotesListTabWidget(QWidget *parent = nullptr);

    [[nodiscard]] QList<CustomerQuoteTileWidget *> tiles() const;

    // The quotes with the chosen one first (all unchanged when none has its id).
    [[nodiscard]] static QList<QuoteMatrixQuoteRemoteModel>
    selectedFirst(const QList<QuoteMatrixQuoteRemoteModel> &quotes, const QString &quoteId);

protected:
    void clearRecords() override { m_quotes.clear(); }
    qsizetype keepQuotes(QList<QuoteMatrixQuoteRemoteModel> quotes) override;
    QCoro::Task<void> present(quint64 generation) override;
    void fillBody(State state, QVBoxLayout *column, QWidget *body) override;
    void dropBody() override;

private:
    void buildTiles(const std::optional<CustomerAnalysisQuoteSource> &selected);

    QList<QuoteMatrixQuoteRemoteModel> m_quotes;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_list;
};

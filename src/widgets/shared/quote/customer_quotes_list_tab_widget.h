#pragma once

#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class CustomerQuoteTileWidget;
class QScrollArea;
class QVBoxLayout;

// The Quotes tab of the customer quotes panel: the customer's saved quotes of the stored
// analysis as tiles, placeholders while it loads (and a moment longer once it has), "No Data
// Available" without quotes, or the failed load with Retry. A quote chosen elsewhere comes
// first and flashes, after which the choice is cleared.
class CustomerQuotesListTabWidget final : public QWidget {
    Q_OBJECT
public:
    enum class State { none, loading, failed, empty, list };

    explicit CustomerQuotesListTabWidget(QWidget *parent = nullptr);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString failureText() const { return m_failure; }
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }
    [[nodiscard]] QList<CustomerQuoteTileWidget *> tiles() const;
    Q_INVOKABLE void restart();

    // The quotes with the chosen one first (all unchanged when none has its id).
    [[nodiscard]] static QList<QuoteMatrixQuoteRemoteModel>
    selectedFirst(const QList<QuoteMatrixQuoteRemoteModel> &quotes, const QString &quoteId);

private:
    QCoro::Task<void> load(quint64 generation);
    void showState(State state);
    void buildTiles(const std::optional<CustomerAnalysisQuoteSource> &selected);

    State m_state = State::none;
    quint64 m_generation = 0;
    QString m_failure;
    QList<QuoteMatrixQuoteRemoteModel> m_quotes;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_retry;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_list;
};

#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QVBoxLayout;

// A tab of a customer panel that shows the records of the customer's stored orders or quotes
// analysis: nothing without an analysis, placeholders while it loads, the failed load with
// Retry, "No Data Available" without records, else the records. It starts again whenever the
// stored analysis is replaced; a newer start makes an older load stale; each state replaces the
// body of the one before.
class CustomerPanelListTab : public QWidget {
    Q_OBJECT
public:
    enum class Analysis { orders, quotes };
    // `list` is the records' state; the Logs tab calls it `logs`.
    enum class State { none, loading, failed, empty, list, logs = list };

    // What the tab is named as in the error reports of its loads.
    struct ReportNames {
        QString owner;
        QString purpose;
    };

    CustomerPanelListTab(Analysis analysis, ReportNames names, QWidget *parent = nullptr);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString failureText() const { return m_failure; }
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }
    // Builds the tab again from the stored analysis, as on coming back from another tab.
    Q_INVOKABLE void restart();

protected:
    [[nodiscard]] Analysis analysis() const { return m_analysis; }
    virtual void clearRecords() = 0;
    // The records a load read are the tab's now; returns how many there are. A tab takes the
    // kind of records its analysis holds.
    virtual qsizetype keepOrders(QList<OrderMatrixOrderRemoteModel>) { return 0; }
    virtual qsizetype keepQuotes(QList<QuoteMatrixQuoteRemoteModel>) { return 0; }
    // The records are kept and there are some: the tab shows them (a coroutine checks
    // `isCurrent` after each wait).
    virtual QCoro::Task<void> present(quint64 generation) = 0;
    // The loading and the records' states' bodies; the other states are the tab's own.
    virtual void fillBody(State state, QVBoxLayout *column, QWidget *body) = 0;
    // The body is replaced: what pointed into the old one is dropped.
    virtual void dropBody() {}
    // The new body is in place.
    virtual void bodyShown(State) {}
    // Retry's object name, empty for none.
    [[nodiscard]] virtual QString retryName() const { return {}; }

    void showState(State state);
    [[nodiscard]] bool isCurrent(quint64 generation) const { return generation == m_generation; }
    [[nodiscard]] QWidget *body() const { return m_body; }
    // The placeholders stay `settle` longer, so a quick reply does not flicker; whether the load
    // is still current after it.
    QCoro::Task<bool> settled(quint64 generation, std::chrono::milliseconds settle);

private:
    using Keep = std::function<qsizetype()>;

    [[nodiscard]] bool hasResult() const;
    // Awaits the stored analysis and reads its records; none without an analysis. A failure is
    // thrown.
    QCoro::Task<std::optional<Keep>> read();
    QCoro::Task<void> load(quint64 generation);
    void retry();

    Analysis m_analysis;
    ReportNames m_names;
    State m_state = State::none;
    quint64 m_generation = 0;
    QString m_failure;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_retry;
};

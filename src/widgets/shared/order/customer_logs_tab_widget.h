#pragma once

#include "functions/analysis/customer_product_logs.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class CustomerProductLogTileWidget;
class QScrollArea;
class QVBoxLayout;
class VDSuggestionTextField;
class VDTextController;

// The Logs tab of the customer orders panel: every product of the customer's orders with each
// time it was ordered, newest first, the catalog's products first in its order; a search by
// product code (on the quote tool page it suggests the codes of the working quote). Placeholders
// while loading and grouping, "No Data Available" without orders, the failed load with Retry.
class CustomerOrdersLogsTabWidget final : public QWidget {
    Q_OBJECT
public:
    enum class State { none, loading, failed, empty, logs };

    explicit CustomerOrdersLogsTabWidget(QWidget *parent = nullptr);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString failureText() const { return m_failure; }
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }
    [[nodiscard]] VDSuggestionTextField *searchField() const { return m_search; }
    [[nodiscard]] QList<CustomerProductLogTileWidget *> tiles() const;
    [[nodiscard]] const CustomerProductLogs::OrderLogs &logs() const { return m_logs; }
    // Shows the tiles whose code matches the search (trimmed; empty shows all).
    void setSearch(const QString &text);
    Q_INVOKABLE void restart();

    // Whether each product code's tile is open; kept while the panel lives.
    static QHash<QString, bool> orderLogsExpanded;

private:
    QCoro::Task<void> load(quint64 generation);
    void showState(State state);
    void showTiles();

    State m_state = State::none;
    quint64 m_generation = 0;
    QString m_failure;
    QString m_searchValue;
    CustomerProductLogs::OrderLogs m_logs;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_retry;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_list;
    VDSuggestionTextField *m_search = nullptr;
    VDTextController *m_searchText = nullptr;
};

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

// The Logs tab of a customer panel: every product of the customer's orders (or quotes) with each
// time it was ordered (quoted), newest first, the catalog's products first in its order (for
// quotes only the catalog's products); a search by product code (on the quote tool page it
// suggests the codes of the working quote). Placeholders while loading and grouping, "No Data
// Available" without orders (quotes), the failed load with Retry.
class CustomerLogsTabWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { orders, quotes };
    enum class State { none, loading, failed, empty, logs };

    explicit CustomerLogsTabWidget(Kind kind, QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString failureText() const { return m_failure; }
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }
    [[nodiscard]] VDSuggestionTextField *searchField() const { return m_search; }
    [[nodiscard]] QList<CustomerProductLogTileWidget *> tiles() const;
    // The grouped products, in display order.
    [[nodiscard]] const QList<CustomerProductLogs::Tile> &logs() const { return m_logs; }
    // Shows the tiles whose code matches the search (trimmed; empty shows all).
    void setSearch(const QString &text);
    Q_INVOKABLE void restart();

    // Whether each tile is open, kept while its panel lives: by product code for orders, by model
    // id for quotes.
    static QHash<QString, bool> orderLogsExpanded;
    static QHash<QString, bool> quoteLogsExpanded;

private:
    QCoro::Task<void> load(quint64 generation);
    [[nodiscard]] bool hasResult() const;
    void retry();
    void showState(State state);
    void showTiles();

    Kind m_kind;
    State m_state = State::none;
    quint64 m_generation = 0;
    QString m_failure;
    QString m_searchValue;
    QList<CustomerProductLogs::Tile> m_logs;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_retry;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_list;
    VDSuggestionTextField *m_search = nullptr;
    VDTextController *m_searchText = nullptr;
};

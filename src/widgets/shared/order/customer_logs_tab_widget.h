#pragma once

#include "functions/analysis/customer_product_logs.h"
#include "widgets/shared/order/customer_panel_list_tab.h"

#include <QHash>
#include <QPointer>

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
class CustomerLogsTabWidget final : public CustomerPanelListTab {
    Q_OBJECT
public:
    enum class Kind { orders, quotes };

    explicit CustomerLogsTabWidget(Kind kind, QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] VDSuggestionTextField *searchField() const { return m_search; }
    [[nodiscard]] QList<CustomerProductLogTileWidget *> tiles() const;
    // The grouped products, in display order.
    [[nodiscard]] const QList<CustomerProductLogs::Tile> &logs() const { return m_logs; }
    // Shows the tiles whose code matches the search (trimmed; empty shows all).
    void setSearch(const QString &text);

    // Whether each tile is open, kept while its panel lives: by product code for orders, by model
    // id for quotes.
    static QHash<QString, bool> orderLogsExpanded;
    static QHash<QString, bool> quoteLogsExpanded;

protected:
    void clearRecords() override;
    qsizetype keepOrders(QList<OrderMatrixOrderRemoteModel> orders) override;
    qsizetype keepQuotes(QList<QuoteMatrixQuoteRemoteModel> quotes) override;
    // The read records grouped into products in a worker, then shown.
    QCoro::Task<void> present(quint64 generation) override;
    void fillBody(State state, QVBoxLayout *column, QWidget *body) override;
    void dropBody() override;
    void bodyShown(State state) override;

private:
    // On a scrolling page: the search field's pill, then blocks shaped like the tiles.
    void fillLoading(QVBoxLayout *column, QWidget *body);
    // The search over the tiles' scrolling page.
    void fillLogs(QVBoxLayout *column, QWidget *body);
    void showTiles();

    Kind m_kind;
    QString m_searchValue;
    // The records of the last load, until they are grouped.
    QList<OrderMatrixOrderRemoteModel> m_readOrders;
    QList<QuoteMatrixQuoteRemoteModel> m_readQuotes;
    QList<CustomerProductLogs::Tile> m_logs;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_list;
    VDSuggestionTextField *m_search = nullptr;
    VDTextController *m_searchText = nullptr;
};

#pragma once

#include "functions/global_search/global_search_matrix_rows.h"

#include "presentations/search/global_search_tile.h"

class QLabel;

// One order or quote among the search results: the company or customer and the amount, then
// the country's flag and name, the account manager and the date; the query marked in the
// texts; tinted under the pointer. Entering it reports its key, a click picks it.
class GlobalSearchMatrixRowTile final : public GlobalSearchTile {
    Q_OBJECT
public:
    GlobalSearchMatrixRowTile(const GlobalSearchMatrixRow &row, const QString &query, QWidget *parent = nullptr);

    void setOnEntered(std::function<void()> onEntered) { m_onEntered = std::move(onEntered); }
    // What the pointer entering the row does.
    void enter();

    [[nodiscard]] const GlobalSearchMatrixRow &row() const { return m_row; }
    [[nodiscard]] QString amountText() const;

protected:
    void entered() override { enter(); }
    void elide() override;

private:
    GlobalSearchMatrixRow m_row;
    QString m_query;
    QLabel *m_title = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_country = nullptr;
    QLabel *m_manager = nullptr;
    std::function<void()> m_onEntered;
};

// The placeholder of a matrix area while its list loads: five rows shaped like result rows.
class OrdersQuotesTileLoaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit OrdersQuotesTileLoaderWidget(QWidget *parent = nullptr);

    static constexpr int rows = 5;
};

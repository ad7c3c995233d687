#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>
#include <variant>

class NoResultFoundWidget;
class QListView;
class QStackedLayout;
class QuoteMatrixQuoteRowDelegate;
class QuoteMatrixQuotesListModel;
class VDDropdownWidget;
class VDTertiaryTextButton;
class QLabel;

// The Quotes tab: picks the controller's result that fits the filters (starting it when none),
// shows placeholder rows while it is pending, the failure with Retry, "No quotes found", or the
// rows searched by the section's search text (400 ms after the text changes, at once when it is
// cleared). One list view paints every row through a delegate; the header of the section under
// the top edge stays pinned; the row under the pointer gets the actions button.
class QuoteMatrixQuotesPage final : public QWidget {
    Q_OBJECT
public:
    using Shown = std::variant<QuoteMatrixQuoteList, DateGrouped<QuoteMatrixQuoteRef>>;

    explicit QuoteMatrixQuotesPage(QWidget *parent = nullptr);

    // Chooses and shows the result again (the refresh flag, the sign-in and the access do).
    void rebuild();
    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] QuoteMatrixQuotesListModel *model() const { return m_model; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] VDDropdownWidget *actionsMenu() const { return m_actions; }
    [[nodiscard]] QWidget *actionsButton() const;
    [[nodiscard]] QWidget *pinnedHeader() const { return m_pinned; }
    // The row the actions button stands on; -1 for none.
    [[nodiscard]] int actionsRow() const { return m_actionsRow; }
    void showActionsFor(int row);
    // A click on a quote row: its customer's quotes analysis.
    void openCustomerOf(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> search(quint64 generation);
    void showRows();
    void showFailure();
    void showEmpty(const std::optional<QString> &searchText);
    void updateLayoutFlags();
    void updatePinnedHeader();
    void placeActionsButton();

    QStackedLayout *m_stack = nullptr;
    QListView *m_list = nullptr;
    QuoteMatrixQuotesListModel *m_model = nullptr;
    QuoteMatrixQuoteRowDelegate *m_delegate = nullptr;
    QWidget *m_failure = nullptr;
    NoResultFoundWidget *m_empty = nullptr;
    QWidget *m_emptyHolder = nullptr;
    QWidget *m_pinned = nullptr;
    VDDropdownWidget *m_actions = nullptr;
    VDTertiaryTextButton *m_actionsButton = nullptr;
    std::optional<Shown> m_result;
    quint64 m_generation = 0;
    quint64 m_searchGeneration = 0;
    bool m_loading = false;
    int m_actionsRow = -1;
    int m_pinnedRow = -1;
};

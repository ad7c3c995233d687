#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QListView;
class QuoteOrderMatrixResultStack;
class QuoteOrderMatrixRowDelegate;
class QuoteOrderMatrixRowsModelBase;
class VDDropdownWidget;
class VDTertiaryTextButton;

// What the Quotes and the Orders tabs share around their list: one list view painting every row
// through the delegate, the header of the section under the top edge pinned, the actions button
// on the row under the pointer (a right-click opens its menu), placeholder rows while loading,
// the failure with Retry and the empty view. A tab loads, searches and fills the menu itself.
class QuoteOrderMatrixListPage : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString failureMessage;
        QString retryCaption;
        std::function<void()> onRetry;
        int actionsIconSize = 22;
    };

    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isShowingFailure() const;
    [[nodiscard]] VDDropdownWidget *actionsMenu() const { return m_actions; }
    [[nodiscard]] QWidget *actionsButton() const;
    [[nodiscard]] QWidget *pinnedHeader() const { return m_pinned; }
    [[nodiscard]] QWidget *retryButton() const;
    // The row the actions button stands on; -1 for none.
    [[nodiscard]] int actionsRow() const { return m_actionsRow; }
    // The actions button on that record row (none for -1 or another row); nothing while the menu
    // is open.
    void showActionsFor(int row);
    // The row's menu opened where the pointer is (a right-click); false where no menu may open.
    bool openMenuAt(int row);
    // A click on a record row: its customer's analysis.
    virtual void openCustomerOf(int row) = 0;

protected:
    QuoteOrderMatrixListPage(QuoteOrderMatrixRowsModelBase *model, QuoteOrderMatrixRowDelegate *delegate, Config config,
                             QWidget *parent);

    // Placeholder rows and no pinned header, while a result or a search is pending.
    void showLoading(int rows);
    void showFailure();
    // The rows from the top.
    void showRows();
    // `message`, with the search text marked when there is one.
    void showEmpty(const QString &message, const std::optional<QString> &searchText);
    void updatePinnedHeader();
    void placeActionsButton();
    void setLoading(bool loading) { m_loading = loading; }

    // Whether a menu may open at all (rights, presentation mode).
    [[nodiscard]] virtual bool menuAllowed() const = 0;
    // Fills the actions menu for the record row.
    virtual void setMenuFor(int row) = 0;
    // The delegate's layout follows the window's width, the direction and the search.
    virtual void updateLayoutFlags() = 0;
    // The cell of the row whose trailing end the actions button takes.
    [[nodiscard]] virtual QRectF actionsCell(const QRectF &row) const = 0;

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuoteOrderMatrixRowsModelBase *m_rows;
    QuoteOrderMatrixResultStack *m_result = nullptr;
    QListView *m_list = nullptr;
    QWidget *m_pinned = nullptr;
    VDDropdownWidget *m_actions = nullptr;
    VDTertiaryTextButton *m_actionsButton = nullptr;
    bool m_loading = false;
    int m_actionsRow = -1;
};

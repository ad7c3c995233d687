#pragma once

#include "core/shared_result.h"
#include "data/models/remote/quote_tool/quote_tool_single_customer_validation_remote_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_checks.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"

#include <QCoroTask>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QAbstractAnimation;
class AddMultiCustomersCellDelegate;
class AddMultiCustomersPhoneCells;
class HoverTooltip;
class QStackedLayout;
class AddMultiCustomersTableModel;
class QLabel;
class QTableView;
class QTimer;
class VDCircularProgressIndicator;

// The table view of the bulk customer import: the rows in twelve columns with the row number
// pinned at the start and the header on top (only the cells in view are laid out and painted),
// the column widths fitted in a worker, the checks of the rows (locally and by the back-end)
// with their marks on the faulty cells, and the bar with Add more, Clear All, Format and Submit.
class AddMultiCustomersTableViewWidget final : public QWidget {
    Q_OBJECT
public:
    // Shows the customer form for an existing account and completes when it has closed; the
    // default, while no hook is set, is the form's own dialog (tests put a recorder in its place).
    struct CustomerFormRequest {
        QString customerId;
        std::function<void()> onDone; // the account was saved
    };
    using CustomerFormOpener = std::function<QCoro::Task<void>(QWidget *context, CustomerFormRequest request)>;
    struct Hooks {
        CustomerFormOpener openCustomerForm;
    };
    static void setHooks(Hooks hooks);

    struct Params {
        // The dialog's busy flag (its loading screen covers everything while set).
        std::function<void(bool)> setLoading;
        // The rows were saved: the new customers' ids as the back-end named them and the rows.
        std::function<void(const QStringList &ids, const QList<CustomerInfoEntity> &rows)> onSaved;
        // The dialog's content height: how many rows the loading placeholder shows.
        int height = 0;
    };

    static constexpr int rowHeight = AddMultiCustomersStyle{}.rowHeight;
    static constexpr int numberColumnWidth = AddMultiCustomersStyle{}.numberColumnWidth;
    static constexpr int recheckDelayMs = 2500;

    explicit AddMultiCustomersTableViewWidget(Params params, QWidget *parent = nullptr);
    ~AddMultiCustomersTableViewWidget() override;

    [[nodiscard]] QTableView *table() const { return m_table; }
    [[nodiscard]] AddMultiCustomersTableModel *model() const { return m_model; }
    [[nodiscard]] AddMultiCustomersPhoneCells *phoneCells() const { return m_phoneCells; }
    [[nodiscard]] const QList<CustomerDataErrorEntry> &signalForReq() const;
    [[nodiscard]] bool isValidating() const;
    // A check has run and finished (the latest one started).
    [[nodiscard]] bool hasChecked() const { return m_validation && m_validation->isFinished(); }
    [[nodiscard]] bool isRecheckPending() const;
    [[nodiscard]] bool hasWidths() const { return m_widths.has_value(); }
    [[nodiscard]] QList<qreal> columnWidths() const;
    // The shimmering table and buttons shown while the column widths are being computed.
    [[nodiscard]] bool isShowingPlaceholder() const;
    [[nodiscard]] QWidget *placeholder() const { return m_placeholder; }
    // The existing-account card of the primary e-mail cell under the pointer.
    [[nodiscard]] HoverTooltip *accountCard() const { return m_accountCard; }
    // The account card's content for a cell, or none when the cell has no existing account.
    [[nodiscard]] QWidget *buildAccountCard(int row, QWidget *parent);

    // The row list changed as a whole (rows added, removed or cleared).
    void rowsChanged();
    // Runs the checks; a new server check first when asked.
    QCoro::Task<bool> validate(bool newServerCheck, bool scrollToError, bool notify);
    QCoro::Task<void> onSubmitPressed();
    void onClearAllPressed();
    void onAddMorePressed();
    void askRemoveRow(int row);
    // "Format": the widths are computed again from the texts as they stand.
    void evalAgain();
    void autoScrollToTile(int row, CustomerColumnEnum column);
    // The card's edit button: the existing account in the customer form; once it is saved, the
    // question whether its row leaves the import.
    void onEditPressed(int row, const QString &customerId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void validationFinished();
    void widthsApplied();

private:
    void buildTable();
    void fillPlaceholder();
    void buildAccountCardTooltip();
    [[nodiscard]] QHBoxLayout *buildActionBar();
    [[nodiscard]] QWidget *validatingIndicator();
    // The countries list or its load's state changed: the country and phone cells follow.
    void followCountries();
    void startServerCheck();
    void startValidation(bool newServerCheck, bool scrollToError, bool notify);
    void onEditorFocusChanged(int column, bool hasFocus);
    void computeWidths();
    QCoro::Task<void> measureWidths(bool reformatAfter);
    void applyWidths();
    void updateIndicator();
    void setPlaceholderShown(bool shown);
    void hidePlaceholderAfter(int run);
    void askRemoveAfterEdit(int row);
    void hoverCell(const QModelIndex &index);

    Params m_params;
    QPointer<AddMultiCustomersWidgetController> m_controller;
    QTableView *m_table = nullptr;
    AddMultiCustomersTableModel *m_model = nullptr;
    AddMultiCustomersCellDelegate *m_delegate = nullptr;
    AddMultiCustomersPhoneCells *m_phoneCells = nullptr;
    QTimer *m_recheckTimer = nullptr;
    QTimer *m_formatTimer = nullptr;
    QWidget *m_indicator = nullptr;
    QStackedLayout *m_tableStack = nullptr;
    QWidget *m_placeholder = nullptr;
    QList<QWidget *> m_leftButtons;
    QList<QWidget *> m_leftButtonShimmers;
    HoverTooltip *m_accountCard = nullptr;
    QTimer *m_cardDelay = nullptr;
    QPersistentModelIndex m_hoveredCell;
    QPointer<QAbstractAnimation> m_scrollAnimation;
    std::optional<SharedResult<QList<QuoteToolSingleCustomerValidationRemoteModel>>> m_remoteValidation;
    std::optional<SharedResult<bool>> m_validation;
    std::optional<QList<qreal>> m_widths;
    int m_widthsRun = 0;
    qsizetype m_lastRowCount = 0;
};

#pragma once

#include "core/shared_result.h"
#include "data/models/remote/quote_tool/quote_tool_single_customer_validation_remote_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_checks.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AddMultiCustomersCellDelegate;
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
    struct Params {
        // The dialog's busy flag (its loading screen covers everything while set).
        std::function<void(bool)> setLoading;
        // The rows were saved: the new customers' ids as the back-end named them and the rows.
        std::function<void(const QStringList &ids, const QList<CustomerInfoEntity> &rows)> onSaved;
    };

    static constexpr int rowHeight = 36;
    static constexpr int numberColumnWidth = 60;
    static constexpr int recheckDelayMs = 2500;

    explicit AddMultiCustomersTableViewWidget(Params params, QWidget *parent = nullptr);
    ~AddMultiCustomersTableViewWidget() override;

    [[nodiscard]] QTableView *table() const { return m_table; }
    [[nodiscard]] AddMultiCustomersTableModel *model() const { return m_model; }
    [[nodiscard]] const QList<CustomerDataErrorEntry> &signalForReq() const;
    [[nodiscard]] bool isValidating() const;
    // A check has run and finished (the latest one started).
    [[nodiscard]] bool hasChecked() const { return m_validation && m_validation->isFinished(); }
    [[nodiscard]] bool isRecheckPending() const;
    [[nodiscard]] bool hasWidths() const { return m_widths.has_value(); }
    [[nodiscard]] QList<qreal> columnWidths() const;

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

signals:
    void validationFinished();
    void widthsApplied();

private:
    void startServerCheck();
    void startValidation(bool newServerCheck, bool scrollToError, bool notify);
    void onEditorFocusChanged(int column, bool hasFocus);
    void computeWidths();
    void applyWidths();
    void updateIndicator();

    Params m_params;
    QPointer<AddMultiCustomersWidgetController> m_controller;
    QTableView *m_table = nullptr;
    AddMultiCustomersTableModel *m_model = nullptr;
    AddMultiCustomersCellDelegate *m_delegate = nullptr;
    QTimer *m_recheckTimer = nullptr;
    QTimer *m_formatTimer = nullptr;
    QWidget *m_indicator = nullptr;
    std::optional<SharedResult<QList<QuoteToolSingleCustomerValidationRemoteModel>>> m_remoteValidation;
    std::optional<SharedResult<bool>> m_validation;
    std::optional<QList<qreal>> m_widths;
    int m_widthsRun = 0;
    qsizetype m_lastRowCount = 0;
};

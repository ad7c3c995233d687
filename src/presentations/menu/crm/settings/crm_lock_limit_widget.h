#pragma once

#include "functions/crm/crm_lock_limit_table.h"
#include "presentations/menu/crm/crm_latest_load.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppLoadingScreen;
class QGridLayout;
class QLineEdit;
class QStackedWidget;

// The administrator's lock-limit table of the CRM settings: per status the lock count, lock
// period and relock period of the global row and of each account manager, edited in place and
// sent whole with "Update". A change on the global row is passed on to the account managers.
class CrmLockLimitWidget final : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, failed, table };

    // `onCancel` closes the dialog the page stands in.
    explicit CrmLockLimitWidget(std::function<void()> onCancel, QWidget *parent = nullptr);

    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] const CrmLockLimitTable &table() const { return m_table; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    // Whether the table holds edits not yet sent.
    [[nodiscard]] bool hasUnsavedEdits() const { return m_view == View::table && m_table.rows() != m_sent; }

    // The editor's operations (the cells call these).
    void setLockLimit(int row, CrmLockStatus status, std::optional<QString> period);
    void setRelockLimit(int row, CrmLockStatus status, std::optional<QString> period);
    void setLockCount(int row, CrmLockStatus status, const QString &typed);
    void load();
    void save();

private:
    QCoro::Task<void> send();
    void showView(View view);
    void buildTable();
    QWidget *lockCell(int row, CrmLockStatus status, QWidget *parent);
    QWidget *periodPicker(const std::optional<QString> &period, std::function<void(std::optional<QString>)> onChanged,
                          QWidget *parent);

    std::function<void()> m_onCancel;
    CrmLockLimitTable m_table;
    QList<CrmLockLimitSingleEntity> m_sent;
    View m_view = View::loading;
    bool m_saving = false;
    CrmLatestLoad m_loads;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_failure = nullptr;
    QWidget *m_page = nullptr;
    QWidget *m_grid = nullptr;
    QPointer<AppLoadingScreen> m_overlay;
};

#pragma once

#include "data/models/remote/crm/crm_lead_detail_remote_model.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "presentations/menu/crm/crm_latest_load.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CRMCustomerDetailsHeaderWidget;
class QScrollArea;
class QStackedWidget;

// One customer's full CRM record as a scrolling card of sections: the header with the lock
// actions, "Customer Details", "Last Interactions", "Account Manager", "Address" and "Users".
// Loads at start, on every details refresh and on Retry; a placeholder while loading, an error
// view with "Retry" after a failure. A reply superseded by a newer load is dropped.
class CRMCustomerDetailsWidget final : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, loaded, failed };

    CRMCustomerDetailsWidget(QString customerId, QString customerType, QString fromTab,
                             std::function<void(const CrmLeadRemoteModel &)> onLeadUpdated,
                             std::function<void()> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] const std::optional<CrmLeadDetailRemoteModel> &record() const { return m_record; }
    [[nodiscard]] CRMCustomerDetailsHeaderWidget *header() const;

    // Puts the text on the clipboard and says "Copied", or "Failed to Copy" when refused.
    static void copyText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void startLoad();
    void setView(View view);
    void buildCard();
    // The arrangement and the number of user columns at the window's current width.
    [[nodiscard]] QString layoutKey() const;

    QString m_customerId;
    QString m_customerType;
    QString m_fromTab;
    std::function<void(const CrmLeadRemoteModel &)> m_onLeadUpdated;
    std::function<void()> m_onChanged;
    std::optional<CrmLeadDetailRemoteModel> m_record;
    View m_view = View::loading;
    CrmLatestLoad m_loads;
    QString m_builtFor;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_failure = nullptr;
    QPointer<CRMCustomerDetailsHeaderWidget> m_header;
    QPointer<QWidget> m_watchedWindow;
};

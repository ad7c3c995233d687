#pragma once

#include <QWidget>

class CRMCustomerAddEditFollowupWidget;
class CRMCustomerFollowupsListViewWidget;

// A customer's follow-ups column: the list above, a divider, the editor below. Shown beside the
// details card and alone in the floating follow-ups panel.
class CRMCustomerFollowupsWidget final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString customerId;
        QString customerName;
        QString customerType;
        bool showAddLabel = false; // the list's header offers the add-label button
    };

    explicit CRMCustomerFollowupsWidget(Inputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] CRMCustomerFollowupsListViewWidget *list() const { return m_list; }
    [[nodiscard]] CRMCustomerAddEditFollowupWidget *editor() const { return m_editor; }

private:
    CRMCustomerFollowupsListViewWidget *m_list = nullptr;
    CRMCustomerAddEditFollowupWidget *m_editor = nullptr;
};

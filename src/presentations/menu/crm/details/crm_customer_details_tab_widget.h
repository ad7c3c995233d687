#pragma once

#include "data/models/remote/crm/crm_lead_remote_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CRMCustomerDetailsWidget;
class QHBoxLayout;

// The first tab of a customer's details page: the details card across the width and, for those
// who may edit the CRM, the customer's follow-ups beside it (40 % of the window, at most 430).
// Rebuilds the column when the access levels change; the card keeps its state.
class CRMCustomerDetailsTabWidget final : public QWidget {
    Q_OBJECT
public:
    CRMCustomerDetailsTabWidget(QString customerId, QString customerName, QString customerType, QString fromTab,
                                std::function<void(const CrmLeadRemoteModel &)> onLeadUpdated,
                                std::function<void()> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] CRMCustomerDetailsWidget *card() const { return m_card; }
    [[nodiscard]] QWidget *followupsColumn() const { return m_column; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildColumn();
    void sizeColumn();

    QString m_customerId;
    QString m_customerName;
    QString m_customerType;
    QHBoxLayout *m_row = nullptr;
    CRMCustomerDetailsWidget *m_card = nullptr;
    QPointer<QWidget> m_divider;
    QPointer<QWidget> m_column;
    QPointer<QWidget> m_window;
    bool m_columnShown = false;
};
